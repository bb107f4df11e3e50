// perch: the game (a window), and its headless subcommands.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Commands.h"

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

    CLI11_PARSE(cli, argc, argv);
    if (*script) return app::runScript(common, scriptFile);
    std::cerr << "perch: the window host is not built yet; try `perch script FILE`\n";
    return 0;
}
