// Controls act when let go over them: a pressed look while held, one act on a release inside,
// nothing when the press slid off (even back on), was let go over another control, was a
// canceled touch or came from a second finger. Driven by the single pointer and touch script
// commands, which also get their errors checked here.
#include <gtest/gtest.h>

#include "BridgeWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Ui.h"

using namespace bridge_test;

namespace {

// Each act of "Next" turns the pager one page on: the page number counts the acts.
const char* kScene = R"({"objects":[
  {"name":"cam","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]},
  {"id":"pages","name":"Pages","children":[{"name":"P0"},{"name":"P1"},{"name":"P2"},{"name":"P3"},{"name":"P4"}]},
  {"id":"pager","name":"Pager","components":[{"type":"Pager","content":"pages"}]},
  {"name":"Next","components":[{"type":"RectPosition","anchor":[0.5,0],"anchoredPosition":[-160,100],"size":[240,120]},
    {"type":"Button","onPress":[{"target":"pager","operation":"next"}]}]},
  {"name":"Previous","components":[{"type":"RectPosition","anchor":[0.5,0],"anchoredPosition":[160,100],"size":[240,120]},
    {"type":"Button","onPress":[{"target":"pager","operation":"previous"}]}]}]})";

struct Controls : BridgeWorld {
    Controls() {
        ui().clearPressed();
        load(kScene);
        frames(1);
    }
    int acts() { return obj("Pager")->getComponent<Pager>()->page; }
    /// The pointer moved to a screen point (pixels from the bottom-left), one frame.
    void moveTo(Vec2 screen) {
        input().push({InputEvent::Kind::PointerMove, screen, 0});
        frames(1);
    }
    // The centre of Next on the 720 x 1280 screen.
    static constexpr Vec2 kNext{200, 100};
    bool looksPressed(const char* name) {
        return obj(name)->getComponent<Button>()->pressedUntil > scene().clock().time;
    }
};

TEST(ControlRelease, APressActsOnceWhenLetGoInsideAndLooksPressedWhileHeld) {
    Controls w;
    w.run("pointer down Next");
    EXPECT_EQ(w.acts(), 0) << "nothing happens on the press itself";
    EXPECT_TRUE(w.looksPressed("Next"));
    EXPECT_EQ(w.input().heldControl(), w.obj("Next"));
    w.run("frames 30");
    EXPECT_TRUE(w.looksPressed("Next")) << "held for half a second, still pressed";
    EXPECT_EQ(w.acts(), 0);
    w.run("pointer up");
    EXPECT_EQ(w.acts(), 1);
    EXPECT_EQ(ui().pressedControl(), w.obj("Next"));
    EXPECT_EQ(w.input().controlPresses(), 1);
    w.run("frames 30");
    EXPECT_EQ(w.acts(), 1) << "once";
    EXPECT_FALSE(w.looksPressed("Next"));

    w.run("tap Next\ntouch tap Next");
    EXPECT_EQ(w.acts(), 3) << "a tap by mouse or by touch acts once each";
}

TEST(ControlRelease, SlidingOffGivesThePressUpEvenWhenItComesBack) {
    Controls w;
    w.run("pointer down Next\npointer move 0 3");
    EXPECT_FALSE(w.looksPressed("Next"));
    EXPECT_EQ(w.input().heldControl(), nullptr);
    w.run("pointer up");
    EXPECT_EQ(w.acts(), 0);

    // Off, back over the control, and let go there: still nothing.
    w.run("pointer down Next\npointer move 0 3");
    w.moveTo(Controls::kNext);
    EXPECT_FALSE(w.looksPressed("Next"));
    w.run("pointer up");
    EXPECT_EQ(w.acts(), 0);

    w.run("pointer down Next\npointer up");  // a press after it works as ever
    EXPECT_EQ(w.acts(), 1);
}

