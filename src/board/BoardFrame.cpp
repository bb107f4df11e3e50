/*
 * Checks the bird's centre against the frame on each frame and turns the first exit during play
 * into a recorded loss without stars.
 */
#include "board/BoardFrame.h"

#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "level/LevelEnd.h"
#include "level/Score.h"
#include "platform/scene/Scene.h"

namespace board {

bool BoardFrame::isOutside(platform::Vec2 p) const {
    return p.x < outerMin.x || p.x > outerMax.x || p.y < outerMin.y || p.y > outerMax.y;
}

void BoardFrame::onFrame() {
    auto* bird = scene().findComponent<bird::BirdMovement>();
    if (bird == nullptr || !isOutside(bird->object().position().xy())) return;
    auto* game = scene().findComponent<level::GameManager>();
    // Lets the loss happen once, and keeps the stars of a level that had already ended.
    if (game == nullptr || game->isLevelFinished) return;
    game->recordLevelEnd(level::ends::LeftBoard);
    // Cleared before the level is marked finished, so the flag never stands beside the old count.
    if (auto* score = scene().findComponent<level::Score>()) score->starCount = 0;
    game->isLevelFinished = true;
    // Held where it left: it would otherwise fall for ever, out of sight.
    if (platform::RigidBody2D* body = bird->rb.get()) body->setFrozen(true);
}

}  // namespace board
