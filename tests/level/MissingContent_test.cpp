// A scene with little for the flow to find (a short level list with an empty reference, no
// labels, no opening display, no end-screen layout, no sound table): each step that needs a
// missing object is skipped and the rest still runs.
#include "level/LevelWorld.h"

namespace level_tests {
namespace {

void loadSparse(LevelWorld& w) {
    std::string err;
    ASSERT_TRUE(w.rt->loadSceneFile(std::string(PERCH_FIXTURES_DIR) + "/level/scenes/Sparse.json", err)) << err;
    w.frames(1);
}

TEST(MissingContent, ContinueModeOutsideTheBuildOrderStillCountsTheResult) {
    LevelWorld w;
    w.prefs().setInt("ProgressedLevel", 0);
    loadSparse(w);
    // Not in the build order: no theme holds the stored level, so the nearest root (14) is chosen,
    // and the list has none there.
    EXPECT_EQ(w.activeLevels(), "");
    EXPECT_TRUE(w.logged("of 14"));
    w.finish(2);
    w.frames(3);
    EXPECT_EQ(w.score().coinCount, 25);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 25);
    w.gm().openNextLevel();
    w.gm().tryAgain();
    w.frames(2);
    EXPECT_EQ(w.rt->activeSceneName(), "Sparse") << "a scene outside the build order cannot be reloaded by name";
}

TEST(MissingContent, LevelMapModeSkipsRootsTheListDoesNotHold) {
    LevelWorld w;
    w.prefs().setInt("StartIndex", 1);
    w.prefs().setString("SelectedLevel", "1");
    loadSparse(w);
    EXPECT_EQ(w.activeLevels(), "A");
    w.gm().openNextLevel();  // to the empty reference
    EXPECT_EQ(w.activeLevels(), "");
    w.gm().openNextLevel();  // beyond the list
    w.gm().openNextLevel();
    EXPECT_EQ(w.gm().currentLevelIndexLevels, 3);
    w.frames(1);
}

}  // namespace
}  // namespace level_tests
