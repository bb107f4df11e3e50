#include "app/Setup.h"

#include "platform/host/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/input/InputCommands.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/AdvertService.h"

namespace app {

void installHeadlessServices(platform::Runtime& rt, platform::ScriptRunner& runner) {
    auto& physics = rt.install<platform::PhysicsSystem>(rt);
    auto& input = rt.install<platform::Input>();
    input.colliderAt = [&physics](platform::Vec2 p) { return physics.colliderAt(p); };
    platform::addInputCommands(rt, runner, input);
    platform::addAdvertScriptCommands(runner, rt);
}

}  // namespace app
