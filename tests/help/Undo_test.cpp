// Undo on the real levels, in both modes: each press puts back the last stick move (a swap puts
// back both sticks, a refused drop is no move), moves are put back last first, the stick rests
// where it was put back, nothing is stored, and once the bird is tapped there is nothing to undo.
#include <gtest/gtest.h>

#include "HelpWorld.h"
#include "board/UndoManager.h"

namespace help_tests {
namespace {

struct Undo : HelpWorld {
    board::UndoManager& undo() { return *scene().findComponent<board::UndoManager>(); }
    Vec2 restsAt(size_t i) { return stick(i).getComponent<board::StickMovement>()->restingPosition().xy(); }
};

class UndoInBothModes : public ::testing::TestWithParam<Mode> {};

TEST_P(UndoInBothModes, MovesArePutBackLastFirstAndNothingIsStored) {
    Undo w;
    w.open(levelWithSticks(2), GetParam());
    const std::string storeBefore = w.store();
    EXPECT_FALSE(w.pressable("UndoButton")) << "nothing to put back yet";

    w.drag(0, w.level.place(0));
    w.drag(1, w.level.place(1));
    w.drag(1, w.level.place(1));  // picked up and let go where it lies: no move
    ASSERT_EQ(w.stickAt(1), w.level.place(1));
    EXPECT_EQ(w.undo().movesToUndo(), 2u);
    EXPECT_TRUE(w.pressable("UndoButton"));

    w.press("UndoButton");
    EXPECT_EQ(w.stickAt(1), w.level.start(1));
    EXPECT_EQ(w.restsAt(1), w.level.start(1)) << "rests there: a refused drop comes back to it";
    EXPECT_EQ(w.stickAt(0), w.level.place(0));
    w.press("UndoButton");
    EXPECT_EQ(w.stickAt(0), w.level.start(0));
    EXPECT_EQ(w.restsAt(0), w.level.start(0));
    EXPECT_FALSE(w.pressable("UndoButton"));
    w.press("UndoButton");  // nothing left: no change
    EXPECT_EQ(w.stickAt(0), w.level.start(0));
    EXPECT_EQ(w.stickAt(1), w.level.start(1));

    // A stick put back is dragged as ever.
    w.drag(0, w.level.place(0));
    EXPECT_EQ(w.stickAt(0), w.level.place(0));
    EXPECT_EQ(w.store(), storeBefore) << "undo writes nothing";
}

TEST_P(UndoInBothModes, ASwapIsPutBackAsOneMove) {
    Undo w;
    w.open(levelWithSticks(2), GetParam());
    w.drag(0, w.level.start(1));
    ASSERT_EQ(w.stickAt(0), w.level.start(1));
    ASSERT_EQ(w.stickAt(1), w.level.start(0)) << "the sticks swapped";
    EXPECT_EQ(w.undo().movesToUndo(), 1u);
    w.press("UndoButton");
    EXPECT_EQ(w.stickAt(0), w.level.start(0));
    EXPECT_EQ(w.stickAt(1), w.level.start(1));
    EXPECT_EQ(w.undo().movesToUndo(), 0u);
    // Both rest where they were: the next drag of each starts from there.
    w.drag(1, w.level.place(1));
    EXPECT_EQ(w.stickAt(1), w.level.place(1));
    EXPECT_EQ(w.stickAt(0), w.level.start(0));
}

TEST_P(UndoInBothModes, AfterTheTapOnTheBirdThereIsNothingToUndo) {
    Undo w;
    w.open(levelWithSticks(2), GetParam());
    w.drag(0, w.level.place(0));
    ASSERT_TRUE(w.pressable("UndoButton"));
    w.tapBird();
    EXPECT_FALSE(w.pressable("UndoButton"));
    w.press("UndoButton");
    EXPECT_EQ(w.stickAt(0), w.level.place(0));
    // Operations bound to the control do nothing either, pressed or not.
    w.undo().undoMove();
    EXPECT_EQ(w.stickAt(0), w.level.place(0));
    EXPECT_EQ(w.undo().movesToUndo(), 0u);
}

TEST_P(UndoInBothModes, AMoveByTouchIsPutBackToo) {
    Undo w;
    w.open(levelWithSticks(1), GetParam());
    w.script("touch drag " + w.stickPath(0) + " " + point(w.level.place(0)) + "\nframes 2");
    ASSERT_EQ(w.stickAt(0), w.level.place(0));
    w.press("UndoButton");
    EXPECT_EQ(w.stickAt(0), w.level.start(0));
    EXPECT_EQ(w.restsAt(0), w.level.start(0));
}

INSTANTIATE_TEST_SUITE_P(Modes, UndoInBothModes, ::testing::Values(Mode::Continue, Mode::LevelMap),
                         [](const auto& info) { return info.param == Mode::Continue ? "Continue" : "LevelMap"; });

}  // namespace
}  // namespace help_tests
