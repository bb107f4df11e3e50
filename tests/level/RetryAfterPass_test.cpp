// Retrying a passed level in continue mode. The pass has already moved progress on (to the
// next theme after a theme's last level), and the level result keeps repeating until the scene
// reloads. The retry must reopen the same level, record stars for that level only, and leave
// "ProgressedTheme" and "ProgressedLevel" naming the same theme, so that a later continue from
// the menu opens a level that exists.
#include "level/LevelWorld.h"

namespace level_tests {
namespace {

struct RetryCase {
    const char* what;
    const char* scene;
    int level;  // global level index g in play
    const char* root;
    const char* starKey;
    const char* neighbourKey;  // the star record of the level before, seeded and left alone
};

class RetryAfterPass : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryAfterPass, ReopensTheSameLevelAndKeepsProgressInItsTheme) {
    const RetryCase& c = GetParam();
    LevelWorld w;
    w.prefs().setInt(c.neighbourKey, 1);
    w.script(std::string("prefs int ProgressedLevel ") + std::to_string(c.level) + "\nscene " + c.scene +
             "\nframes 1");
    ASSERT_EQ(w.activeLevels(), c.root);
    w.finish(2);
    w.script("frames 3\npress TryAgainBtn\n"
             "frames 1\n"   // the level result runs once more, then the scene reloads
             "frames 1");  // the reloaded scene's creation steps
    EXPECT_EQ(w.rt->activeSceneName(), c.scene);
    EXPECT_EQ(w.activeLevels(), c.root);
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), c.level);
    EXPECT_EQ(w.prefs().getString("ProgressedTheme"), c.scene);
    EXPECT_EQ(w.starRecords(), std::string(c.neighbourKey) + "=1 " + c.starKey + "=2");
    EXPECT_EQ(w.startedLabels(), std::vector<std::string>{std::to_string(c.level - 1)})
        << "the label a passed continue-mode retry reports";
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 25) << "paid once for the pass";

    // Passing the retried level again moves progress on as the first pass did.
    w.finish(3);
    w.frames(2);
    EXPECT_EQ(w.starRecords(), std::string(c.neighbourKey) + "=1 " + c.starKey + "=3");
    const int after = c.level == 299 ? 299 : c.level + 1;
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), after);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RetryAfterPass,
    ::testing::Values(RetryCase{"WithinATheme", "Theme01", 4, "5", "LevelStarsTheme015", "LevelStarsTheme014"},
                      RetryCase{"FirstOfATheme", "Theme02", 15, "16", "LevelStarsTheme021", "LevelStarsTheme020"},
                      RetryCase{"LastOfATheme", "Theme01", 14, "15", "LevelStarsTheme0115", "LevelStarsTheme0114"},
                      RetryCase{"LastOfTheGame", "Theme20", 299, "300", "LevelStarsTheme2015", "LevelStarsTheme2014"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RetryAfterPass, ALaterContinueFromTheMenuOpensTheRetriedLevel) {
    LevelWorld w;
    w.script("prefs int ProgressedLevel 14\nscene Theme01\nframes 1");
    w.finish(1);
    w.script("frames 2\npress TryAgainBtn\nframes 2\npress BackBtn\nframes 1");
    ASSERT_EQ(w.rt->activeSceneName(), "MainMenu");
    // Continue loads the theme that "ProgressedTheme" names.
    const std::string theme = w.prefs().getString("ProgressedTheme", "Theme01");
    w.script("prefs int StartIndex 0\nscene " + theme + "\nframes 1");
    EXPECT_EQ(w.rt->activeSceneName(), "Theme01");
    EXPECT_EQ(w.activeLevels(), "15");
    for (const std::string& line : w.rt->log().lines())
        EXPECT_EQ(line.find("names no level"), std::string::npos) << line;
}

}  // namespace
}  // namespace level_tests
