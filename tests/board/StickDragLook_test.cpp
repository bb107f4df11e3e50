// The look of a drag: a held stick lifted with the grid around it and its resting place marked
// (red where the drop would be refused; over another stick both places to be), each stick that a drop moved sliding to its place (a
// refused one with a shake at the end, both sticks of a swap), the sounds of a pick-up, a drop and
// a refused drop, and nothing changing on screen once everything is still.
#include "board/BoardWorld.h"
#include "board/StickDragLook.h"
#include "platform/scene/Marked.h"

namespace board_tests {
namespace {

using board::StickDragLook;

struct LookWorld : BoardWorld {
    StickDragLook& look = scene().createObject("Look").addComponent<StickDragLook>();
    bool slides(const platform::SceneObject& o) const { return o.hasDrawnOffset(); }
};

bool contains(const std::vector<Vec2>& points, Vec2 p) {
    for (Vec2 q : points)
        if (std::abs(q.x - p.x) < 1e-4f && std::abs(q.y - p.y) < 1e-4f) return true;
    return false;
}

TEST(HeldStick, LiftsShowsTheGridAroundItAndMarksWhereItWouldRestRedOverACandy) {
    LookWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.piece("Candy", "Candy", {3, 5}, {0.6f, 0.6f});
    w.frames(1);
    EXPECT_EQ(w.look.marks().lifted(), nullptr) << "nothing shows before a pick-up";

    w.pointerDown({0, 0});
    w.pointerMove({1.2f, 0.3f});
    const board::StickDragMarks& marks = w.look.marks();
    ASSERT_NE(marks.lifted(), nullptr);
    EXPECT_GT(marks.lifted()->localScale().x, 1.0f) << "lifted: a little larger than the stick";
    expectAt(*marks.lifted(), s.position(), "the lifted copy is over the stick");
    ASSERT_NE(marks.restingMark(), nullptr);
    EXPECT_FALSE(marks.markRefused());
    expectAt(*marks.restingMark(), {1, 0, 0}, "the nearest grid point is marked");
    const std::vector<Vec2> grid = marks.gridPoints();
    EXPECT_TRUE(contains(grid, {1, 0}) && contains(grid, {3, 0}) && contains(grid, {1, 2}) && contains(grid, {-1, 0}));
    EXPECT_FALSE(contains(grid, {3, 2})) << "a round patch: the far corners are left out";

    // Towards the board's right edge the grid stops at the limit.
    w.pointerMove({3.6f, 5.2f});
    EXPECT_TRUE(w.look.marks().markRefused()) << "over the candy the drop would be refused";
    expectAt(*w.look.marks().restingMark(), {4, 5, 0}, "the refused place is where it would have rested");
    for (Vec2 p : w.look.marks().gridPoints()) EXPECT_LE(p.x, board::StickMovement::kRight) << p.x;
    w.pointerMove({1.2f, 0.3f});
    EXPECT_FALSE(w.look.marks().markRefused()) << "off the candy again: allowed";

    w.pointerUp({1.2f, 0.3f});
    EXPECT_EQ(w.look.marks().lifted(), nullptr) << "let go: the marks go";
}

TEST(LetGo, ARefusedDropSlidesBackWithAShakeAndItsSoundWhileTheStickIsAlreadyBackForPlay) {
    LookWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.piece("Candy", "Candy", {2, 3}, {0.6f, 0.6f});
    w.frames(1);
    w.pointerDown({0, 0});
    EXPECT_EQ(w.plays("StickPick"), 1);
    w.pointerMove({2, 3});
    w.input().push({Kind::PointerUp, w.screenOf({2, 3}), 0});
    w.frames(1);
    expectAt(s, {0, 0, 0}, "back on its place for play at once");
    EXPECT_EQ(w.plays("StickRefused"), 1);
    EXPECT_EQ(w.plays("StickDrop"), 0);
    ASSERT_TRUE(w.slides(s)) << "drawn where it was let go";
    EXPECT_NEAR(s.drawnShift().x, 2, 1e-4f);
    EXPECT_NEAR(s.drawnShift().y, 3, 1e-4f);

    // The slide ends, then the shake runs sideways only, then it rests where it is.
    w.frames(int(StickDragLook::kSlideSeconds * 60) + 2);
    ASSERT_TRUE(w.slides(s)) << "shaking";
    EXPECT_NEAR(s.drawnShift().y, 0, 1e-4f);
    w.frames(int(StickDragLook::kShakeSeconds * 60) + 1);
    EXPECT_FALSE(w.slides(s));
    EXPECT_EQ(w.look.slidingCount(), 0u);
}

TEST(LetGo, ADropOnAPointPlaysItsSoundAndSettlesIntoPlace) {
    LookWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.frames(1);
    w.drag({0, 0}, {1.3f, 2.2f});
    expectAt(s, {1, 2, 0});
    EXPECT_EQ(w.plays("StickDrop"), 1);
    EXPECT_EQ(w.plays("StickRefused"), 0);
    w.frames(int(StickDragLook::kSlideSeconds * 60) + 1);
    EXPECT_FALSE(w.slides(s)) << "no shake after a drop that is allowed";
}

TEST(LetGo, ASwapShowsWhereBothSticksGoAndBothMoving) {
    LookWorld w;
    platform::SceneObject& a = w.stick("A", {0, 0, 0});
    platform::SceneObject& b = w.stick("B", {0, 3, 0});
    w.frames(1);
    w.pointerDown({0, 0});
    EXPECT_EQ(w.look.marks().partnerMark(), nullptr) << "no swap offered yet";
    w.pointerMove({0.2f, 2.9f});
    ASSERT_NE(w.look.marks().partnerMark(), nullptr) << "held over B: B's place to be is outlined too";
    expectAt(*w.look.marks().partnerMark(), {0, 0, 0}, "B would go where A rested");
    expectAt(*w.look.marks().restingMark(), {0, 3, 0});
    w.input().push({Kind::PointerUp, w.screenOf({0.2f, 2.9f}), 0});
    w.frames(1);
    expectAt(a, {0, 3, 0});
    expectAt(b, {0, 0, 0});
    EXPECT_TRUE(w.slides(a));
    EXPECT_TRUE(w.slides(b)) << "the other stick slides to the place the held one left";
    EXPECT_NEAR(b.drawnShift().y, 3, 1e-4f);
    EXPECT_EQ(w.plays("StickDrop"), 1);
}

TEST(Idle, NothingChangesOnScreenOnceTheSticksAreStillOrWhileAHeldStickDoesNotMove) {
    LookWorld w;
    w.stick("Stick", {0, 0, 0});
    w.frames(2);
    uint64_t before = platform::lookRevision();
    w.frames(30);
    EXPECT_EQ(platform::lookRevision(), before) << "a waiting board";

    w.pointerDown({0, 0});
    w.pointerMove({1.2f, 0.3f});
    before = platform::lookRevision();
    w.frames(30);
    EXPECT_EQ(platform::lookRevision(), before) << "a stick held still";

    w.pointerUp({1.2f, 0.3f});
    w.frames(60);
    before = platform::lookRevision();
    w.frames(30);
    EXPECT_EQ(platform::lookRevision(), before) << "after the slide";
}

}  // namespace
}  // namespace board_tests
