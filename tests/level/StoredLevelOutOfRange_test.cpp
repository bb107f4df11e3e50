// A stored level that names no root of the loaded theme: a "ProgressedLevel" outside it, or a
// "SelectedLevel" that is not decimal text of 1 … 15. The nearest level opens, a log line says
// which, and the store stays as it was.
#include <climits>

#include "level/LevelChoice.h"
#include "level/LevelWorld.h"

namespace level_tests {
namespace {

// The table pins root = g - 15 * (b - 1), limited to 0 … 14, with adjusted set only where the
// limit changed the result: 17 with 2 gives root 2 unadjusted, while 14 with 2 gives -1 and so
// root 0, adjusted. INT_MAX and INT_MIN must end at the last and first root.
TEST(LevelChoice, ContinueModeClampsIntoTheTheme) {
    struct Case {
        int g, b, root;
        bool adjusted;
    };
    for (Case c : {Case{0, 1, 0, false}, Case{14, 1, 14, false}, Case{15, 1, 14, true}, Case{-1, 1, 0, true},
                   Case{17, 2, 2, false}, Case{14, 2, 0, true}, Case{299, 20, 14, false}, Case{INT_MAX, 20, 14, true},
                   Case{INT_MIN, 1, 0, true}}) {
        const level::LevelChoice got = level::chooseContinueRoot(c.g, c.b);
        EXPECT_EQ(got.root, c.root) << c.g << " in theme " << c.b;
        EXPECT_EQ(got.adjusted, c.adjusted) << c.g << " in theme " << c.b;
    }
}

// The text counts from 1 and roots from 0, so "7" gives root 6. A readable number outside the
// range goes to the nearer end ("16" to 14, "-3" to 0), but unreadable text goes to root 0: "7x"
// is not taken as 7, and "99999999999", too large for a 32-bit int, does not go to 14.
TEST(LevelChoice, LevelMapModeReadsDecimalTextOfOneToFifteen) {
    struct Case {
        const char* text;
        int root;
        bool adjusted;
    };
    for (Case c : {Case{"1", 0, false}, Case{"01", 0, false}, Case{"15", 14, false}, Case{"7", 6, false},
                   Case{"0", 0, true}, Case{"16", 14, true}, Case{"-3", 0, true}, Case{"", 0, true},
                   Case{"abc", 0, true}, Case{"7x", 0, true}, Case{"99999999999", 0, true}}) {
        const level::LevelChoice got = level::chooseLevelMapRoot(c.text);
        EXPECT_EQ(got.root, c.root) << '"' << c.text << '"';
        EXPECT_EQ(got.adjusted, c.adjusted) << '"' << c.text << '"';
    }
}

struct StoreCase {
    // Ends the generated test name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* what;
    // With 0 the level comes from "ProgressedLevel", with 1 from "SelectedLevel"; the expected log
    // line names the key that was used.
    int startIndex;
    int progressedLevel;
    const char* selectedLevel;  // nullptr: absent
    const char* scene;
    // Counted across themes, 15 * (theme - 1) + root + 1: root 14 of Theme20 is "300".
    const char* root;
    const char* line;
};

class StoredLevelOutOfRange : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoredLevelOutOfRange, OpensTheNearestLevelSaysWhichAndKeepsTheStore) {
    const StoreCase& c = GetParam();
    LevelWorld w;
    w.prefs().setInt("StartIndex", c.startIndex);
    w.prefs().setInt("ProgressedLevel", c.progressedLevel);
    if (c.selectedLevel) w.prefs().setString("SelectedLevel", c.selectedLevel);
    // Taken after the set-up writes and before the scene opens, so the last check catches a key
    // that opening adds, changes or removes.
    const auto before = w.prefs().dump();
    w.open(c.scene);
    w.frames(3);
    EXPECT_EQ(w.activeLevels(), c.root);
    EXPECT_EQ(w.text("LevelNumberText"), std::string("Level ") + c.root);
    EXPECT_TRUE(w.logged(c.line)) << c.line;
    EXPECT_EQ(w.prefs().dump(), before);
}

// ProgressBeforeTheTheme works out as 3 - 15 = -12, so root 0, which is level 16 in Theme02. A
// pick counts within its theme: PickSixteen ends at root 14 of Theme20, level 300, not at level
// 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLevelOutOfRange,
    ::testing::Values(
        StoreCase{"ProgressBeyondTheTheme", 0, 15, nullptr, "Theme01", "15",
                  "ProgressedLevel \"15\" names no level of Theme01; opening Level 15 (root 14) instead and keeping "
                  "the stored value"},
        StoreCase{"ProgressBeforeTheTheme", 0, 3, nullptr, "Theme02", "16",
                  "ProgressedLevel \"3\" names no level of Theme02; opening Level 16 (root 0) instead and keeping "
                  "the stored value"},
        StoreCase{"ProgressFarOut", 0, INT_MAX, nullptr, "Theme20", "300",
                  "ProgressedLevel \"2147483647\" names no level of Theme20; opening Level 300 (root 14) instead and "
                  "keeping the stored value"},
        StoreCase{"PickNotANumber", 1, 0, "abc", "Theme02", "16",
                  "SelectedLevel \"abc\" names no level of Theme02; opening Level 16 (root 0) instead and keeping "
                  "the stored value"},
        StoreCase{"PickAbsent", 1, 0, nullptr, "Theme01", "1",
                  "SelectedLevel \"\" names no level of Theme01; opening Level 1 (root 0) instead and keeping the "
                  "stored value"},
        StoreCase{"PickZero", 1, 0, "0", "Theme01", "1",
                  "SelectedLevel \"0\" names no level of Theme01; opening Level 1 (root 0) instead and keeping the "
                  "stored value"},
        StoreCase{"PickSixteen", 1, 0, "16", "Theme20", "300",
                  "SelectedLevel \"16\" names no level of Theme20; opening Level 300 (root 14) instead and keeping "
                  "the stored value"}),
    [](const auto& info) { return std::string(info.param.what); });

