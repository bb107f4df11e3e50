// The shipped levels as content: three candies in every level, counting those hidden inside
// pieces; every stick of a stored solution really moves to its place when a player drags it
// (bent sticks are pressed on their outline, not at their origin, which lies outside it).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/levels/LevelDesc.h"
#include "app/levels/LevelRunner.h"
#include "app/levels/ThemeScene.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "progress/Numbering.h"

namespace {

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

levels::ThemeDesc theme(int t) {
    levels::ThemeDesc d;
    std::string err;
    EXPECT_TRUE(levels::readTheme(assets() + "/levels/" + progress::themeSceneName(t) + ".json", d, err)) << err;
    return d;
}

int countTagged(const nlohmann::ordered_json& o, const std::string& tag) {
    int n = o.value("tag", "") == tag;
    if (o.contains("children"))
        for (const auto& c : o["children"]) n += countTagged(c, tag);
    return n;
}

TEST(Content, EveryLevelHoldsExactlyThreeCandiesCountingThoseInsidePieces) {
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        levels::ThemeDesc d = theme(t);
        for (size_t r = 0; r < d.levels.size(); ++r) {
            const auto root = levels::buildLevelRoot(d.levels[r], progress::globalIndex(int(r), t) + 1);
            EXPECT_EQ(countTagged(root, "Candy"), 3) << progress::themeSceneName(t) << " level " << r + 1;
        }
    }
}

TEST(Content, AHangingBlockHoldsRubbleUnlessTheLevelPutsACandyInIt) {
    levels::LevelDesc l;
    levels::PieceDesc rope;
    rope.type = "rope";
    rope.links = 3;
    rope.weight = "Block";
    l.pieces = {rope};
    EXPECT_EQ(countTagged(levels::buildLevelRoot(l, 1), "Candy"), 0);
    l.pieces[0].inside = "candy";
    EXPECT_EQ(countTagged(levels::buildLevelRoot(l, 1), "Candy"), 1);
}

TEST(Content, EveryStickOfEveryStoredSolutionReachesItsPlace) {
    // The themes with bent sticks; the play stops at the tap.
    levels::LevelRunner runner(assets());
    int bent = 0;
    for (int t = 11; t <= progress::kThemeCount; ++t) {
        levels::ThemeDesc d = theme(t);
        for (size_t r = 0; r < d.levels.size(); ++r) {
            const levels::LevelDesc& L = d.levels[r];
            levels::Plan p = levels::solutionPlan(L);
            p.maxFrames = p.tapFrame + 2;  // stop at the tap
            levels::RunResult res = runner.play(levels::Route::LevelMap, t, int(r), p);
            ASSERT_TRUE(res.error.empty()) << res.error;
            ASSERT_EQ(res.sticksAtTap.size(), L.sticks.size()) << progress::themeSceneName(t) << " level " << r + 1;
            for (size_t s = 0; s < L.sticks.size(); ++s) {
                EXPECT_EQ(res.sticksAtTap[s], L.solution[s]) << progress::themeSceneName(t) << " level " << r + 1 << " stick " << s + 1;
                bent += L.sticks[s].kind == "Bump";
            }
        }
    }
    EXPECT_GT(bent, 10) << "the themes tried hold bent sticks";
}

}  // namespace
