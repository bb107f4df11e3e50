// A fingertip's reach: a press picks up the stick whose outline is nearest to it within 44
// interface points, measured on the screen, so it holds on a dense phone and in the desktop
// window alike; the bird's tap area is as wide; the nearest outline wins, and a press inside an
// outline always takes that stick. Mouse and touch alike.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "BoardWorld.h"
#include "bird/BirdMovement.h"
#include "platform/physics/Collider2D.h"

namespace board_tests {
namespace {

struct Screen {
    const char* name;
    Vec2 pixels;
    float pixelsPerPoint;
};

// An upright phone of 390 x 844 points at 3 pixels a point, and the desktop window's own size.
const Screen kScreens[] = {{"Phone", {1170, 2532}, 3}, {"Desktop", {450, 800}, 1}};

std::string point(Vec2 p) {
    std::ostringstream s;
    s << p.x << " " << p.y;
    return s.str();
}

/// World units that `points` interface points span on the screen as it is now.
float worldOfPoints(platform::Runtime& rt, float points) {
    const platform::Camera* cam = platform::Camera::main();
    return points * rt.pixelsPerPoint() * cam->visibleSize().y / rt.screenSize().y;
}

/// The first level of the real game on a screen, its hints off, ready to play.
struct RealLevel : testing_support::GameWorld {
    explicit RealLevel(const Screen& screen) : GameWorld("../../assets") {
        rt->setScreenSize(screen.pixels);
        rt->setPixelsPerPoint(screen.pixelsPerPoint);
        script("prefs clear\nprefs int isFirstBuild 1\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\n"
               "scene Theme01\nframes 3");
    }
    platform::SceneObject& stick() { return *runner->find("1/Stick1"); }
    /// A world point `points` interface points from the stick's long edge, below it.
    Vec2 besideStick(float points) {
        platform::SceneObject& s = stick();
        const float angle = s.rotationZ() * 3.14159265f / 180;
        const Vec2 below{std::sin(angle), -std::cos(angle)};
        const float half = s.getComponent<platform::BoxCollider2D>()->size.y / 2;
        return s.position().xy() + below * (half + worldOfPoints(*rt, points));
    }
    bool held() { return stick().getComponent<board::StickMovement>()->isHeld(); }
};

struct ReachCase {
    Screen screen;
    bool touch;
};

class StickReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(StickReach, APress40PointsFromTheOutlinePicksTheStickUpAnd50PointsDoesNot) {
    const ReachCase& c = GetParam();
    RealLevel w(c.screen);
    const std::string down = c.touch ? "touch down 0 " : "pointer down ";
    const std::string up = c.touch ? "touch up 0" : "pointer up";
    w.script(down + point(w.besideStick(50)));
    EXPECT_FALSE(w.held()) << "beyond a fingertip";
    w.script(up + "\nframes 2");

    const Vec2 rest = w.stick().position().xy();
    const Vec2 press = w.besideStick(40);
    w.script(down + point(press));
    ASSERT_TRUE(w.held());
    // It follows at the offset it was taken at, and settles on a grid point one unit to the right.
    w.script((c.touch ? "touch move 0 " : "pointer move ") + point(press + Vec2{1, 0}) + "\n" + up + "\nframes 2");
    EXPECT_FALSE(w.held());
    EXPECT_EQ(w.stick().position().xy(), (rest + Vec2{1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Screens, StickReach,
                         ::testing::Values(ReachCase{kScreens[0], false}, ReachCase{kScreens[0], true},
                                           ReachCase{kScreens[1], false}, ReachCase{kScreens[1], true}),
                         [](const auto& info) {
                             return std::string(info.param.screen.name) + (info.param.touch ? "Touch" : "Mouse");
                         });

class BirdReach : public ::testing::TestWithParam<Screen> {};

TEST_P(BirdReach, ATap40PointsFromTheBirdsOutlineLaunchesIt) {
    RealLevel w(GetParam());
    platform::SceneObject* bird = w.scene().findByTag("Bird");
    ASSERT_NE(bird, nullptr);
    const float radius = bird->getComponent<platform::CircleCollider2D>()->radius * bird->localScale().x;
    // To its right, away from the stick.
    const Vec2 at = bird->position().xy() + Vec2{radius + worldOfPoints(*w.rt, 40), 0};
    w.script("tap " + point(at) + "\nframes 2");
    EXPECT_TRUE(bird->getComponent<bird::BirdMovement>()->isTouchedOnBird);
    EXPECT_FALSE(w.held());
}

INSTANTIATE_TEST_SUITE_P(Screens, BirdReach, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// --- two sticks within reach ----------------------------------------------------------------------

struct TwoSticks : BoardWorld {
    // 64 pixels a world unit at 2 pixels a point: 44 points reach 1.375 units.
    TwoSticks() {
        rt->setPixelsPerPoint(2);
        frames(1);
    }
    platform::SceneObject& low = stick("Low", {0, 0, 0});    // outline from y -0.25 to 0.25
    platform::SceneObject& high = stick("High", {0, 2, 0});  // outline from y 1.75 to 2.25
    bool pressPicks(Vec2 at, platform::SceneObject& which) {
        frames(1);
        pointerDown(at);
        const bool picked = mover(which).isHeld() && !mover(&which == &low ? high : low).isHeld();
        pointerUp(at);
        return picked;
    }
};

TEST(TwoSticksInReach, TheNearestOutlineWins) {
    TwoSticks w;
    EXPECT_TRUE(w.pressPicks({0, 0.9f}, w.low)) << "0.65 from the low stick, 0.85 from the high one";
    EXPECT_TRUE(w.pressPicks({0.5f, 1.1f}, w.high)) << "0.85 from the low stick, 0.65 from the high one";
    EXPECT_TRUE(w.pressPicks({1.9f, 1.5f}, w.high)) << "beside the ends: the nearest corner decides";
}

TEST(TwoSticksInReach, APressInsideAnOutlineTakesThatStickWhateverLiesOverIt) {
    TwoSticks w;
    w.high.setPosition({0, 0.75f, 0});  // its outline from y 0.5, a quarter unit above the low one
    w.piece("Candy", "Candy", {0, 0.3f}, {0.6f, 0.6f});  // over both, drawn on top, not pressable
    EXPECT_TRUE(w.pressPicks({0, 0.55f}, w.high));
    EXPECT_TRUE(w.pressPicks({0, 0.2f}, w.low));
    EXPECT_TRUE(w.pressPicks({0, 0.3f}, w.low)) << "inside the candy only: the nearer stick";
}

}  // namespace
}  // namespace board_tests
