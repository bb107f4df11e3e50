#pragma once
// Installs the runtime services (physics bridge, pointer input, sound, drawing) on a runtime.
namespace platform {
class Runtime;
class ScriptRunner;
}

namespace app {
/// Physics and pointer input, the script commands that play with them, and the game's own
/// script commands (open a level, run until it ends, read a drop).
void installPlayServices(platform::Runtime& rt, platform::ScriptRunner& runner);
/// Services of a headless run, and their script commands: those above, screenshots and adverts.
void installHeadlessServices(platform::Runtime& rt, platform::ScriptRunner& runner);
}  // namespace app
