/*
 * Wires the services of a runtime together with the script commands that drive them. The headless
 * set starts from the play set and adds commands for screenshots and adverts, so a service added
 * to the play set reaches headless runs as well.
 */
#include "app/Setup.h"

#include "app/GameScriptCommands.h"

#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/input/InputCommands.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/AdvertService.h"
#include "platform/store/Preferences.h"
#include "presentation/ControlClicks.h"
#include "progress/Keys.h"

namespace app {

void installPlayServices(platform::Runtime& rt, platform::ScriptRunner& runner) {
    addGameScriptCommands(rt, runner);
    // Progress and star records never move back under another writer's feet.
    rt.prefs().setOnlyGrows(progress::keys::onlyGrows);
    // Physics is installed first because the input hooks below capture it by reference; it must
    // stay alive for as long as input may call them.
    auto& physics = rt.install<platform::PhysicsSystem>(rt);
    auto& input = rt.install<platform::Input>();
    input.collidersNear = [&physics](platform::Vec2 p, float reach) { return physics.collidersNear(p, reach); };
    input.pressPointOf = [&physics](const platform::SceneObject& o) { return physics.pressPointOf(o); };
    // The hooks are in place by now, so a command that goes through input finds them set.
    platform::addInputCommands(rt, runner, input);
    presentation::clickOnEveryPress();
}

void installHeadlessServices(platform::Runtime& rt, platform::ScriptRunner& runner) {
    installPlayServices(rt, runner);
    // `screenshot FILE`: drawn off screen, at the runtime's screen size, only when asked.
    platform::addScreenshotCommand(runner, platform::headlessRendererFor(rt));
    platform::addAdvertScriptCommands(runner, rt);
}

}  // namespace app
