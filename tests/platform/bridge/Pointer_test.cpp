// Pointer and touch input: press on a collider, drags while held, release to the captured
// object even off its collider, user interface first, and a touch counted once.
#include <gtest/gtest.h>

#include "BridgeWorld.h"

using namespace bridge_test;

namespace {

// The camera's half height is 5, so y from -5 to 5 is in view. The stick's collider spans x -1 to
// 1 and y -0.2 to 0.2 around the origin, clear of the button anchored at the bottom.
const char* kScene = R"({"objects":[
  {"name":"cam","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]},
  {"name":"stick","components":[{"type":"ContactLog"},{"type":"BoxCollider2D","size":[2,0.4]}]},
  {"name":"overlay","components":[{"type":"RectPosition","anchor":[0.5,0],"anchoredPosition":[0,100],"size":[720,200]},
    {"type":"Button"}]}]})";

// The drag ends at (3, 3), well outside the stick's collider, so a release logged on the stick
// shows it was sent to the captured object and not to whatever lay under the pointer.
TEST(Pointer, DragKeepsTheCaptureWhenThePointerLeavesTheCollider) {
    BridgeWorld w;
    w.load(kScene);
    w.frames(1);
    w.run("drag stick 3 3");
    auto v = w.take();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), "stick press");
    EXPECT_EQ(v.back(), "stick release");
    EXPECT_GE(std::count(v.begin(), v.end(), "stick drag"), 10);
    EXPECT_EQ(w.input().captured(), nullptr);
}

TEST(Pointer, UserInterfaceComesFirst) {
    BridgeWorld w;
    w.load(kScene);
    w.obj("stick")->setPosition({0, -4.5f, 0});  // under the overlay at the bottom of the screen
    w.frames(1);
    w.run("tap stick");
    EXPECT_TRUE(w.take().empty());
    // An empty log alone could mean the tap hit nothing; this count shows the button took it.
    EXPECT_EQ(w.input().controlPresses(), 1);
}

TEST(Pointer, ATouchIsOnePressNotTwo) {
    BridgeWorld w;
    w.load(kScene);
    w.frames(1);
    w.run("touch tap stick");
    EXPECT_EQ(w.count("stick press"), 1u);
    EXPECT_EQ(w.input().colliderPresses(), 1);
    EXPECT_TRUE(w.rt->isPhone());
}

// Events are pushed between frames and read after the next one. A frame without an event turns
// Began into Stationary, and a cancelled touch stays listed for one frame before it goes.
TEST(Pointer, TouchPhasesFollowTheFinger) {
    BridgeWorld w;
    w.load(kScene);
    w.frames(1);
    Input& in = w.input();
    in.push({InputEvent::Kind::TouchDown, {100, 100}, 7});
    w.frames(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    w.frames(1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.push({InputEvent::Kind::TouchMove, {120, 100}, 7});
    w.frames(1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    in.push({InputEvent::Kind::TouchCancel, {120, 100}, 7});
    w.frames(1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    w.frames(1);
    EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
