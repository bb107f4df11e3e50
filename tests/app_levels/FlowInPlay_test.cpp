// The level flow on the real game's scenes, in process: the theme opening after a first level
// won within its three seconds, and the top bar's Retry pressed during play.
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"
#include "progress/Numbering.h"
#include "support/GameWorld.h"

namespace {

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

TEST(ThemeOpening, IsHiddenWhenNextOpensTheSecondLevelAfterAQuickFirstOne) {
    levels::ThemeDesc d;
    std::string err;
    ASSERT_TRUE(levels::readTheme(assets() + "/levels/Theme01.json", d, err)) << err;
    levels::LevelRunner runner(assets());
    // Play from the menu in continue mode: level 1 with its opening, won with its solution.
    levels::RunResult won = runner.play(levels::Route::Play, 1, 0, levels::solutionPlan(d.levels[0]));
    ASSERT_TRUE(won.wonThreeStars()) << won.error;
    ASSERT_LT(won.endTime, 3.0f) << "won while the opening still shows";
    platform::Runtime& rt = runner.runtime();
    platform::SceneObject* opening = rt.scene().findByName("ThemeOpening");
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->activeSelf());
    auto* score = rt.scene().findComponent<level::Score>();
    ASSERT_TRUE(platform::ui().press(*score->nextLevelBtn.get()));
    for (int i = 0; i < 300; ++i) {
        rt.frame(1.0f / 60);
        ASSERT_FALSE(opening->activeSelf()) << "frame " << i << " of level 2";
    }
}

TEST(FirstFrame, ADragStartedInTheFrameAfterTheSceneLoadMovesTheStick) {
    // Level 1's stick goes from (-3, 2) to its solution place (-3, -3); the press comes in the
    // very first frame of the scene, as a touch made while the scene loaded does.
    for (const char* how : {"", "touch "}) {
        SCOPED_TRACE(how);
        testing_support::GameWorld w("../../assets");
        w.script("prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nprefs int isFirstBuild 1\n"
                 "scene Theme01\n" + std::string(how) + "drag -3 2 -3 -3\nframes 2");
        platform::SceneObject* stick = w.runner->find("Stick1");
        ASSERT_NE(stick, nullptr);
        EXPECT_FLOAT_EQ(stick->position().x, -3);
        EXPECT_FLOAT_EQ(stick->position().y, -3);
    }
}

struct RestartCase {
    const char* what;
    int progressed;   // the level in play, continue mode
    int candies;      // collected before the restart
};

class TopBarRetry : public ::testing::TestWithParam<RestartCase> {};

TEST_P(TopBarRetry, DuringPlayReopensTheLevelAsAfterALossWithoutWritingProgress) {
    const RestartCase& c = GetParam();
    testing_support::GameWorld w("../../assets");
    w.script("prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nprefs int isFirstBuild 1\n"
             "prefs int ProgressedLevel " + std::to_string(c.progressed) + "\nprefs text ProgressedTheme Theme01\n"
             "scene Theme01\nframes 2");
    w.scene().findComponent<level::Score>()->starCount = c.candies;
    platform::SceneObject* restart = w.runner->find("RestartButton");
    ASSERT_NE(restart, nullptr) << "the top bar's Retry";
    ASSERT_TRUE(platform::ui().press(*restart));
    w.frames(2);
    auto& prefs = w.rt->prefs();
    EXPECT_EQ(prefs.getInt("ProgressedLevel"), c.progressed);
    EXPECT_EQ(prefs.getString("ProgressedTheme"), "Theme01") << "no theme is passed by a restart";
    EXPECT_EQ(prefs.getInt("isRestarted"), 1);
    const auto& records = w.rt->analytics().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().value("event", ""), "level_started");
    EXPECT_EQ(records.back().value("label", ""), std::to_string(c.progressed));
    auto* gm = w.scene().findComponent<level::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->currentLevelIndexDefault, c.progressed) << "the same level opens again";
    EXPECT_FALSE(gm->isLevelFinished);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopBarRetry,
                         ::testing::Values(RestartCase{"MidThemeWithACandy", 4, 1}, RestartCase{"LastOfTheThemeWithTwo", 14, 2},
                                           RestartCase{"NothingCollected", 7, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
