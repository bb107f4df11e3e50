// The break and explosion effects: where they appear, for how long, and that each call makes
// its own effect object.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bird/BirdWorld.h"
#include "board/BreakAnims.h"

namespace board_break_tests {
namespace {

using bird_tests::BirdWorld;
using platform::SceneObject;
using platform::Vec3;

// Drives the break and explosion effects directly through the effects component of a loaded level
// 8, then inspects the objects that appear in the scene. Simulated time moves only when a test
// advances frames or seconds, so the checks straddle the half-second lifetime from both sides.
// Expired effects stay in the scene deactivated, which is why tests count either objects by name
// or just the active ones.
board::BreakAnims& effects(BirdWorld& w) { return *w.scene().findComponent<board::BreakAnims>(); }

struct Starter {
    // A pointer to member lets one test body run against all four effect starters.
    void (board::BreakAnims::*start)(SceneObject&);
    const char* effect;
};
// GoogleTest finds this by argument-dependent lookup and prints the effect name for a failing
// parameter instead of its raw bytes.
void PrintTo(const Starter& s, std::ostream* os) { *os << s.effect; }

class BreakEffect : public ::testing::TestWithParam<Starter> {};

TEST_P(BreakEffect, ShowsItsTemplateAtTheTargetInTheBirdsLevelForHalfASecond) {
    BirdWorld w;
    w.startLevel(8);
    SceneObject& target = w.at("8/Crate");  // (2, 3)
    // The non-zero z shows that the effect takes only x and y from its target: (2, 3, 5) gives (2,
    // 3, 0).
    target.setPosition({2, 3, 5});
    (effects(w).*GetParam().start)(target);
    ASSERT_EQ(w.named(GetParam().effect).size(), 1u);
    SceneObject* effect = w.named(GetParam().effect)[0];
    EXPECT_EQ(effect->position(), Vec3(2, 3, 0));
    EXPECT_EQ(effect->parent(), &w.at("8"));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(target.position(), Vec3(2, 3, 5)) << "the target is only read";
    w.seconds(0.45);
    EXPECT_TRUE(effect->activeSelf());
    // Now 0.55 s after the start, just past the half second; the previous check was at 0.45 s.
    w.seconds(0.1);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(w.named(GetParam().effect).size(), 1u) << "deactivated, not destroyed";
}

INSTANTIATE_TEST_SUITE_P(Starters, BreakEffect,
                         ::testing::Values(Starter{&board::BreakAnims::showWoodAnim, "WoodAnimation"},
                                           Starter{&board::BreakAnims::showIceAnim, "IceAnimation"},
                                           Starter{&board::BreakAnims::showIceUnbrAnim, "Unbr_Ice_Animation"},
                                           Starter{&board::BreakAnims::showTNT_Explosion_Anim, "TNT_Explosion"}));

TEST(BreakEffects, ATargetRemovedRightAfterTheStartStillGetsItsEffectAtItsLastPlace) {
    BirdWorld w;
    w.startLevel(8);
    SceneObject& block = w.at("8/BreakableWood");  // (0, 3)
    effects(w).showWoodAnim(block);
    // Destroyed before any frame runs, so the effect cannot depend on the target surviving the
    // call.
    block.destroy();
    w.frames(1);
    ASSERT_EQ(w.named("WoodAnimation").size(), 1u);
    EXPECT_EQ(w.named("WoodAnimation")[0]->position(), Vec3(0, 3, 0));
    EXPECT_TRUE(w.named("WoodAnimation")[0]->activeSelf());
}

TEST(BreakEffects, EffectsStartedAtDifferentTimesEachHideAfterTheirOwnHalfSecond) {
    BirdWorld w;
    w.startLevel(8);
    effects(w).showIceAnim(w.at("8/IceBlock"));
    effects(w).showIceAnim(w.at("8/IceBlock"));
    EXPECT_EQ(w.named("IceAnimation").size(), 2u) << "two calls in one frame, two effects";
    w.seconds(0.25);
    effects(w).showIceAnim(w.at("8/Crate"));
    // At 0.55 s the first two effects have expired, while the third, started at 0.25 s, is only
    // 0.3 s old.
    w.seconds(0.3);
    EXPECT_EQ(w.countActive("IceAnimation"), 1);
    w.seconds(0.25);
    EXPECT_EQ(w.countActive("IceAnimation"), 0);
}

TEST(BreakEffects, WithNoBirdInTheSceneTheEffectSitsAtTheTop) {
    BirdWorld w;
    w.startLevel(8);
    // The birds must be gone before the effect starts, because its parent is otherwise the bird's
    // level.
    for (platform::SceneObject* bird : w.named("Default")) w.scene().destroyImmediately(*bird);
    effects(w).showWoodAnim(w.at("8/Crate"));
    ASSERT_EQ(w.named("WoodAnimation").size(), 1u);
    EXPECT_EQ(w.named("WoodAnimation")[0]->parent(), nullptr);
    w.seconds(0.6);
    EXPECT_FALSE(w.named("WoodAnimation")[0]->activeSelf());
}

}  // namespace
}  // namespace board_break_tests
