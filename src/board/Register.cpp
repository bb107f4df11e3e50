#include "board/Register.h"

#include "board/PendulumMovement.h"
#include "board/Rope.h"
#include "board/StableStick.h"
#include "board/StickMovement.h"
#include "board/UndoManager.h"
#include "platform/scene/ComponentType.h"

namespace board {

void registerBoardComponents(platform::ComponentRegistry& r) {
    r.add<StickMovement>("StickMovement").field("isTouchedOnStick", &StickMovement::isTouchedOnStick);
    r.add<StableStick>("StableStick").field("distanceFromChainEnd", &StableStick::distanceFromChainEnd);
    r.add<Rope>("Rope")
        .field("hook", &Rope::hook)
        .field("linkPrefab", &Rope::linkPrefab)
        .field("weigth", &Rope::weigth)
        .field("links", &Rope::links);
    r.add<PendulumMovement>("PendulumMovement")
        .field("speed", &PendulumMovement::speed)
        .field("y_limit_up", &PendulumMovement::y_limit_up)
        .field("y_limit_down", &PendulumMovement::y_limit_down)
        .field("x_limit_left", &PendulumMovement::x_limit_left)
        .field("x_limit_right", &PendulumMovement::x_limit_right);
    r.add<UndoManager>("UndoManager")
        .order(UndoManager::kOrder)
        .field("undoButton", &UndoManager::undoButton)
        .operation("undoMove", &UndoManager::undoMove);
}

}  // namespace board