TEST(ControlRelease, LetGoOverAnotherControlNeitherActs) {
    Controls w;
    w.run("pointer down Previous");
    w.moveTo(Controls::kNext);
    w.run("pointer up");
    // (The slide from one to the other is also a swipe, which pages the pager by itself: what
    // counts here is that neither control acted.)
    EXPECT_EQ(w.input().controlPresses(), 0);
    EXPECT_FALSE(w.looksPressed("Previous") || w.looksPressed("Next"));
}

TEST(ControlRelease, ASecondFingerPressesNothingAndACanceledTouchDoesNotAct) {
    Controls w;
    // The first finger rests on the board; a second one taps the control.
    w.run("touch down 0 0 3\ntouch down 1 Next");
    EXPECT_FALSE(w.looksPressed("Next"));
    w.run("touch up 1\ntouch up 0");
    EXPECT_EQ(w.acts(), 0);

    // The first finger on the control, a second one tapping the other: only the first acts.
    w.run("touch down 0 Next\ntouch down 1 Previous\ntouch up 1");
    EXPECT_EQ(w.acts(), 0);
    w.run("touch up 0");
    EXPECT_EQ(w.acts(), 1);

    w.run("touch down 0 Next\ntouch cancel 0\nframes 2");
    EXPECT_EQ(w.acts(), 1) << "the system took the touch away: no press";
    EXPECT_FALSE(w.looksPressed("Next"));
}

TEST(ControlRelease, AControlThatCannotBePressedWhenLetGoDoesNothing) {
    Controls w;
    w.run("pointer down Next");
    w.obj("Next")->getComponent<Button>()->interactable = false;
    w.run("pointer up");
    EXPECT_EQ(w.acts(), 0);
    w.obj("Next")->getComponent<Button>()->interactable = true;
    w.run("pointer down Next");
    w.obj("Next")->setActive(false);
    w.run("pointer up\nframes 1");
    EXPECT_EQ(w.acts(), 0);
}

TEST(ControlRelease, APressAndReleaseWithinOneSlowFrameActsOnce) {
    Controls w;
    w.input().push({InputEvent::Kind::PointerDown, Controls::kNext, 0});
    w.input().push({InputEvent::Kind::PointerMove, {210, 110}, 0});
    w.input().push({InputEvent::Kind::PointerUp, {210, 110}, 0});
    w.frames(1);
    EXPECT_EQ(w.acts(), 1);
    w.input().push({InputEvent::Kind::PointerDown, Controls::kNext, 0});
    w.input().push({InputEvent::Kind::PointerUp, {360, 700}, 0});  // let go far off, in the same frame
    w.frames(2);
    EXPECT_EQ(w.acts(), 1);
}

TEST(ControlRelease, ScriptPressStillPressesAndReleasesInOneStep) {
    Controls w;
    w.run("press Next");
    EXPECT_EQ(w.acts(), 1);
}

struct BadLine {
    const char* script;
    const char* error;
};

class PointerScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(PointerScriptErrors, SayWhatIsWrong) {
    Controls w;
    try {
        w.run(GetParam().script);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PointerScriptErrors,
    ::testing::Values(BadLine{"pointer up", "pointer up: the pointer is not down"},
                      BadLine{"pointer down 0 0\npointer down 0 0", "the pointer is already down"},
                      BadLine{"pointer move 1", "expected the world point X Y"},
                      BadLine{"pointer down Nowhere", "no object named \"Nowhere\""},
                      BadLine{"pointer wave", "expected: pointer down"},
                      BadLine{"touch up 2", "touch up: touch 2 is not down"},
                      BadLine{"touch down 0 0 0\ntouch down 0 1 1", "touch 0 is already down"},
                      BadLine{"touch down x 0 0", "touch ID \"x\" is not a whole number from 0 to 99"},
                      BadLine{"touch down 100 0 0", "is not a whole number from 0 to 99"},
                      BadLine{"touch move 0 1 1", "touch move: touch 0 is not down"},
                      BadLine{"touch down 0 1 1 1", "touch down: too many words"}));

}  // namespace
