/*
 * Moves a pointing hand through a short sequence on each of two levels, driven by one LevelHint
 * row per level and the shared function step. No stage is stored: every frame works it out again
 * from the stick's position, whether it is held and whether the bird was tapped. onCreate reads
 * the stored flag once and decides whether the frames do anything.
 */
#include "presentation/HowToPlay.h"

#include "bird/BirdMovement.h"
#include "board/StickMovement.h"
#include "content/Contract.h"
#include "level/GameManager.h"
#include "platform/services/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"

namespace presentation {

using platform::SceneObject;
using platform::Vec3;

/// One level's column of the hint table.
struct HowToPlay::LevelHint {
    size_t index;                       // level root, stick and hand of this level
    // A pointer to member lets the static rows name a hand without being tied to one HowToPlay
    // object.
    platform::ObjectRef HowToPlay::*hand;
    bool (*stillToMove)(Vec3 stick);
    Vec3 heldPoint;                     // where the hand marks the stick's place while it is held
    platform::Vec2 goal;                // where the stick belongs
    bool writesFlag;                    // the tap also ends the hints for good
};

namespace {
// Each level watches a single coordinate with an exact comparison: y on the first, x on the
// second.
const float kFirstStillY = 3, kSecondStillX = -3;
}

Vec3 HowToPlay::pointingAt(Vec3 target) { return {target.x + 0.5f, target.y - 1, 0}; }

void HowToPlay::onCreate() {
    if (runtime().prefs().getInt(progress::keys::IsFirstBuild, 0) != 0) {
        object().setActive(false);
        if (SceneObject* hand = fingerFirstLevel.get()) hand->setActive(false);
        if (SceneObject* hand = fingerSecondLevel.get()) hand->setActive(false);
        return;
    }
    isFirstBuild = true;
}

void HowToPlay::onFrame() {
    if (!isFirstBuild) return;
    showFingerAnimationFirstLevel();
    showFingerAnimationSecondLevel();
}

void HowToPlay::showFingerAnimationFirstLevel() {
    static const LevelHint first{0, &HowToPlay::fingerFirstLevel, [](Vec3 s) { return s.y != kFirstStillY; },
                                 {3, 3, 0}, {3, 3}, false};
    step(first);
}

void HowToPlay::showFingerAnimationSecondLevel() {
    static const LevelHint second{1, &HowToPlay::fingerSecondLevel, [](Vec3 s) { return s.x != kSecondStillX; },
                                  {-2.5f, 2, 0}, {-3, 3}, true};
    step(second);
}

void HowToPlay::step(const LevelHint& hint) {
    const auto* flow = scene().findComponent<level::GameManager>();
    if (flow == nullptr || hint.index >= flow->levels.size()) return;
    const SceneObject* root = flow->levels[hint.index].get();
    // Both steps run every frame, and this test lets a step act only while its own level's root is
    // active.
    if (root == nullptr || !root->activeInTree()) return;
    SceneObject* stick = hint.index < sticks.size() ? sticks[hint.index].get() : nullptr;
    SceneObject* hand = (this->*hint.hand).get();
    if (stick == nullptr || hand == nullptr) return;

    const auto* movement = stick->getComponent<board::StickMovement>();
    const bool held = movement != nullptr && movement->isTouchedOnStick;
    const auto* bird = scene().findComponent<bird::BirdMovement>();
    const bool tapped = bird != nullptr && bird->isTouchedOnBird;

    // The order of the tests matters: a stick still to be moved is handled before the tap, so
    // tapping the bird then does not end the hint.
    if (!held && hint.stillToMove(stick->position())) {
        hand->setPosition(pointingAt(stick->position()));
        return;
    }
    if (held) {
        hand->setPosition(hint.heldPoint);
        return;
    }
    const Vec3 s = stick->position();
    // Both coordinates must match exactly. On the first level a stick at (0, 3) passes the test
    // above but not this one, so without a tap the hand keeps its last position.
    if (s.x == hint.goal.x && s.y == hint.goal.y && !tapped) {
        if (const SceneObject* tagged = scene().findByTag(content::tags::Bird)) hand->setPosition(pointingAt(tagged->position()));
        return;
    }
    if (!tapped) return;  // the hand stays where it is
    hand->setActive(false);
    // Only the store changes here; isFirstBuild stays true, so the steps go on running until
    // onCreate next reads the flag.
    if (hint.writesFlag) runtime().prefs().setInt(progress::keys::IsFirstBuild, 1);
}

}  // namespace presentation
