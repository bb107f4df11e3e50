/*
 * Runs the game in a desktop window, either for a person or from a script. The options are checked
 * first; then the registry, the runtime, the script runner and the window host are built in that
 * order, since the later ones take the earlier ones as arguments. Once the first scene is loaded,
 * control passes either to the host's own loop or to a loop that hands script lines to the runner.
 */
#include <fstream>
#include <iostream>
#include <optional>

#include "app/ComponentTable.h"
#include "app/ScreenshotCommand.h"
#include "app/SecondCopy.h"
#include "app/Setup.h"
#include "app/ToolSaves.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/WindowHost.h"
#include "platform/host/WindowScript.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentType.h"

namespace app {

int runWindow(const CommonOptions& options, const WindowArgs& args) {
    std::string error;
    platform::WindowOptions wo;
    if (!parseSize(args.size, wo.width, wo.height, error)) {
        std::cerr << "perch: " << error << "\n";
        return 1;
    }
    wo.fullscreen = args.fullscreen;
    if (args.renderer == "software") wo.path = platform::RasterPath::Software;
    else if (args.renderer == "accelerated") wo.path = platform::RasterPath::SdlRenderer;
    else if (args.renderer != "auto") {
        std::cerr << "perch: --renderer \"" << args.renderer << "\": expected auto, software or accelerated\n";
        return 1;
    }

    platform::ComponentRegistry registry;
    registerAllComponents(registry);
    platform::RuntimeOptions ro;
    // A scripted window plays in a folder of its own unless one is named: a test never touches
    // a player's saves.
    std::optional<ToolSaveFolder> scriptSaves;
    // The folder object cannot be copied, so it is built in place. It is declared before the
    // runtime and therefore destroyed after it: a temporary folder is removed only when the
    // runtime that played in it is gone.
    if (!args.script.empty()) scriptSaves.emplace(options.saveDir, "window");
    ro.saveDir = scriptSaves ? scriptSaves->path() : options.saveDir;
    ro.assetsDir = options.assetsDir;
    ro.touchDevice = options.touch;
    ro.headless = false;
    platform::Runtime rt(registry, ro);
    platform::ScriptRunner runner(rt, std::cout);
    installHeadlessServices(rt, runner);
    platform::Input* input = platform::Input::of(rt);
    if (!input) {
        std::cerr << "perch: the runtime has no input service\n";
        return 1;
    }

    // The script is opened before the window, so a wrong script path ends the run without a window
    // appearing.
    std::ifstream script;
    if (!args.script.empty() && !platform::ScriptRunner::openScriptFile(args.script, script, error)) {
        std::cerr << "perch: " << error << "\n";
        return 1;
    }
    auto host = platform::WindowHost::open(rt, *input, wo, error);
    if (!host) {
        std::cerr << "perch: " << error << "\n";
        return 1;
    }
    // Driven by a script, nobody reads the window: the terminal's line is enough.
    if (savesHeldElsewhere(rt)) return args.script.empty() ? showSavesHeldElsewhere(rt, *host) : 1;
    std::string first = args.scene.empty() ? rt.buildOrder().nameOf(0) : args.scene;
    if (first.empty()) {
        std::cerr << "perch: no scene to show: " << rt.assetsDir() << "/scenes/build.json lists none\n";
        return 1;
    }
    if (!rt.loadSceneNow(first, error)) {
        std::cerr << "perch: " << error << "\n";
        return 1;
    }
    if (args.script.empty()) return host->run();

    // Line by line, so that the game quitting (its exit control, the window closed) ends the script.
    platform::addWindowCommands(*host, runner);
    std::string line;
    // The quit test comes before the read, so no further line is taken once the game has quit.
    // Counting starts at 1, so an error in the third line is reported as number 3.
    for (int number = 1; !rt.quitRequested() && std::getline(script, line); ++number) {
        if (!runner.runLine(line, error)) {
            std::cerr << "perch: " << args.script << ":" << number << ": " << error << "\n";
            return 1;
        }
    }
    // The loop ends in the same way at the end of the file and on a read error. Only bad() tells
    // them apart; without this test a script cut short would return 0.
    if (script.bad()) {
        std::cerr << "perch: " << args.script << ": the script cannot be read further\n";
        return 1;
    }
    return 0;
}

}  // namespace app
