// Whole levels played through scripts, as a player would: from the menu on an empty store, tap
// the bird, and watch the level end.
#include <gtest/gtest.h>

#include <string>

#include "BirdWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Device.h"

namespace bird_tests {
namespace {

// Goes through the MainMenu scene instead of calling startLevel as the other tests here do, and
// clears the prefs first, so the totals checked at the end come from this one run.
TEST(EndToEnd, FromAnEmptyStoreATapCollectsThreeCandiesAndReachesTheGoal) {
    BirdWorld w;
    w.script(R"(prefs clear
scene MainMenu
frames 1
scene Theme01
frames 1
tap Default
seconds 1.5)");
    // A collected candy is switched off, not removed, so its path still resolves here; TNT is
    // checked with gone() instead.
    for (const char* candy : {"1/Candy1", "1/Candy2", "1/Candy3"}) EXPECT_FALSE(w.at(candy).activeSelf()) << candy;
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 3);
    EXPECT_EQ(w.plays("CandyWhistle"), 3);
    EXPECT_EQ(w.plays("RewardVoice"), 1);
    // Three candies but one vibration: it is not given once per candy.
    EXPECT_EQ(w.rt->device().vibrationCount(), 1);
    // The level result took over: the end screen, three stars, 50 coins, progress moved on.
    EXPECT_TRUE(w.at("Canvas/EndLevelScreen").activeSelf());
    for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"}) EXPECT_TRUE(w.at(star).activeSelf()) << star;
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 50);
    // The key is the theme name followed by the level number: Theme01 and level 1 give Theme011,
    // level 10 would give Theme0110.
    EXPECT_EQ(w.prefs().getInt("LevelStarsTheme011"), 3);
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), 1);
    // The nest caught the bird: it rests on the nest's seat.
    EXPECT_TRUE(w.bird().isCaughtInNest());
    // The bird counts as caught while it is still hopping, so these two checks also need the 1.5
    // seconds to outlast the flight and the hop.
    EXPECT_NEAR(w.birdObject().position().x, 6, 1e-4);
    EXPECT_NEAR(w.birdObject().position().y, bird::BirdMovement::kNestSeatHeight, 1e-4);
    EXPECT_TRUE(w.birdDrawn());
}

TEST(EndToEnd, ADeadlyBlockEndsTheLevelWithNoStarsAndTheCandyBeyondItStays) {
    BirdWorld w;
    w.startLevel(2);
    w.script("tap Default\nseconds 2");
    EXPECT_FALSE(w.at("2/Candy1").activeSelf());
    EXPECT_TRUE(w.at("2/Candy2").activeSelf());
    EXPECT_TRUE(w.game().isLevelFinished);
    // Candy1 was collected on the way, yet the count ends at 0: a loss forfeits the stars already
    // earned.
    EXPECT_EQ(w.score().starCount, 0);
    EXPECT_FALSE(w.birdDrawn());
    EXPECT_TRUE(w.body().isFrozen());
    EXPECT_EQ(w.plays("Death"), 1);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 0);
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), 1) << "a lost level writes no progress";
    EXPECT_TRUE(w.at("Canvas/EndLevelScreen/TryAgainBtn").activeSelf());
}

TEST(EndToEnd, TNTEndsTheLevelAndBlowsUp) {
    BirdWorld w;
    w.startLevel(3);
    // Checked before the tap, so that the later check proves the TNT went during play.
    ASSERT_FALSE(w.gone("3/TNT"));
    w.script("tap Default\nseconds 1");
    EXPECT_TRUE(w.gone("3/TNT"));
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 0);
    EXPECT_FALSE(w.birdDrawn());
    EXPECT_FALSE(w.birdObject().getComponent<platform::CircleCollider2D>()->isTrigger);
    EXPECT_EQ(w.plays("TNT_Explosion"), 1);
    // ASSERT rather than EXPECT, because the next line indexes the first element and must not run
    // on an empty list.
    ASSERT_EQ(w.named("TNT_Explosion").size(), 1u);
    EXPECT_EQ(w.named("TNT_Explosion")[0]->position(), platform::Vec3(3, 0, 0));
}

TEST(EndToEnd, TheKeyClearsEveryTNTAndTheGoalIsReached) {
    BirdWorld w;
    w.startLevel(4);
    for (const char* tnt : {"4/TNT1", "4/TNT2", "4/TNT3", "4/Key"}) ASSERT_FALSE(w.gone(tnt)) << tnt;
    // Launches by touch, where the other levels use a plain tap.
    w.script("touch tap Default\nseconds 1.5");
    for (const char* tnt : {"4/TNT1", "4/TNT2", "4/TNT3", "4/Key"}) EXPECT_TRUE(w.gone(tnt)) << tnt;
    EXPECT_EQ(w.named("TNT_Explosion").size(), 0u) << "the key's removal shows no effect";
    // Three TNTs go but the sound plays once, so it belongs to the key's clearing and not to each
    // block.
    EXPECT_EQ(w.plays("TNT_Explosion"), 1);
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 0);  // reached with no candy: a level without stars
    EXPECT_TRUE(w.birdDrawn());
}

TEST(EndToEnd, AnIceBlockBreaksAndTheBirdGetsDizzy) {
    BirdWorld w;
    w.startLevel(8);
    // Half a second is enough to reach the ice at x = 2, and short enough that the level is still
    // running at the last check.
    w.script("tap Default\nseconds 0.5");
    EXPECT_FALSE(w.at("8/IceBlock").activeSelf());
    EXPECT_EQ(w.plays("IceBreak"), 1);
    ASSERT_EQ(w.named("IceAnimation").size(), 1u);
    EXPECT_EQ(w.named("IceAnimation")[0]->position(), platform::Vec3(2, 0, 0));
    EXPECT_EQ(w.named("GiddyAnimation").size(), 1u);
    EXPECT_FALSE(w.game().isLevelFinished);
}

}  // namespace
}  // namespace bird_tests
