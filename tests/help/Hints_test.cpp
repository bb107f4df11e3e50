// Free hints on the real levels, in both modes and after a retry: each press outlines the place
// of one more stick of the stored solution (skipping sticks already there), with a dotted path
// from the stick; nothing is stored, every press is an analytics record, and the level plays and
// scores as it would without them.
#include <gtest/gtest.h>

#include "HelpWorld.h"
#include "bird/BirdMovement.h"
#include "presentation/HintManager.h"

namespace help_tests {
namespace {

using presentation::HintGhost;
using presentation::HintManager;

struct Hints : HelpWorld {
    HintManager& hints() { return *scene().findComponent<HintManager>(); }
    const HintGhost* ghost(size_t i) { return hints().ghostOf(i); }
    bool outlineShows(size_t i) {
        const HintGhost* g = ghost(i);
        return g != nullptr && g->outline() != nullptr && g->outline()->activeInTree();
    }
    /// The hint records of this run: (label, stick).
    std::vector<std::pair<std::string, int>> hintRecords() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& r : analytics())
            if (r["event"] == "hint_shown") out.emplace_back(r["label"].get<std::string>(), r["stick"].get<int>());
        return out;
    }
    /// The outline of place i stands at the solution's grid point, turned like its stick, and
    /// its dots run on the straight line between the stick and that point.
    void expectOutlineOf(size_t i) {
        SCOPED_TRACE("place " + std::to_string(i));
        ASSERT_TRUE(outlineShows(i));
        const platform::SceneObject& outline = *ghost(i)->outline();
        EXPECT_EQ(outline.position().xy(), level.place(i));
        EXPECT_NEAR(outline.rotationZ(), stick(i).rotationZ(), 1e-3);
        EXPECT_EQ(outline.parent()->parent(), &solution().object()) << "goes with its level";
        const Vec2 from = stickAt(i), to = level.place(i);
        const auto dots = ghost(i)->visibleDots();
        if ((to - from).length() > 2 * HintGhost::kClearAtEnds + HintGhost::kDotSpacing) {
            EXPECT_GE(dots.size(), 2u);
        }
        for (const platform::SceneObject* dot : dots) {
            const Vec2 d = dot->position().xy() - from, span = to - from;
            EXPECT_NEAR(d.x * span.y - d.y * span.x, 0, 1e-3f * span.length()) << "on the line";
            const float along = (d.x * span.x + d.y * span.y) / span.length();
            EXPECT_GE(along, HintGhost::kClearAtEnds - 1e-3f);
            EXPECT_LE(along, span.length() - HintGhost::kClearAtEnds + 1e-3f);
        }
    }
};

class HintsInBothModes : public ::testing::TestWithParam<Mode> {};

TEST_P(HintsInBothModes, EachPressOutlinesTheNextStickInTurnAndNothingIsStored) {
    Hints w;
    w.open(levelWithSticks(2), GetParam());
    const size_t n = w.level.sticks();
    const std::string label = std::to_string(w.level.number());
    const std::string storeBefore = w.store();
    ASSERT_TRUE(w.pressable("HintButton"));

    for (size_t i = 0; i < n; ++i) {
        w.press("HintButton");
        ASSERT_EQ(w.hints().shownPlaces().size(), i + 1);
        w.expectOutlineOf(i);
        // The stick follows its path to the outline: the outline gives way to the stick.
        w.drag(i, w.level.place(i));
        EXPECT_EQ(w.stickAt(i), w.level.place(i));
        EXPECT_FALSE(w.outlineShows(i));
    }
    // Every place shown: the control greys out and a press shows and reports nothing.
    EXPECT_FALSE(w.pressable("HintButton"));
    w.press("HintButton");
    EXPECT_EQ(w.hints().shownPlaces().size(), n);

    std::vector<std::pair<std::string, int>> expected;
    for (size_t i = 0; i < n; ++i) expected.emplace_back(label, int(i) + 1);
    EXPECT_EQ(w.hintRecords(), expected);
    EXPECT_EQ(w.store(), storeBefore) << "hints write nothing";

    // A shown stick moved off its place again shows its outline again.
    w.drag(0, w.level.start(0));
    EXPECT_TRUE(w.outlineShows(0));
    w.drag(0, w.level.place(0));

    // The level plays and scores as without hints; once the bird flies they are gone.
    w.tapBird();
    EXPECT_FALSE(w.pressable("HintButton"));
    for (size_t i = 0; i < n; ++i) EXPECT_FALSE(w.outlineShows(i));
    w.script("seconds 8");
    EXPECT_TRUE(w.flow().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 3);
}

