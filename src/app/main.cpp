// perch: the game (a window), and its headless subcommands.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "app/CommandLine.h"
#include "app/SoundsCommand.h"
#include "app/WebCommand.h"
#include "platform/scene/AssetsDir.h"

int main(int argc, char** argv) {
    // A file-size limit then fails the write that passes it, as a full disk does, so the tool
    // or the store says which file and carries on, instead of the process ending unexplained.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App cli{"Perch: drag the sticks, tap the bird, collect the candies."};
    app::CommandLine c;
    app::defineCommandLine(cli, c, PERCH_VERSION);
    CLI11_PARSE(cli, argc, argv);
    if (std::string problem = app::commandLineProblem(c); !problem.empty()) {
        std::cerr << "perch: " << problem << "\n";
        return 1;
    }
    if (*c.soundsCmd) return c.soundsAction == "measure" ? app::measureSounds(c.soundsDir) : app::buildSounds(c.soundsDir);
    std::string noAssets;
    c.common.assetsDir = platform::locateAssetsDir(c.common.assetsDir, &noAssets);
    if (c.common.assetsDir.empty()) {
        std::cerr << "perch: " << noAssets << "\n";
        return 1;
    }
    if (*c.script) return app::runScript(c.common, c.scriptFile);
    if (*c.monkeyCmd) return app::runMonkey(c.common, c.monkey);
    if (*c.screenshot) return app::runScreenshot(c.common, c.shot);
    if (*c.levelsCmd) {
        c.lv.assetsDir = c.common.assetsDir;
        return app::runLevels(c.lv);
    }
#ifdef __EMSCRIPTEN__
    return app::runWeb(c.common, c.window.renderer);
#else
    return app::runWindow(c.common, c.window);
#endif
}
