// The whole-theme route: fifteen levels in one scene, each won with its solution and the next
// opened with Next, catches a level that leaves the board broken for the levels after it.
#include <gtest/gtest.h>

#include "levels/LevelRunner.h"
#include "levels/ThemeRoute.h"
#include "levels/ThemeScene.h"
#include "progress/Numbering.h"
#include "level_ends/LevelEndsWorld.h"

namespace {

using level_ends::assets;
using level_ends::theme;

// Theme 13's ninth level cuts down an axe that falls to the floor. With spikes that have a
// child, as the board was once built, the axe breaks them open and the tenth level, opened by
// Next, meets a board without a floor.
TEST(ThemeRoute, CatchesALevelThatLeavesABrokenFloorBehind) {
    const levels::ThemeDesc d = theme(13);
    nlohmann::ordered_json doc = levels::buildThemeScene(d, {});
    nlohmann::ordered_json* spikes = level_ends::spikes(doc);
    ASSERT_NE(spikes, nullptr);
    (*spikes)["children"] = nlohmann::ordered_json::array({{{"name", "Spike"}}});
    levels::LevelRunner runner(assets());
    const levels::ThemeRouteResult broken = levels::playThemeRoute(runner, doc, 13, d);
    EXPECT_EQ(broken.failedRoot, 9) << broken.why;
    EXPECT_NE(broken.why.find("after levels 1-9"), std::string::npos) << broken.why;
    EXPECT_NE(broken.why.find("Spikes is gone"), std::string::npos) << broken.why;

    const levels::ThemeRouteResult whole = levels::playThemeRoute(runner, levels::buildThemeScene(d, {}), 13, d);
    EXPECT_TRUE(whole.passed()) << whole.why;
}

TEST(ThemeRoute, EveryThemeOfTheGamePlaysThroughInOneScene) {
    levels::LevelRunner runner(assets());
#ifdef PERCH_SANITIZED
    const std::vector<int> themes = {13, 18};  // two of the axe themes
#else
    std::vector<int> themes;
    for (int t = 1; t <= progress::kThemeCount; ++t) themes.push_back(t);
#endif
    for (int t : themes) {
        const levels::ThemeRouteResult route = levels::playThemeRoute(runner, t, theme(t));
        EXPECT_TRUE(route.passed()) << progress::themeSceneName(t) << ": " << route.why;
    }
}

TEST(ThemeRoute, ResultsCrossTheWorkersLineIntact) {
    const levels::ThemeRouteResult r{4, "level 5 after levels 1-4 in the same scene:\tthe board's BoardFrame/Spikes is gone"};
    const levels::ThemeRouteResult back = levels::ThemeRouteResult::decode(r.encode());
    EXPECT_EQ(back.failedRoot, 4);
    EXPECT_EQ(back.why, "level 5 after levels 1-4 in the same scene: the board's BoardFrame/Spikes is gone");
    EXPECT_TRUE(levels::ThemeRouteResult::decode(levels::ThemeRouteResult{}.encode()).passed());
    EXPECT_FALSE(levels::ThemeRouteResult::decode("").passed()) << "a worker that said nothing did not pass";
}

}  // namespace
