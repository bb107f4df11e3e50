/*
 * Plays a script headless, from a file or from standard input, and turns its outcome into the exit
 * code. Services are installed before the script is run, because they add commands it may use.
 */
#include <fstream>
#include <iostream>

#include "app/Commands.h"
#include "app/ComponentTable.h"
#include "app/SecondCopy.h"
#include "app/Setup.h"
#include "app/ToolSaves.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/scene/ComponentType.h"

namespace app {

int runScript(const CommonOptions& options, const std::string& file) {
    platform::ComponentRegistry registry;
    registerAllComponents(registry);
    platform::RuntimeOptions ro;
    // Declared before the runtime so that it is destroyed after it: a temporary folder is removed
    // only once the runtime is gone.
    ToolSaveFolder saves(options.saveDir, "script");
    ro.saveDir = saves.path();
    // An empty path means that no folder was named and no temporary one could be made.
    ro.memoryStore = saves.path().empty();
    ro.assetsDir = options.assetsDir;
    ro.touchDevice = options.touch;
    platform::Runtime rt(registry, ro);
    if (savesHeldElsewhere(rt)) return 1;
    platform::ScriptRunner runner(rt, std::cout);
    installHeadlessServices(rt, runner);
    std::string error;
    bool ok;
    if (file == "-") {
        ok = runner.run(std::cin, "<stdin>", error);
    } else {
        std::ifstream in;
        ok = platform::ScriptRunner::openScriptFile(file, in, error) && runner.run(in, file, error);
    }
    if (!ok) {
        std::cerr << "perch: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
