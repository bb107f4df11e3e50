// Starting the bird and its single launch along the active arrows; facing, the animation
// parameters and freezing.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "BirdWorld.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"

namespace bird_tests {
namespace {

using platform::Vec2;

// A diagonal direction is (0.5, 0.5) up to sign, so its impulse is (2.5, 2.5), about 3.54 long
// against 5 for a straight arrow. Normalizing the diagonals would change every diagonal flight.
TEST(ArrowTable, ImpulsesAreDirectionTimesFiveAndDiagonalsAreNotUnitVectors) {
    struct Row {
        const char* name;
        Vec2 impulse;
    };
    const Row rows[] = {{"ArrowN", {0, 5}},       {"ArrowNE", {2.5f, 2.5f}},   {"ArrowE", {5, 0}},
                        {"ArrowSE", {2.5f, -2.5f}}, {"ArrowS", {0, -5}},         {"ArrowSW", {-2.5f, -2.5f}},
                        {"ArrowW", {-5, 0}},      {"ArrowNW", {-2.5f, 2.5f}}};
    for (const Row& r : rows) {
        auto impulse = bird::BirdMovement::arrowImpulse(r.name);
        // Stops the test here when a name is unknown, since the next line dereferences the
        // optional.
        ASSERT_TRUE(impulse.has_value()) << r.name;
        EXPECT_EQ(*impulse, r.impulse) << r.name;
    }
    // Exact names only.
    for (const char* other : {"arrowN", "ArrowN ", "Arrow", "ArrowNNE", ""})
        EXPECT_FALSE(bird::BirdMovement::arrowImpulse(other).has_value()) << '"' << other << '"';
}

// Level 1's start point holds ArrowN, ArrowE and ArrowSW; each case makes some of them active.
struct LaunchCase {
    // Names of the arrows switched on for the case; those left out are switched off. An empty set
    // is allowed and means a launch without any impulse.
    std::set<std::string> active;
    // The sum of the impulses of the active arrows, which is also the velocity because the bird
    // starts at rest with mass 1.
    Vec2 velocity;
};
// GoogleTest finds this function by argument-dependent lookup and uses it to name the case in a
// failure, so it has to stay in the same namespace as LaunchCase.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << "arrows {";
    for (const std::string& a : c.active) *os << ' ' << a;
    *os << " }";
}

class LaunchAlongArrows : public ::testing::TestWithParam<LaunchCase> {};

// Sets up the arrows before the press, because the launch reads which of them are active. The
// second press must leave the velocity as it is; a repeated launch would double it, for example
// from (5, 0) to (10, 0).
TEST_P(LaunchAlongArrows, EveryActiveArrowAddsItsImpulseOnce) {
    BirdWorld w;
    w.startLevel(1);
    for (const char* arrow : {"ArrowN", "ArrowE", "ArrowSW"})
        w.at(std::string("1/TempBird/") + arrow).setActive(GetParam().active.count(arrow) != 0);
    // Calls the press handler directly, with no pointer or hit test involved. The result is
    // checked after a frame has run.
    w.bird().onPointerPress();
    w.frames(1);
    EXPECT_TRUE(w.bird().isLaunched());
    EXPECT_EQ(w.body().velocity(), GetParam().velocity);  // mass 1: velocity change = impulse
    // Later presses set the flags again but never launch a second time.
    w.bird().onPointerPress();
    w.frames(1);
    EXPECT_EQ(w.body().velocity(), GetParam().velocity);
}

// With all three arrows the sum is (0, 5) + (5, 0) + (-2.5, -2.5) = (2.5, 2.5). The empty case
// still expects the bird to count as launched, with zero velocity.
INSTANTIATE_TEST_SUITE_P(Arrows, LaunchAlongArrows,
                         ::testing::Values(LaunchCase{{"ArrowE"}, {5, 0}}, LaunchCase{{"ArrowN", "ArrowE"}, {5, 5}},
                                           LaunchCase{{"ArrowSW"}, {-2.5f, -2.5f}},
                                           LaunchCase{{"ArrowN", "ArrowE", "ArrowSW"}, {2.5f, 2.5f}},
                                           LaunchCase{{}, {0, 0}}));

// ArrowE is the one arrow active at the start of level 1. Renamed to "Arrow" it stays active but
// is no longer in the impulse table, so it adds nothing, while the launched state and the fly
// animation do not depend on there being an impulse.
TEST(Launch, AnActiveChildWithAnotherNameGivesNoImpulseButTheBirdCountsAsLaunched) {
    BirdWorld w;
    w.startLevel(1);
    w.at("1/TempBird/ArrowE").setName("Arrow");
    w.bird().onPointerPress();
    w.frames(2);
    EXPECT_TRUE(w.bird().isLaunched());
    EXPECT_EQ(w.body().velocity(), Vec2(0, 0));
    EXPECT_TRUE(w.birdObject().getComponent<platform::Animator>()->getBool("isFly"));
    EXPECT_EQ(w.birdObject().position(), platform::Vec3(0, 0, 0));  // rests where it was placed
}

// A full second without input: neither the launch nor gravity may move the bird before it is
// started, so the position is compared exactly.
TEST(Launch, TheBirdRestsUntilStarted) {
    BirdWorld w;
    w.startLevel(1);
    w.seconds(1);
    EXPECT_FALSE(w.bird().isLaunched());
    EXPECT_FALSE(w.bird().isTouchedOnBird);
    EXPECT_EQ(w.birdObject().position(), platform::Vec3(0, 0, 0));
}

// The two ways to start the bird leave different traces, which these tests use to tell them apart.
// The pointer path hides each arrow's first child, Head, while the touch path disables the arrow's
// own Sprite. Here only the first trace may appear.
TEST(Launch, APointerTapOnTheBirdStartsItAndHidesEachArrowsFirstChild) {
    BirdWorld w;
    w.startLevel(1);
    w.script("tap Default");
    EXPECT_TRUE(w.bird().isTouchedOnBird);
    EXPECT_TRUE(w.bird().isLaunched());
    EXPECT_EQ(w.body().velocity(), Vec2(5, 0));
    for (const char* arrow : {"ArrowN", "ArrowE", "ArrowSW"}) {
        const std::string path = std::string("1/TempBird/") + arrow;
        EXPECT_FALSE(w.at(path + "/Head").activeSelf()) << arrow;
        EXPECT_TRUE(w.at(path).getComponent<platform::Sprite>()->enabled) << arrow << ": not the touch path";
    }
    EXPECT_TRUE(w.at("1/TempBird/ArrowE").activeSelf());  // the launch read it
}

// A touch also drives the pointer, so one tap starts the bird twice over. Both traces must be
// there, yet the velocity stays at (5, 0) instead of (10, 0), because only the first start
// launches.
TEST(Launch, APhoneTapReachesTheBirdByBothPathsAndLaunchesOnce) {
    BirdWorld w;
    w.startLevel(1);
    w.script("touch tap Default");
    auto* input = platform::Input::of(*w.rt);
    // Shows that the touch really arrived as a pointer press too; without it the single impulse
    // below would prove nothing about the two paths meeting.
    EXPECT_EQ(input->colliderPresses(), 1);
    EXPECT_TRUE(w.bird().isTouchedOnBird);
    EXPECT_EQ(w.body().velocity(), Vec2(5, 0));  // one impulse, not two
    for (const char* arrow : {"ArrowN", "ArrowE", "ArrowSW"}) {
        const std::string path = std::string("1/TempBird/") + arrow;
        EXPECT_FALSE(w.at(path).getComponent<platform::Sprite>()->enabled) << arrow << ": touch path";
        EXPECT_FALSE(w.at(path + "/Head").activeSelf()) << arrow << ": pointer path";
    }
}

TEST(Launch, ATouchThatBeginsElsewhereOrIsPastItsBeginningDoesNotStartTheBird) {
    BirdWorld w;
    w.startLevel(1);
    w.script("touch tap 2 2");                 // begins on nothing
    w.script("touch drag 1.5 -1.5 0 0");       // begins elsewhere, then moves onto the bird
    EXPECT_FALSE(w.bird().isTouchedOnBird);
    EXPECT_FALSE(w.bird().isLaunched());
    EXPECT_TRUE(w.at("1/TempBird/ArrowE").getComponent<platform::Sprite>()->enabled);
}

TEST(Launch, AwayFromPhonesTheTouchCheckIsSkipped) {
    BirdWorld w;
    w.startLevel(1);
    // A precondition of the case: on a phone the touch path would run as well and disable the
    // arrow's Sprite.
    ASSERT_FALSE(w.rt->isPhone());
    // A touch that begins on the bird: only the pointer it drives starts the bird here.
    w.script("tap Default");
    EXPECT_TRUE(w.bird().isLaunched());
    EXPECT_TRUE(w.at("1/TempBird/ArrowE").getComponent<platform::Sprite>()->enabled);
}

// --- facing -------------------------------------------------------------------------------------

TEST(Facing, TheBirdFacesItsHorizontalDirectionAndKeepsItWhenItHasNone) {
    struct Row {
        const char* arrow;
        float startYaw;  // the bird's turn about the vertical axis before the launch
        float yaw;       // after it
    };
    // ArrowE turns a bird facing left to yaw 0, and ArrowSW turns one facing right to 180. ArrowN
    // has no horizontal part, so it is tried from both yaws and must keep each.
    const Row rows[] = {{"ArrowE", 180, 0}, {"ArrowSW", 0, 180}, {"ArrowN", 180, 180}, {"ArrowN", 0, 0}};
    for (const Row& r : rows) {
        BirdWorld w;
        w.startLevel(1);
        // ArrowE is active by default and has to go off first. Left on beside ArrowSW it would
        // give (5, 0) + (-2.5, -2.5) = (2.5, -2.5), and the bird would fly right. The next line
        // switches it back on for the ArrowE row.
        w.at("1/TempBird/ArrowE").setActive(false);
        w.at(std::string("1/TempBird/") + r.arrow).setActive(true);
        w.birdObject().setEulerAngles({0, r.startYaw, 0});
        w.bird().onPointerPress();
        w.frames(3);
        const platform::Vec3 e = w.birdObject().eulerAngles();
        EXPECT_NEAR(e.y, r.yaw, 1e-3) << r.arrow << " from " << r.startYaw;
        EXPECT_NEAR(e.x, 0, 1e-3) << r.arrow;
        EXPECT_NEAR(e.z, 0, 1e-3) << r.arrow;
    }
}

// The tilt is added after the launch, when the bird already faces the right way. One more frame
// must still remove it, so the facing sets the whole rotation and not just the yaw.
TEST(Facing, SettingTheFacingClearsATiltAboutZ) {
    BirdWorld w;
    w.startLevel(1);
    w.bird().onPointerPress();
    w.frames(1);
    w.birdObject().setEulerAngles({0, 0, 30});
    w.frames(1);
    EXPECT_NEAR(w.birdObject().eulerAngles().z, 0, 1e-3);
}

// --- animation parameters -----------------------------------------------------------------------

TEST(Animation, IsFlyFollowsTheStartAndBadGuyShowsTheCandyCountEveryFrame) {
    BirdWorld w;
    w.startLevel(1);
    auto* isFly = w.birdObject().getComponent<platform::Animator>();
    auto* badGuy = w.at("1/BadGuy").getComponent<platform::Animator>();
    EXPECT_FALSE(isFly->getBool("isFly"));
    EXPECT_EQ(badGuy->getFloat("candyCount"), 0.0f);
    // Written directly instead of collecting candies; the animator parameter follows it in the
    // next frame.
    w.score().starCount = 2;
    w.frames(1);
    EXPECT_EQ(badGuy->getFloat("candyCount"), 2.0f);
    w.bird().onPointerPress();
    w.frames(1);
    EXPECT_TRUE(isFly->getBool("isFly"));
    // It goes on after the level has ended.
    w.game().isLevelFinished = true;
    // Changed after the level is marked finished, so the parameter can only drop from 2 to 0 if
    // the update still runs every frame.
    w.score().starCount = 0;
    w.frames(1);
    EXPECT_EQ(badGuy->getFloat("candyCount"), 0.0f);
    EXPECT_TRUE(isFly->getBool("isFly"));
}

// --- freezing -----------------------------------------------------------------------------------

TEST(Freezing, ADeadlyHitFreezesTheBirdAndUnfreezingReleasesIt) {
    BirdWorld w;
    w.startLevel(2);
    w.script("tap Default");
    w.seconds(1);
    // Without a deadly hit there would be no freeze to test, so the case stops here if the level
    // has not ended.
    ASSERT_TRUE(w.game().isLevelFinished);
    EXPECT_TRUE(w.body().isFrozen());
    // Taken after the hit and compared exactly half a second later: a frozen body may not drift at
    // all.
    const platform::Vec3 stoppedAt = w.birdObject().position();
    w.seconds(0.5);
    EXPECT_EQ(w.birdObject().position(), stoppedAt);
    w.bird().unFreezeBirdMovement();
    EXPECT_FALSE(w.body().isFrozen());
}

}  // namespace
}  // namespace bird_tests
