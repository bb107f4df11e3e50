// What the bird's contacts do: the trigger and collision rules, the magnet pull, the wormhole
// gate, coloured switches and the three effects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BirdWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Device.h"

namespace bird_tests {
namespace {

using platform::SceneObject;
using platform::Vec3;

// --- trigger rules ------------------------------------------------------------------------------

struct TriggerCase {
    // The level number is also the root of the object's path: level 4 with object "Key" is looked
    // up as "4/Key".
    int level;
    const char* object;
    const char* sound;  // played once, or nullptr for none
    // Deactivated means `activeSelf()` turns false with no destroy request. Destroyed means a
    // destroy is pending while the object itself still reads as active.
    enum { Kept, Deactivated, Destroyed } after;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing row is reported as
// "8/Link" rather than as a dump of the struct's bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.level << "/" << c.object; }

class TriggerRule : public ::testing::TestWithParam<TriggerCase> {};

// Calls the trigger handler directly and runs no frame afterwards, so a destroyed object can still
// be inspected through its pending flag.
TEST_P(TriggerRule, PlaysItsSoundAndRemovesWhatItTook) {
    const TriggerCase& c = GetParam();
    BirdWorld w;
    w.startLevel(c.level);
    SceneObject& other = w.at(std::to_string(c.level) + "/" + c.object);
    // The sound is compared as a difference. If its table entry were missing, `plays` would give
    // -1 both times, and -1 against an expected 0 fails instead of passing unnoticed.
    const int before = c.sound != nullptr ? w.plays(c.sound) : 0;
    w.bird().onTriggerBegin(other);
    if (c.sound != nullptr) {
        EXPECT_EQ(w.plays(c.sound), before + 1) << c.sound;
    }
    // The two checks together tell the three outcomes apart: Kept is (not pending, active),
    // Deactivated (not pending, inactive) and Destroyed (pending, active).
    EXPECT_EQ(other.isDestroyPending(), c.after == TriggerCase::Destroyed);
    EXPECT_EQ(other.activeSelf(), c.after != TriggerCase::Deactivated);
}

INSTANTIATE_TEST_SUITE_P(Rules, TriggerRule,
                         ::testing::Values(TriggerCase{1, "Candy1", "CandyWhistle", TriggerCase::Deactivated},
                                           TriggerCase{1, "Goal", nullptr, TriggerCase::Kept},
                                           TriggerCase{8, "Link", nullptr, TriggerCase::Destroyed},
                                           TriggerCase{4, "Key", "TNT_Explosion", TriggerCase::Destroyed},
                                           TriggerCase{5, "Magnet", nullptr, TriggerCase::Destroyed}));

TEST(Candy, CountsOneStarWhileTheLevelIsInPlayAndNoneAfterItEnded) {
    BirdWorld w;
    w.startLevel(1);
    w.bird().onTriggerBegin(w.at("1/Candy1"));
    EXPECT_EQ(w.score().starCount, 1);
    // The flag is set by hand, so the test needs no goal or crash and the star count of 1 from the
    // first candy stays as the baseline.
    w.game().isLevelFinished = true;  // after the goal or a deadly hit
    const int whistles = w.plays("CandyWhistle");
    w.bird().onTriggerBegin(w.at("1/Candy2"));
    EXPECT_EQ(w.score().starCount, 1);
    EXPECT_TRUE(w.at("1/Candy2").activeSelf());
    EXPECT_EQ(w.plays("CandyWhistle"), whistles);
}

TEST(Goal, EndsTheLevelWithTheCandiesSoFarAndCheersOnlyForThree) {
    // Each count gets a fresh world, because reaching the goal leaves the level finished and the
    // bird frozen.
    for (int candies : {0, 2, 3}) {
        BirdWorld w;
        w.startLevel(1);
        // Sets the count directly instead of collecting candies, so no candy contact takes part in
        // what is measured.
        w.score().starCount = candies;
        w.bird().onTriggerBegin(w.at("1/Goal"));
        EXPECT_TRUE(w.game().isLevelFinished) << candies;
        EXPECT_EQ(w.score().starCount, candies);
        EXPECT_EQ(w.plays("RewardVoice"), candies == 3 ? 1 : 0) << candies;
        EXPECT_TRUE(w.body().isFrozen()) << "the nest catches the bird";
        EXPECT_TRUE(w.bird().isCaughtInNest());
    }
}

TEST(Goal, VibratesUnlessVibrationIsSwitchedOff) {
    struct Row {
        int stored;  // -1: the key is absent
        int vibrations;
    };
    // The stored value works as an "off" count: absent and 0 both vibrate, while 1 and also 7 are
    // silent. Code that tested only for 1 would fail the last row.
    for (const Row r : {Row{-1, 1}, Row{0, 1}, Row{1, 0}, Row{7, 0}}) {
        BirdWorld w;
        // Written before the level opens, so the setting is in place from the first frame. For -1
        // nothing is written, which exercises the default of a missing key.
        if (r.stored >= 0) w.prefs().setInt(progress::keys::VibrationEffectsStatusCount, r.stored);
        w.startLevel(1);
        w.bird().onTriggerBegin(w.at("1/Goal"));
        EXPECT_EQ(w.rt->device().vibrationCount(), r.vibrations) << r.stored;
    }
}

// --- collision rules ----------------------------------------------------------------------------

struct CollisionCase {
    int level;
    const char* object;
    const char* sound;        // played once, or nullptr for none
    bool hitEffects;          // dizziness and feathers
    const char* breakEffect;  // the break effect shown, or nullptr
    // Expected as deactivation of the struck object itself, checked through its own active flag.
    bool blockDeactivated;
    bool loses;  // level over with no stars, bird frozen and not drawn, its death sound and feathers
    // Whether the bird's circle collider must be a trigger after the contact. The wall and the red
    // block turn it into one; TNT ends the level too but leaves it solid.
    bool birdTrigger;
};
void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.level << "/" << c.object; }

class CollisionRule : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(CollisionRule, HasItsSoundEffectsAndOutcome) {
    const CollisionCase& c = GetParam();
    BirdWorld w;
    w.startLevel(c.level);
    // Starting from 2 makes both outcomes visible: a loss must bring the count to 0, and a
    // harmless hit must leave it at 2.
    w.score().starCount = 2;
    SceneObject& other = w.at(std::to_string(c.level) + "/" + c.object);
    w.bird().onCollisionBegin(other);
    // Goes through the four contact sounds, not just the expected one, so a contact that plays a
    // wrong or second sound fails as well. For the crate all four must stay at 0.
    for (const char* s : {"StickVoice", "IceBreak", "WoodBreak", "TNT_Explosion"})
        EXPECT_EQ(w.plays(s), c.sound != nullptr && std::string(s) == c.sound ? 1 : 0) << s;
    EXPECT_EQ(w.plays("Death"), c.loses ? 1 : 0);
    EXPECT_EQ(w.countActive("GiddyAnimation"), c.hitEffects ? 1 : 0);
    // Three cases: an ordinary hit leaves one feather object, a deadly one leaves `kDeathFeathers`
    // of them, and a contact that does neither would leave none.
    EXPECT_EQ(w.countActive("DefaultFeathers"), c.hitEffects ? 1 : c.loses ? bird::BirdMovement::kDeathFeathers : 0);
    for (const char* e : {"IceAnimation", "WoodAnimation"})
        EXPECT_EQ(w.countActive(e), c.breakEffect != nullptr && std::string(e) == c.breakEffect ? 1 : 0) << e;
    EXPECT_EQ(other.activeSelf(), !c.blockDeactivated);
    EXPECT_EQ(w.game().isLevelFinished, c.loses);
    EXPECT_EQ(w.score().starCount, c.loses ? 0 : 2);
    EXPECT_EQ(w.body().isFrozen(), c.loses);
    EXPECT_EQ(w.birdDrawn(), !c.loses);
    EXPECT_EQ(w.birdObject().getComponent<platform::CircleCollider2D>()->isTrigger, c.birdTrigger);
}

// The first five rows are hits the bird survives, the last three end the level. The crate is the
// only one that breaks with neither a sound nor a break effect.
INSTANTIATE_TEST_SUITE_P(
    Rules, CollisionRule,
    ::testing::Values(CollisionCase{8, "Stick", "StickVoice", true, nullptr, false, false, false},
                      CollisionCase{8, "StableStick", "StickVoice", true, nullptr, false, false, false},
                      CollisionCase{8, "IceBlock", "IceBreak", true, "IceAnimation", true, false, false},
                      CollisionCase{8, "BreakableWood", "WoodBreak", true, "WoodAnimation", true, false, false},
                      CollisionCase{8, "Crate", nullptr, true, nullptr, true, false, false},
                      CollisionCase{2, "Wall", nullptr, false, nullptr, false, true, true},
                      CollisionCase{7, "RedBlock1", nullptr, false, nullptr, false, true, true},
                      CollisionCase{3, "TNT", "TNT_Explosion", false, nullptr, false, true, false}));

TEST(Collision, OtherTagsDoNothing) {
    BirdWorld w;
    w.startLevel(1);
    w.bird().onCollisionBegin(w.at("1/BadGuy"));
    // Counts inactive objects too, so this proves that no dizziness effect was ever made, not
    // merely that none is showing.
    EXPECT_EQ(w.named("GiddyAnimation").size(), 0u);
    EXPECT_FALSE(w.game().isLevelFinished);
}

// In `CollisionRule` a deadly hit takes the stars from 2 to 0. Here the finished flag is already
// set, so the 2 must survive while the bird is still frozen and hidden.
TEST(Collision, ADeadlyHitAfterTheGoalKeepsTheResultButStillStopsTheBird) {
    BirdWorld w;
    w.startLevel(2);
    w.score().starCount = 2;
    w.game().isLevelFinished = true;  // the goal was reached with two candies
    w.bird().onCollisionBegin(w.at("2/Wall"));
    EXPECT_EQ(w.score().starCount, 2);  // the stars the goal ended the level with
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_TRUE(w.body().isFrozen());
    EXPECT_FALSE(w.birdDrawn());
}

// --- effects ------------------------------------------------------------------------------------

TEST(Effects, CandySparkleAtTheCandyForOneSecondInTheLevel) {
    BirdWorld w;
    w.startLevel(1);
    w.bird().onTriggerBegin(w.at("1/Candy2"));
    ASSERT_EQ(w.named("CandyAnimation").size(), 1u);
    SceneObject* sparkle = w.named("CandyAnimation")[0];
    EXPECT_EQ(sparkle->position(), Vec3(3, 0, 0));
    // The sparkle is a sibling of the bird, not its child, so it stays at the candy's place while
    // the bird flies on.
    EXPECT_EQ(sparkle->parent(), w.birdObject().parent());
    // 0.9 s is 54 frames, just short of the effect's 60. The 12 frames that follow bring the total
    // to 66, past its end.
    w.seconds(0.9);
    EXPECT_TRUE(sparkle->activeSelf());
    w.seconds(0.2);
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_EQ(w.named("CandyAnimation").size(), 1u) << "deactivated, not destroyed";
}

TEST(Effects, DizzinessFollowsTheBirdAndFeathersStayWhereTheyWereMade) {
    BirdWorld w;
    w.startLevel(8);
    // Moves the bird off the origin so the offsets show: from (1, 2) the dizziness sits 1 above at
    // y = 3 and the feathers 1.2 above at y = 3.2.
    w.birdObject().setPosition({1, 2, 0});
    w.bird().onCollisionBegin(w.at("8/Stick"));
    w.bird().onCollisionBegin(w.at("8/Stick"));  // each hit makes new ones
    ASSERT_EQ(w.named("GiddyAnimation").size(), 2u);
    ASSERT_EQ(w.named("DefaultFeathers").size(), 2u);
    SceneObject* giddy = w.named("GiddyAnimation")[0];
    SceneObject* feathers = w.named("DefaultFeathers")[0];
    EXPECT_EQ(giddy->parent(), &w.birdObject());
    EXPECT_EQ(giddy->position(), Vec3(1, 3, 0));
    EXPECT_EQ(feathers->parent(), w.birdObject().parent());
    EXPECT_NEAR(feathers->position().y, 3.2f, 1e-5);
    // Moving the bird after the hit separates child from sibling: the dizziness goes along to (-1,
    // 1), while the feathers keep x = 1.
    w.birdObject().setPosition({-1, 0, 0});
    EXPECT_EQ(giddy->position(), Vec3(-1, 1, 0));
    EXPECT_NEAR(feathers->position().x, 1, 1e-5);
    // 39 frames, with both effects still present; 12 more make 51 frames, or 0.85 s, by which time
    // both have ended. The `feathers` pointer must not be used after that, since its object is
    // destroyed; the checks look it up by name again.
    w.seconds(0.65);
    EXPECT_EQ(w.countActive("GiddyAnimation"), 2);
    EXPECT_EQ(w.named("DefaultFeathers").size(), 2u);
    w.seconds(0.2);
    EXPECT_EQ(w.countActive("GiddyAnimation"), 0);
    EXPECT_EQ(w.named("GiddyAnimation").size(), 2u) << "deactivated, not destroyed";
    EXPECT_EQ(w.named("DefaultFeathers").size(), 0u) << "destroyed";
}

TEST(Effects, ABirdWithoutAFeatherTemplateStillGetsDizzy) {
    BirdWorld w;
    // Replaces the "Default" bird chosen by the fixture's constructor. It has to come before
    // `startLevel`, which loads the scene.
    w.prefs().setString(progress::keys::SelectedBird, "RedEyedFalcon");
    w.startLevel(8);
    w.bird().onCollisionBegin(w.at("8/Stick"));
    EXPECT_EQ(w.countActive("GiddyAnimation"), 1);
    EXPECT_EQ(w.plays("StickVoice"), 1);
    w.seconds(1);  // the feather sequence ended at once; nothing else breaks
    EXPECT_EQ(w.countActive("GiddyAnimation"), 0);
}

// --- magnet -------------------------------------------------------------------------------------

TEST(Magnet, PullsCandiesWithinReachTowardTheBirdAtTenUnitsPerSecond) {
    BirdWorld w;
    w.startLevel(5);  // the bird waits at (0, 0, 2); Near is 4.5 away, Far 4.6
    SceneObject& nearCandy = w.at("5/Near");
    SceneObject& farCandy = w.at("5/Far");
    // Only the depth changes here, to z = 3. The checks after the pull expect z = 0, neither the
    // candy's old depth nor the bird's 2.
    nearCandy.setPosition({4.5f, 0, 3});
    w.frames(1);
    EXPECT_EQ(nearCandy.position(), Vec3(4.5f, 0, 3)) << "no magnet yet";
    w.bird().onTriggerBegin(w.at("5/Magnet"));
    EXPECT_TRUE(w.bird().isMagnetCollected);
    w.frames(1);
    // One frame at 10 units per second is 10/60, about 0.167, so x goes from 4.5 to about 4.333.
    // The full step falls on x, with none of it spent on the change of depth.
    EXPECT_NEAR(nearCandy.position().x, 4.5f - 10.0f / 60.0f, 1e-4);
    EXPECT_EQ(nearCandy.position().y, 0);
    EXPECT_EQ(nearCandy.position().z, 0);
    EXPECT_EQ(farCandy.position(), Vec3(0, 4.6f, 0));
    // Far is pulled once the bird comes within reach.
    w.birdObject().setPosition({0, 0.5f, 2});
    // With the bird at y = 0.5, Far is 4.1 away instead of 4.6.
    w.frames(1);
    EXPECT_LT(farCandy.position().y, 4.6f);
}

TEST(Magnet, APulledCandyReachesTheBirdAndIsCollected) {
    BirdWorld w;
    w.startLevel(5);
    w.bird().isMagnetCollected = true;
    // 36 frames at 10 units per second cover up to 6 units, enough for the 4.5 to Near. The
    // collecting is left to the physics contact; no handler is called by hand.
    w.seconds(0.6);
    EXPECT_FALSE(w.at("5/Near").activeSelf());
    EXPECT_EQ(w.score().starCount, 1);
}

TEST(Magnet, APulledCandyInsideAHangingBlockIsCollectedToo) {
    // The candy is a part of a swinging block's body: moving it by code must move its collider,
    // or it rides along with the bird for ever.
    BirdWorld w;
    // Does the work of `startLevel(5)` without its first frame, so that the block and its candy
    // are already in the scene when that frame runs. The stored number is one less than the
    // level's.
    w.prefs().setInt(progress::keys::ProgressedLevel, 4);
    w.load("Theme01");
    SceneObject& block = w.scene().createObject("HangingBlock", w.runner->find("5"));
    block.setTag("Unbreakable");
    block.setPosition({-2, -2, 0});
    auto& body = block.addComponent<platform::RigidBody2D>();
    // Without gravity the block stays where it was put instead of falling away from the bird.
    body.gravityScale = 0;
    block.addComponent<platform::BoxCollider2D>().size = {0.8f, 0.8f};
    SceneObject& inside = w.scene().createObject("Inside", &block);
    inside.setTag("Candy");
    inside.setPosition({-2, -2, 0});
    auto& trigger = inside.addComponent<platform::CircleCollider2D>();
    trigger.radius = 0.3f;
    trigger.isTrigger = true;
    w.frames(1);
    w.bird().isMagnetCollected = true;
    // 48 frames allow 8 units of travel, while the candy starts about 2.8 from the origin.
    w.seconds(0.8);
    EXPECT_FALSE(inside.activeSelf()) << "collected when it reached the bird";
    // At least 1 rather than exactly 1, because the level's own candy Near is within reach and may
    // be collected in the same time.
    EXPECT_GE(w.score().starCount, 1);
    EXPECT_TRUE(block.activeSelf()) << "the block itself stays";
}

TEST(Magnet, ALevelWithoutCandiesIsNotSearchedAgain) {
    BirdWorld w;
    w.startLevel(3);  // no candies
    // Added after `startLevel` has run the first frame, when the level had no candies to find. Tag
    // and active state are those of a normal candy, so only the time of its creation keeps it from
    // being pulled.
    SceneObject& late = w.scene().createObject("LateCandy", &w.at("3"));
    late.setTag("Candy");
    late.setPosition({1, 0, 0});
    w.bird().isMagnetCollected = true;
    w.frames(5);
    EXPECT_EQ(late.position(), Vec3(1, 0, 0));
}

// --- wormholes ----------------------------------------------------------------------------------

TEST(WormHoles, TheGateOpensOnlyOnLeavingTheHoleTheBirdCameOutOf) {
    BirdWorld w;
    w.startLevel(6);
    SceneObject& a = w.at("6/HoleA");  // (2, 0)
    SceneObject& b = w.at("6/HoleB");  // (2, -3)
    SceneObject& c = w.at("6/HoleC");  // (5, -3)
    auto& bird = w.bird();
    ASSERT_TRUE(bird.isTeleportOpen());
    // A nonzero velocity, so that the check after the last step can tell "kept" from "reset to
    // zero".
    w.body().setVelocity({5, 0});
    struct Step {
        const char* what;
        bool enter;
        SceneObject* hole;
        Vec3 birdAt;
        bool open;
        // Index of the hole last teleported from: 0 after A sends the bird to B, 1 after B sends
        // it back to A. Entering C leaves it unchanged.
        int source;
    };
    // The rows form one sequence, each starting from the state the row before left, so they can't
    // be reordered. Entering a hole closes the gate even when it teleports nowhere, as C shows.
    // Only leaving the partner of the last source opens it: B while the source is 0, A while it is
    // 1.
    const Step steps[] = {
        {"enter A: off to B", true, &a, {2, -3, 0}, false, 0},
        {"enter B on arrival: nothing", true, &b, {2, -3, 0}, false, 0},
        {"leave A: still closed", false, &a, {2, -3, 0}, false, 0},
        {"leave B: open", false, &b, {2, -3, 0}, true, 0},
        {"enter C, open: no teleport, closed", true, &c, {2, -3, 0}, false, 0},
        {"leave C: closed", false, &c, {2, -3, 0}, false, 0},
        {"leave B again: open", false, &b, {2, -3, 0}, true, 0},
        {"enter B: off to A", true, &b, {2, 0, 0}, false, 1},
        {"leave B: closed, A is expected now", false, &b, {2, 0, 0}, false, 1},
        {"leave A: open", false, &a, {2, 0, 0}, true, 1},
    };
    for (const Step& s : steps) {
        // No frames run between the steps, so physics adds no contacts of its own and the bird
        // moves only by teleporting.
        if (s.enter) bird.onTriggerBegin(*s.hole);
        else bird.onTriggerEnd(*s.hole);
        EXPECT_EQ(w.birdObject().position(), s.birdAt) << s.what;
        EXPECT_EQ(bird.isTeleportOpen(), s.open) << s.what;
        EXPECT_EQ(bird.lastWormHoleSource(), s.source) << s.what;
    }
    EXPECT_EQ(w.body().velocity(), platform::Vec2(5, 0)) << "teleports keep the velocity";
}

TEST(WormHoles, TheBirdFliesThroughAAndLeavesBWithItsVelocity) {
    BirdWorld w;
    w.startLevel(6);
    w.script("tap Default");
    // At 5 units per second, 1.5 s is up to 7.5 units of flight. A and B share x = 2, so the
    // teleport changes only y, and x > 3 shows the bird has flown on past B.
    w.seconds(1.5);
    EXPECT_NEAR(w.birdObject().position().y, -3, 1e-4);
    EXPECT_GT(w.birdObject().position().x, 3);
    EXPECT_EQ(w.body().velocity(), platform::Vec2(5, 0));
    // It left B (open), entered C (no teleport: closed) and left C (closed).
    w.seconds(1);
    EXPECT_NEAR(w.birdObject().position().y, -3, 1e-4);
    EXPECT_FALSE(w.bird().isTeleportOpen());
}

TEST(WormHoles, ALoneWormHoleTeleportsNowhere) {
    BirdWorld w;
    w.startLevel(6);
    w.at("6/HoleB").setActive(false);
    w.at("6/HoleC").setActive(false);
    w.bird().onTriggerBegin(w.at("6/HoleA"));
    EXPECT_EQ(w.birdObject().position(), Vec3(0, 0, 0));
    w.bird().onTriggerEnd(w.at("6/HoleA"));
    // Entering A closed the gate although there was nowhere to go, and leaving A, the hole just
    // entered, doesn't open it again.
    EXPECT_FALSE(w.bird().isTeleportOpen());
}

// --- coloured switches --------------------------------------------------------------------------

TEST(ColouredSwitches, DoNothingBeforeTheBirdIsStarted) {
    BirdWorld w;
    w.startLevel(7);
    // `onPointerPress` has not been called, so the contact is ignored altogether: the switch is
    // not used up either and can still work later.
    w.bird().onTriggerBegin(w.at("7/RedBtn1"));
    EXPECT_FALSE(w.at("7/RedBtn1").isDestroyPending());
    EXPECT_FALSE(w.at("7/RedBlock1").isDestroyPending());
    EXPECT_FALSE(w.at("7/RedBlock2").isDestroyPending());
}

TEST(ColouredSwitches, TheNthSwitchRemovesTheNthBlockInTagOrder) {
    BirdWorld w;
    w.startLevel(7);
    // Taken before any switch is hit, so the indices show the original tag order. The pointers
    // stay usable because no frame runs before the last check.
    const auto blocks = w.scene().findAllByTag("RedUnbreakable");
    ASSERT_EQ(blocks.size(), 2u);
    // Starts the bird; until then the switches ignore contacts.
    w.bird().onPointerPress();
    w.bird().onTriggerBegin(w.at("7/RedBtn2"));  // whichever switch comes first
    // The second switch removes the first block: what counts is how many red switches were hit,
    // not which one.
    EXPECT_TRUE(blocks[0]->isDestroyPending());
    EXPECT_FALSE(blocks[1]->isDestroyPending());
    EXPECT_TRUE(w.at("7/RedBtn2").isDestroyPending());
    w.bird().onTriggerBegin(w.at("7/RedBtn1"));
    EXPECT_TRUE(blocks[1]->isDestroyPending());
    EXPECT_TRUE(w.at("7/RedBtn1").isDestroyPending());
}

TEST(ColouredSwitches, ASwitchWithNoBlockLeftIsUsedUpAndRemovesNothing) {
    BirdWorld w;
    w.startLevel(7);
    w.bird().onPointerPress();
    w.bird().onTriggerBegin(w.at("7/BlueBtn"));  // the level has no blue block
    EXPECT_TRUE(w.at("7/BlueBtn").isDestroyPending());
    EXPECT_FALSE(w.at("7/RedBlock1").isDestroyPending());
    EXPECT_FALSE(w.at("7/RedBlock2").isDestroyPending());
}

TEST(ColouredSwitches, InFlightTheSwitchesClearBothRedBlocks) {
    BirdWorld w;
    w.startLevel(7);
    // `gone` is also true for a path that never existed, so the objects must be shown to be there
    // first; otherwise a misspelt path would pass the checks below.
    for (const char* o : {"7/RedBlock1", "7/RedBlock2", "7/RedBtn1", "7/BlueBtn"}) ASSERT_FALSE(w.gone(o)) << o;
    w.script("tap Default");
    w.seconds(1.5);
    EXPECT_TRUE(w.gone("7/RedBlock1"));
    EXPECT_TRUE(w.gone("7/RedBlock2"));
    EXPECT_TRUE(w.gone("7/RedBtn1"));
    EXPECT_TRUE(w.gone("7/BlueBtn"));
    // Touching a red block ends the level, as the `CollisionRule` row for RedBlock1 shows, so an
    // unfinished level means the blocks were cleared before the bird reached them.
    EXPECT_FALSE(w.game().isLevelFinished);
}

}  // namespace
}  // namespace bird_tests