TEST_P(HintsInBothModes, SticksAlreadyInPlaceAreSkippedAndARetryStartsAfresh) {
    Hints w;
    w.open(levelWithSticks(2), GetParam());
    w.drag(0, w.level.place(0));
    w.press("HintButton");
    EXPECT_EQ(w.hints().shownPlaces(), std::vector<size_t>{1}) << "the first stick lies at its place";
    w.expectOutlineOf(1);
    // Taken off its place, the first stick's place is one to show again.
    EXPECT_EQ(w.pressable("HintButton"), w.level.sticks() > 2);
    w.drag(0, w.level.start(0));
    EXPECT_TRUE(w.pressable("HintButton"));

    // Retry from the top bar: the same level, no hints shown, and they work again.
    w.press("RestartButton");
    w.script("frames 3");
    EXPECT_EQ(w.solution().object().name(), std::to_string(w.level.number()));
    EXPECT_TRUE(w.hints().shownPlaces().empty());
    EXPECT_EQ(w.scene().findByName("Stick1Hint"), nullptr);
    w.press("HintButton");
    EXPECT_EQ(w.hints().shownPlaces(), std::vector<size_t>{0});
    w.expectOutlineOf(0);
}

INSTANTIATE_TEST_SUITE_P(Modes, HintsInBothModes, ::testing::Values(Mode::Continue, Mode::LevelMap),
                         [](const auto& info) { return info.param == Mode::Continue ? "Continue" : "LevelMap"; });

TEST(Hints, TheBirdFliesTheSameWithHintsAndUndoAsWithout) {
    const RealLevel level = levelWithSticks(2);
    auto flight = [&](bool helped) {
        Hints w;
        w.open(level, Mode::Continue);
        // The same number of frames either way: a press takes one.
        if (helped) {
            w.press("HintButton");
            w.drag(0, level.place(0));
            w.press("UndoButton");
            w.press("HintButton");
        } else {
            w.script("frames 1");
            w.drag(0, level.place(0));
            w.script("frames 2");
        }
        for (size_t i = 0; i < level.sticks(); ++i) w.drag(i, level.place(i));
        w.tapBird();
        std::vector<platform::Vec3> path;
        for (int f = 0; f < 300 && !w.flow().isLevelFinished; ++f) {
            w.frames(1);
            path.push_back(w.scene().findComponent<bird::BirdMovement>()->object().position());
        }
        EXPECT_EQ(w.score().starCount, 3) << (helped ? "helped" : "plain");
        return path;
    };
    const auto plain = flight(false);
    EXPECT_EQ(flight(true), plain) << "frame for frame, to the last bit";
    EXPECT_GT(plain.size(), 10u);
}

TEST(Hints, TheNextLevelOfTheSceneStartsWithoutTheOldLevelsHints) {
    Hints w;
    RealLevel first = levelWithSticks(1);
    w.open(first, Mode::Continue);
    w.press("HintButton");
    ASSERT_EQ(w.hints().shownPlaces().size(), 1u);
    // Won with the solution, then on to the next root of the same scene.
    for (size_t i = 0; i < first.sticks(); ++i) w.drag(i, first.place(i));
    w.tapBird();
    w.script("seconds 8");
    ASSERT_EQ(w.score().starCount, 3);
    w.press("NextButton");
    w.script("frames 2");
    ASSERT_EQ(w.solution().object().name(), std::to_string(first.number() + 1));
    EXPECT_TRUE(w.hints().shownPlaces().empty());
    EXPECT_TRUE(w.pressable("HintButton"));
}

}  // namespace
}  // namespace help_tests