// A plain TEST may share the fixture's name because the parameterized cases register under
// "Cases/StoredLevelOutOfRange", a separate suite.
TEST(StoredLevelOutOfRange, PassingTheOpenedLevelRecordsAndProgressesFromIt) {
    LevelWorld w;
    w.prefs().setInt("ProgressedLevel", 40);
    w.open("Theme01");
    ASSERT_EQ(w.activeLevels(), "15");
    w.finish(2);
    w.frames(1);
    EXPECT_EQ(w.starRecords(), "LevelStarsTheme0115=2");
    // Progress follows the opened root, 14 + 1 = 15, so the stored 40 drops to 15; as that was the
    // last level of Theme01, the next theme is stored too.
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), 15);
    EXPECT_EQ(w.prefs().getString("ProgressedTheme"), "Theme02");
}

TEST(StoredLevelOutOfRange, RetryAndNextStayInsideTheThemeAfterAnUnreadablePick) {
    LevelWorld w;
    w.prefs().setInt("StartIndex", 1);
    w.prefs().setString("SelectedLevel", "abc");
    w.open("Theme01");
    w.finish(1);
    w.frames(1);
    ASSERT_TRUE(w.press("TryAgainBtn"));
    // Checked before the next frame, so the label comes from the press itself: it must be the
    // level in play, not "abc" from the store.
    EXPECT_EQ(w.startedLabels(), std::vector<std::string>{"1"}) << "the level in play when the pick is unreadable";
    w.frames(2);
    EXPECT_EQ(w.activeLevels(), "1");
    w.finish(1);
    w.frames(1);
    ASSERT_TRUE(w.press("NextLevelBtn"));
    EXPECT_EQ(w.activeLevels(), "2");
}

}  // namespace
}  // namespace level_tests
