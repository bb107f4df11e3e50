// The background fit (tests/fixtures/presentation_fit/scenes/Fit.json) and the first-play hand
// hints over two levels (scenes/Theme01.json).
#include <gtest/gtest.h>

#include "bird/BirdMovement.h"
#include "board/StickMovement.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "presentation/FullScreenBg.h"
#include "presentation/HowToPlay.h"
#include "support/GameWorld.h"

using namespace platform;
using presentation::FullScreenBg;

namespace {

// --- background fit ------------------------------------------------------------------------------

TEST(FullScreenBg, ScalesComeOutExactly) {
    struct Case {
        float screenW, screenH, size, pictureW, pictureH;
        Vec3 scale;
    };
    // At size 5 both cases cover 1350 picture pixels in height and aspect times that in width. For
    // the second, 1920 / 1080 * 1350 = 2400, so x is 2400 / 2048 = 1.171875 and y is 1350 / 1536 =
    // 0.87890625: each axis scales on its own, stretching the picture.
    for (Case c : {Case{1080, 1920, 5, 1080, 1920, {0.703125f, 0.703125f, 0}},
                   Case{1920, 1080, 5, 2048, 1536, {1.171875f, 0.87890625f, 0}}}) {
        Vec3 s = FullScreenBg::fitScale(c.screenW / c.screenH, c.size, c.pictureW, c.pictureH);
        // Exact comparison works because the expected values are binary fractions, such as
        // 0.703125 = 45/64.
        EXPECT_EQ(s.x, c.scale.x);
        EXPECT_EQ(s.y, c.scale.y);
        EXPECT_EQ(s.z, 0.0f);
    }
}

struct FitWorld {
    testing_support::GameWorld w{"presentation_fit"};
    explicit FitWorld(Vec2 screen) {
        // The size has to be set before the load: the fit is not taken again when the screen
        // changes later.
        w.rt->setScreenSize(screen);
        w.load("Fit");
        w.frames(1);
    }
    Vec3 scaleOf(const char* name) { return w.scene().findByName(name)->localScale(); }
};

TEST(FullScreenBg, EachBackgroundCoversTheScreenAndTheCameraTakesItsAspect) {
    FitWorld portrait({1080, 1920});
    EXPECT_EQ(portrait.scaleOf("Portrait"), Vec3(0.703125f, 0.703125f, 0)) << "7.59375 x 13.5 units";
    EXPECT_EQ(portrait.scaleOf("Landscape"), Vec3(0.5625f * 1350 / 2048, 1350.0f / 1536, 0));
    // The divisors are the picture's own pixel size, 2 by 1, so x is 759.375 / 2 and y is 1350 /
    // 1.
    EXPECT_EQ(portrait.scaleOf("Photo"), Vec3(0.5625f * 1350 / 2, 1350, 0)) << "an image file measured from its header";
    EXPECT_EQ(Camera::main()->aspect(), 0.5625f) << "every background set the same aspect";

    FitWorld wide({1920, 1080});
    EXPECT_EQ(wide.scaleOf("Landscape"), Vec3(1.171875f, 0.87890625f, 0));
}

TEST(FullScreenBg, ALaterScreenChangeLeavesTheFitAsItWas) {
    FitWorld f({1080, 1920});
    f.w.rt->setScreenSize({1920, 1080});
    // Several frames give a fit repeated per frame the chance to show; it would turn the aspect
    // into 1.777...
    f.w.frames(3);
    EXPECT_EQ(f.scaleOf("Portrait"), Vec3(0.703125f, 0.703125f, 0));
    EXPECT_EQ(Camera::main()->aspect(), 0.5625f);
}

// --- hand hints ------------------------------------------------------------------------------------

struct Hints {
    testing_support::GameWorld w{"presentation_fit"};
    /// Opens Theme01 on level `level` (1 or 2) with the stored hints flag.
    explicit Hints(int level, int flag = 0) {
        // Stored counting from zero: level 1 writes 0 and level 2 writes 1. Both preferences go in
        // before the load so that the scene's first frame already finds them.
        w.rt->prefs().setInt("ProgressedLevel", level - 1);
        // Flag 0 leaves the key unwritten, so these tests also rely on a missing key reading as 0.
        if (flag != 0) w.rt->prefs().setInt("isFirstBuild", flag);
        w.load("Theme01");
        w.frames(1);
        root = std::to_string(level);
    }
    std::string root;
    // The path must exist, since the result is dereferenced at once. Inactive objects are found
    // too, which the checks on hidden hands need.
    SceneObject& at(const std::string& path) { return *w.runner->find(path); }
    SceneObject& hand() { return at(root == "1" ? "Hand1" : "Hand2"); }
    board::StickMovement& stick() { return *at(root + "/Stick").getComponent<board::StickMovement>(); }
    // Sets the state directly, without touch input; the hand reacts only once a frame has run.
    void hold(bool held) { stick().isTouchedOnStick = held; }
    void place(Vec2 p) { stick().object().setPosition(p); }
    // Set once and not cleared here; the second-level test needs the tap to outlast a frame.
    void tap() { at(root + "/Bird").getComponent<bird::BirdMovement>()->isTouchedOnBird = true; }
    int flag() { return w.rt->prefs().getInt("isFirstBuild"); }
    void frame() { w.frames(1); }
};

TEST(HowToPlay, FirstLevelPointsAtTheStickThenItsPlaceThenTheBird) {
    Hints h(1);
    // Pointing adds (0.5, -1) to the target, for stick and bird alike: the bird at (-1, -2) gives
    // (-0.5, -3).
    EXPECT_EQ(h.hand().position(), Vec3(0.5f, -1, 0)) << "pointing at the stick at (0, 0)";
    h.hold(true);
    // Moved off its start so that a hand still following the stick would show up at (1.5, 0).
    h.place({1, 1});
    h.frame();
    EXPECT_EQ(h.hand().position(), Vec3(3, 3, 0)) << "marks where the stick belongs while it is held";
    h.hold(false);
    h.place({3, 3});
    h.frame();
    EXPECT_EQ(h.hand().position(), Vec3(-0.5f, -3, 0)) << "points at the bird at (-1, -2)";
    h.tap();
    h.frame();
    EXPECT_FALSE(h.hand().activeSelf());
    EXPECT_EQ(h.flag(), 0) << "the first level's tap writes nothing";
    EXPECT_TRUE(h.at("Hand2").activeSelf()) << "the other hand is left alone";
}

TEST(HowToPlay, FirstLevelStickDroppedBesideItsPlace) {
    Hints h(1);
    h.hold(true);
    // This held frame puts the hand on (3, 3), the position it must keep after the drop.
    h.frame();
    h.hold(false);
    h.place({-1, 3});
    h.frame();
    EXPECT_EQ(h.hand().position(), Vec3(3, 3, 0)) << "y is 3 and the goal is not met: the hand stays";
    EXPECT_TRUE(h.hand().activeSelf());
    h.tap();
    h.frame();
    EXPECT_FALSE(h.hand().activeSelf());
}

TEST(HowToPlay, SecondLevelTapEndsTheHintsForGood) {
    {
        Hints h(2);
        EXPECT_EQ(h.hand().position(), Vec3(1.5f, 2, 0)) << "pointing at the stick at (1, 3)";
        h.tap();
        h.frame();
        EXPECT_TRUE(h.hand().activeSelf()) << "a stick still to move keeps the hand on it";
        EXPECT_EQ(h.flag(), 0);
        // The tap made before the previous frame is still pending and takes effect now that x
        // matches the goal (-3, 3).
        h.place({-3, 5});
        h.frame();
        EXPECT_FALSE(h.hand().activeSelf()) << "x is -3: the tap counts although (-3, 5) is not the goal";
        EXPECT_EQ(h.flag(), 1);
    }
    // Preferences live in each world's memory, so the finished flag is passed in, not carried over
    // from the first world.
    Hints again(1, 1);
    EXPECT_FALSE(again.at("Hints").activeSelf());
    EXPECT_FALSE(again.at("Hand1").activeSelf());
    EXPECT_FALSE(again.at("Hand2").activeSelf());
    EXPECT_EQ(again.at("Hand1").position(), Vec3(9, 9, 0)) << "nothing was moved";
}

TEST(HowToPlay, SecondLevelHeldAndGoal) {
    Hints h(2);
    h.hold(true);
    h.frame();
    // Here the goal (-3, 3) gets the pointing offset, unlike on the first level, where the hand
    // sits exactly on (3, 3).
    EXPECT_EQ(h.hand().position(), Vec3(-2.5f, 2, 0));
    h.hold(false);
    h.place({-3, 3});
    h.frame();
    EXPECT_EQ(h.hand().position(), Vec3(2.5f, -5, 0)) << "points at the bird at (2, -4)";
    EXPECT_EQ(h.at("Hand1").position(), Vec3(9, 9, 0)) << "the first level is not active";
}

}  // namespace
