// The level result: the end screen's star images and controls, the coins paid once, the best
// stars per level, the finished-level report.
#include "level/LevelWorld.h"
#include "platform/ui/Button.h"

namespace level_tests {
namespace {

struct ResultCase {
    int stars;
    // One digit for each image in order: "110" means that the first two stars show and the third
    // does not.
    const char* images;  // active flags of Star1..Star3
    int coins;
    bool nextOffered;    // next-level control shown and pressable
};

class Result : public ::testing::TestWithParam<ResultCase> {};

TEST_P(Result, ShowsTheStarsAndPaysTheCoinsOnceOverManyFinishedFrames) {
    const ResultCase& c = GetParam();
    LevelWorld w;
    // Starting from 100 tells adding from overwriting: two stars must give 125, not 25.
    w.prefs().setInt("OwnedCoins", 100);
    w.prefs().setInt("ProgressedLevel", 4);
    w.open("Theme01");
    w.frames(5);
    EXPECT_FALSE(w.shown("EndLevelScreen")) << "nothing shows while the level is in play";
    EXPECT_TRUE(w.analytics().empty());

    w.finish(c.stars);
    // The result runs on all thirty frames. Coins must be added on the first only, while the
    // report is repeated on each.
    w.frames(30);
    EXPECT_TRUE(w.shown("EndLevelScreen"));
    std::string images;
    for (const char* star : {"Star1", "Star2", "Star3"}) images += w.shown(star) ? '1' : '0';
    EXPECT_EQ(images, c.images);
    EXPECT_EQ(w.score().coinCount, c.coins);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 100 + c.coins);
    EXPECT_EQ(w.text("LevelCoinText"), progress::toText(c.coins));
    EXPECT_EQ(w.text("OwnedCoinText"), progress::toText(100 + c.coins));
    EXPECT_TRUE(w.shown("TryAgainBtn"));
    EXPECT_EQ(w.shown("NextLevelBtn"), c.nextOffered);
    EXPECT_EQ(w.at("NextLevelBtn").getComponent<platform::Button>()->interactable, c.nextOffered);
    // Reported on every finished frame: one record counting 30 reports.
    ASSERT_EQ(w.analytics().size(), 1u);
    // Equal reports are merged into one record with a count, so 30 proves that every finished
    // frame reported, and that the five frames in play did not.
    EXPECT_EQ(w.analytics()[0], (nlohmann::json{{"event", "level_finished"}, {"score", c.stars}, {"count", 30}}));
}

INSTANTIATE_TEST_SUITE_P(StarCounts, Result,
                         ::testing::Values(ResultCase{0, "000", 0, false}, ResultCase{1, "100", 10, true},
                                           ResultCase{2, "110", 25, true}, ResultCase{3, "111", 50, true}),
                         [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

TEST(Result, ACountBeyondThreeChangesNoImageAndPaysNothing) {
    LevelWorld w;
    w.open("Theme01");
    w.finish(2);
    w.frames(1);
    // The count changes after a result for two stars has been shown and paid. The images and the
    // 25 coins of that result must stand.
    w.score().starCount = 5;
    w.frames(3);
    EXPECT_TRUE(w.shown("Star1"));
    EXPECT_TRUE(w.shown("Star2"));
    EXPECT_FALSE(w.shown("Star3"));
    EXPECT_EQ(w.score().coinCount, 25);
}

TEST(Result, ABirdStoppedAfterTwoCandiesLosesAndOnlyRetryIsOffered) {
    LevelWorld w;
    // A best of 2 is stored beforehand, so the last check can show that the loss did not lower it.
    w.prefs().setInt("LevelStarsTheme011", 2);
    w.open("Theme01");
    w.score().starCount = 2;
    // A frame with two candies but no finished level must pay and record nothing; the zero coins
    // checked below depend on it.
    w.frames(1);
    w.finish(0);  // a deadly block sets the count to 0
    w.frames(3);
    EXPECT_FALSE(w.shown("Star1"));
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 0);
    EXPECT_TRUE(w.shown("TryAgainBtn"));
    EXPECT_FALSE(w.shown("NextLevelBtn")) << "its active state is left as the scene has it";
    // The press is refused, so a lost level cannot be skipped this way.
    EXPECT_FALSE(w.press("NextLevelBtn"));
    EXPECT_EQ(w.prefs().getInt("LevelStarsTheme011"), 2);
}

// Moving on has to allow payment again, or the second pass would add nothing: 25 for two stars,
// then 50 for three, makes 75.
TEST(Result, CoinsArePaidAgainForTheNextLevelOfTheScene) {
    LevelWorld w;
    w.open("Theme01");
    w.finish(2);
    w.frames(5);
    ASSERT_TRUE(w.press("NextLevelBtn"));
    w.frames(5);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 25) << "nothing more while the next level is in play";
    w.finish(3);
    w.frames(5);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 75);
    // The level label shows this level's coins alone, while the owned label shows the sum of both.
    EXPECT_EQ(w.text("LevelCoinText"), "50");
    EXPECT_EQ(w.text("OwnedCoinText"), "75");
    // Each level has its own record, so the three stars of the second leave the first at 2.
    EXPECT_EQ(w.starRecords(), "LevelStarsTheme011=2 LevelStarsTheme012=3");
}

