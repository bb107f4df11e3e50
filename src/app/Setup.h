#pragma once
// Installs the runtime services (physics bridge, pointer input, sound, drawing) on a runtime.
namespace platform {
class Runtime;
class ScriptRunner;
}

namespace app {
/// Services of a headless run, and their script commands.
void installHeadlessServices(platform::Runtime& rt, platform::ScriptRunner& runner);
}  // namespace app
