// The nest catches the bird: its flight ends, it settles onto the nest's seat with a hop, and
// from then on nothing it meets can end the level as a loss. A death has its own sound and
// scatters feathers.
#include <gtest/gtest.h>

#include "BirdWorld.h"

namespace bird_tests {
namespace {

constexpr float kSeatY = bird::BirdMovement::kNestSeatHeight;  // the goal of level 10 lies at (3, 0)

TEST(NestCatch, TheBirdSettlesInTheNestAndStaysThereWhateverFallsThrough) {
    // At 60 and at 144 frames per second (the hop is timed, not counted in frames).
    for (double fps : {60.0, 144.0}) {
        SCOPED_TRACE(fps);
        BirdWorld w;
        w.startLevel(10);
        const double frame = 1 / fps;
        w.script("tap Default");
        double highest = -1;
        for (double t = 0; t < 3.0; t += frame) {
            w.rt->frame(float(frame));
            if (w.bird().isCaughtInNest()) highest = std::max(highest, double(w.birdObject().position().y));
        }
        EXPECT_TRUE(w.bird().isCaughtInNest());
        EXPECT_GT(highest, kSeatY + 0.2) << "a hop for joy";
        EXPECT_NEAR(w.birdObject().position().x, 3, 1e-4);
        EXPECT_NEAR(w.birdObject().position().y, kSeatY, 1e-4);
        EXPECT_EQ(w.birdObject().localScale(), platform::Vec3(1, 1, 1)) << "back to its shape";
        EXPECT_LT(w.at("10/Rock").position().y, -1) << "the deadly rock fell through the bird and its nest";
        // Won with one candy and kept: the rock, the candy, the wall and the TNT beyond changed nothing.
        EXPECT_TRUE(w.game().isLevelFinished);
        EXPECT_EQ(w.score().starCount, 1);
        EXPECT_TRUE(w.birdDrawn());
        EXPECT_TRUE(w.at("10/Candy2").activeSelf());
        EXPECT_FALSE(w.gone("10/Explosive"));
        EXPECT_EQ(w.plays("Death"), 0);
        EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 10);
        EXPECT_EQ(w.prefs().getInt("LevelStarsTheme0110"), 1);
    }
}

TEST(NestCatch, NoContactAfterTheCatchReachesTheLevel) {
    BirdWorld w;
    w.startLevel(10);
    w.score().starCount = 2;
    w.bird().onTriggerBegin(w.at("10/Goal"));
    ASSERT_TRUE(w.bird().isCaughtInNest());
    for (const char* deadly : {"10/Rock", "10/Wall", "10/Explosive"}) w.bird().onCollisionBegin(w.at(deadly));
    w.bird().onTriggerBegin(w.at("10/Candy2"));
    w.seconds(1);
    EXPECT_EQ(w.score().starCount, 2);
    EXPECT_TRUE(w.birdDrawn());
    EXPECT_FALSE(w.gone("10/Explosive"));
    EXPECT_TRUE(w.at("10/Candy2").activeSelf());
    for (const char* s : {"Death", "StickVoice", "TNT_Explosion", "CandyWhistle"}) EXPECT_EQ(w.plays(s), 0) << s;
}

TEST(Death, HasItsOwnSoundAndABurstOfFeathersThatFlyOutAndGo) {
    BirdWorld w;
    w.startLevel(2);
    w.script("tap Default\nframes 40");  // the deadly wall stands 3.5 east: hit after about half a second
    ASSERT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.plays("Death"), 1);
    EXPECT_EQ(w.plays("StickVoice"), 0) << "a death is no bounce";
    w.frames(10);
    const platform::Vec3 bird = w.birdObject().position();
    std::vector<platform::SceneObject*> feathers;
    for (auto* f : w.named("DefaultFeathers"))
        if (f->activeInTree()) feathers.push_back(f);
    ASSERT_EQ(int(feathers.size()), bird::BirdMovement::kDeathFeathers);
    float left = 0, right = 0, up = 0, down = 0;
    for (auto* f : feathers) {
        const platform::Vec3 d = f->position() - bird;
        left = std::min(left, d.x), right = std::max(right, d.x), down = std::min(down, d.y), up = std::max(up, d.y);
    }
    EXPECT_LT(left, -0.3f);
    EXPECT_GT(right, 0.3f);
    EXPECT_LT(down, -0.3f);
    EXPECT_GT(up, 0.3f) << "scattered all round the bird";
    w.seconds(1);
    int left_over = 0;
    for (auto* f : w.named("DefaultFeathers")) left_over += f->isDestroyPending() || !f->activeInTree() ? 0 : 1;
    EXPECT_EQ(left_over, 0);
}

}  // namespace
}  // namespace bird_tests
