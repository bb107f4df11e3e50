/*
 * Describes the board components to the registry: each gets a text name, the fields that can be
 * reached by name and, for numeric settings, the limits that go with them. The text names are
 * separate from the C++ identifiers, so renaming a member here leaves its registered name
 * unchanged.
 */
#include "board/Register.h"

#include "board/BoardFrame.h"
#include "board/PendulumMovement.h"
#include "board/Rope.h"
#include "board/StableStick.h"
#include "board/StickMovement.h"
#include "board/UndoManager.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/scene/ComponentType.h"

namespace board {

namespace {
// Shared by positions, turning limits and the stick's chain distance, so they all follow the
// physics engine's own coordinate bound.
constexpr platform::Limits kCoordinate = platform::Limits::within(platform::physics::kMaxCoordinate);
// Moving pieces slide at this many units per second at most (the engine caps any body at 100).
constexpr platform::Limits kSpeed = platform::Limits::within(1000);
}  // namespace

void registerBoardComponents(platform::ComponentRegistry& r) {
    r.add<StickMovement>("StickMovement")
        .field("isTouchedOnStick", &StickMovement::isTouchedOnStick)
        .field("lastDrop", &StickMovement::lastDrop);
    r.add<StableStick>("StableStick").field("distanceFromChainEnd", &StableStick::distanceFromChainEnd, kCoordinate);
    r.add<Rope>("Rope")
        .field("hook", &Rope::hook)
        .field("linkPrefab", &Rope::linkPrefab)
        .field("weigth", &Rope::weigth)
        .field("links", &Rope::links, platform::Limits::range(0, 500));
    // One speed bound serves all kinds of motion, although the unit differs: units per second for
    // a slide, degrees per physics step for a spin.
    r.add<PendulumMovement>("PendulumMovement")
        .field("speed", &PendulumMovement::speed, kSpeed)
        .field("y_limit_up", &PendulumMovement::y_limit_up, kCoordinate)
        .field("y_limit_down", &PendulumMovement::y_limit_down, kCoordinate)
        .field("x_limit_left", &PendulumMovement::x_limit_left, kCoordinate)
        .field("x_limit_right", &PendulumMovement::x_limit_right, kCoordinate);
    r.add<BoardFrame>("BoardFrame")
        .field("outerMin", &BoardFrame::outerMin, kCoordinate)
        .field("outerMax", &BoardFrame::outerMax, kCoordinate);
    // Carries its own execution order, taken from the class so that the value lives in one place.
    r.add<UndoManager>("UndoManager")
        .order(UndoManager::kOrder)
        .field("undoButton", &UndoManager::undoButton)
        .operation("undoMove", &UndoManager::undoMove);
}

}  // namespace board
