// perch: the game (a window), and its headless subcommands.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Commands.h"
#include "app/levels/LevelsCommand.h"

int main(int argc, char** argv) {
    CLI::App cli{"Perch: drag the sticks, tap the bird, collect the candies."};
    cli.set_version_flag("--version", std::string("perch ") + PERCH_VERSION);
    app::CommonOptions common;
    cli.add_option("--save-dir", common.saveDir, "Folder for saved progress, log and analytics (or PERCH_SAVE_DIR)");
    cli.add_option("--assets", common.assetsDir, "Folder of the game's assets");
    cli.add_flag("--touch", common.touch, "Act as a phone: touch input paths");

    std::string scriptFile;
    auto* script = cli.add_subcommand("script", "Run a script headless (see docs/script-format.md)");
    script->add_option("file", scriptFile, "Script file, or - for standard input")->required();
    script->add_option("--save-dir", common.saveDir, "Folder for saved progress");
    script->add_option("--assets", common.assetsDir, "Folder of the game's assets");
    script->add_flag("--touch", common.touch, "Act as a phone");

    app::LevelsOptions lv;
    auto* levelsCmd = cli.add_subcommand("levels", "Make, build and prove the game's levels");
    levelsCmd->add_option("action", lv.action, "generate | build | verify | sheet")->required();
    levelsCmd->add_option("--theme", lv.theme, "Only this theme (1-20)");
    levelsCmd->add_option("--level", lv.level, "Only this level of each theme (1-15)");
    levelsCmd->add_option("--jobs", lv.jobs, "Worker processes");
    levelsCmd->add_option("--seed", lv.seed, "Seed of the level generator");
    levelsCmd->add_option("--density", lv.density, "Random stick placements tried per level (verify)");
    levelsCmd->add_option("-o,--output", lv.output, "Output file (sheet)");
    levelsCmd->add_flag("--check", lv.check, "build: only check that the scenes are up to date");
    levelsCmd->add_option("--assets", common.assetsDir, "Folder of the game's assets");

    CLI11_PARSE(cli, argc, argv);
    if (*script) return app::runScript(common, scriptFile);
    if (*levelsCmd) {
        lv.assetsDir = common.assetsDir.empty() ? std::string(PERCH_DEFAULT_ASSETS_DIR) : common.assetsDir;
        return app::runLevels(lv);
    }
    std::cerr << "perch: the window host is not built yet; try `perch script FILE`\n";
    return 0;
}