// --- best stars -------------------------------------------------------------------------------------

struct BestCase {
    int stored;  // -1: absent
    int stars;
    int best;
};

class BestStars : public ::testing::TestWithParam<BestCase> {};

// A result replaces the stored count only when it is higher: 1 then 2 gives 2, but 3 then 1 stays
// 3. The key ends in 5 because progress 4 is the fifth level of Theme01.
TEST_P(BestStars, OnlyGrow) {
    const BestCase& c = GetParam();
    LevelWorld w;
    if (c.stored >= 0) w.prefs().setInt("LevelStarsTheme015", c.stored);
    w.prefs().setInt("ProgressedLevel", 4);
    w.open("Theme01");
    w.finish(c.stars);
    w.frames(2);
    // Even a first loss writes the key, with 0, so a played level differs from one that has no
    // record.
    EXPECT_TRUE(w.prefs().hasKey("LevelStarsTheme015"));
    EXPECT_EQ(w.prefs().getInt("LevelStarsTheme015", -1), c.best);
}

INSTANTIATE_TEST_SUITE_P(Cases, BestStars,
                         ::testing::Values(BestCase{3, 1, 3}, BestCase{1, 2, 2}, BestCase{2, 2, 2},
                                           BestCase{-1, 0, 0}, BestCase{2, 0, 2}));

struct KeyCase {
    const char* what;
    int startIndex;
    int progressedLevel;
    const char* selectedLevel;
    const char* scene;
    const char* key;
};

class StarKey : public ::testing::TestWithParam<KeyCase> {};

// The key joins the scene name and the level's number within that theme, counted from one and not
// padded: progress 17 is index 2 of Theme02, which gives "LevelStarsTheme023". The key of the
// other mode holds a different level, "9" or 0, so reading the wrong one changes the name.
TEST_P(StarKey, NamesTheSameLevelInBothModes) {
    const KeyCase& c = GetParam();
    LevelWorld w;
    w.prefs().setInt("StartIndex", c.startIndex);
    w.prefs().setInt("ProgressedLevel", c.progressedLevel);
    w.prefs().setString("SelectedLevel", c.selectedLevel);
    w.open(c.scene);
    w.finish(1);
    w.frames(1);
    // All star keys are listed, so a second record written under another name would fail here too.
    EXPECT_EQ(w.starRecords(), std::string(c.key) + "=1");
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, StarKey,
    ::testing::Values(KeyCase{"ContinueTheme01Fifth", 0, 4, "9", "Theme01", "LevelStarsTheme015"},
                      KeyCase{"PickTheme01Fifth", 1, 0, "5", "Theme01", "LevelStarsTheme015"},
                      KeyCase{"ContinueTheme02Third", 0, 17, "9", "Theme02", "LevelStarsTheme023"},
                      KeyCase{"PickTheme02Third", 1, 0, "3", "Theme02", "LevelStarsTheme023"},
                      KeyCase{"ContinueTheme01Eleventh", 0, 10, "9", "Theme01", "LevelStarsTheme0111"},
                      KeyCase{"PickTheme20Last", 1, 0, "15", "Theme20", "LevelStarsTheme2015"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace level_tests
