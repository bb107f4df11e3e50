// Explosives: blown up by the bird, cleared by the key, and blasting unbreakable blocks once
// the key is taken.
#include <gtest/gtest.h>

#include "bird/BirdWorld.h"
#include "board/TNTCollision.h"

namespace board_break_tests {
namespace {

using bird_tests::BirdWorld;
using platform::SceneObject;

// Calls the explosive's contact handlers and the bird's key trigger directly, so no flight or
// physics contact has to be staged. Outcomes are read from pending destruction, from the explosion
// effects in the scene and from what remains after a frame. The bird links the cases: it sets off
// a TNT by touch, and it carries the armed flag that decides whether a continuing contact blasts a
// block.
board::TNTCollision& fuse(SceneObject& tnt) { return *tnt.getComponent<board::TNTCollision>(); }

TEST(TNT, TheBirdFlyingInBlowsItUpForHalfASecondAndItIsGoneFromTheNextFrame) {
    BirdWorld w;
    w.startLevel(3);
    SceneObject& tnt = w.at("3/TNT");
    fuse(tnt).onCollisionBegin(w.birdObject());
    EXPECT_TRUE(tnt.isDestroyPending());
    ASSERT_EQ(w.named("TNT_Explosion").size(), 1u);
    SceneObject* blast = w.named("TNT_Explosion")[0];
    EXPECT_EQ(blast->position(), platform::Vec3(3, 0, 0));
    // Destruction is only pending until a frame runs; the lookup by name comes up empty after it.
    w.frames(1);
    EXPECT_TRUE(w.named("TNT").empty());
    w.seconds(0.55);
    EXPECT_FALSE(blast->activeSelf());
}

TEST(TNT, OnlyTheBirdSetsItOff) {
    BirdWorld w;
    w.startLevel(3);
    SceneObject& tnt = w.at("3/TNT");
    SceneObject& stone = w.scene().createObject("Stone", &w.at("3"));
    stone.setTag("Unbreakable");
    fuse(tnt).onCollisionBegin(stone);
    w.frames(1);
    EXPECT_FALSE(tnt.isDestroyPending());
    EXPECT_TRUE(w.named("TNT_Explosion").empty());
}

TEST(TNT, TakingTheKeyDestroysEveryTNTInTheSameFrameWithNoEffect) {
    BirdWorld w;
    w.startLevel(4);
    // Confirms that the three paths resolve first, so their absence after the key means something.
    for (const char* tnt : {"4/TNT1", "4/TNT2", "4/TNT3"}) ASSERT_FALSE(w.gone(tnt)) << tnt;
    w.bird().onTriggerBegin(w.at("4/Key"));
    w.frames(1);
    for (const char* tnt : {"4/TNT1", "4/TNT2", "4/TNT3"}) EXPECT_TRUE(w.gone(tnt)) << tnt;
    EXPECT_TRUE(w.named("TNT_Explosion").empty());
}

TEST(TNT, AnArmedTNTBlastsTheUnbreakableBlocksItTouchesButNotColouredOnes) {
    struct Row {
        const char* tag;
        bool armed;
        bool blasted;
    };
    for (const Row r : {Row{"Unbreakable", true, true}, Row{"Unbreakable", false, false},
                        Row{"RedUnbreakable", true, false}, Row{"GreenUnbreakable", true, false},
                        Row{"Breakable", true, false}}) {
        // A fresh world for each row keeps effects and the armed flag from carrying over into the
        // next count.
        BirdWorld w;
        w.startLevel(4);
        SceneObject& tnt = w.at("4/TNT2");
        SceneObject& block = w.scene().createObject("Block", &w.at("4"));
        block.setTag(r.tag);
        w.bird().isTNTActivated = r.armed;
        fuse(tnt).onCollisionContinue(block);
        // The second report comes while the block is already pending destruction and still adds an
        // effect, hence two for a blasted row and zero otherwise.
        fuse(tnt).onCollisionContinue(block);
        EXPECT_EQ(block.isDestroyPending(), r.blasted) << r.tag << " armed " << r.armed;
        EXPECT_EQ(w.named("TNT_Explosion").size(), r.blasted ? 2u : 0u) << "one effect per report";
        EXPECT_FALSE(tnt.isDestroyPending()) << "the continuing contact leaves the TNT itself";
    }
}

TEST(TNT, WithNoBirdInTheSceneNothingIsArmed) {
    BirdWorld w;
    // Set before the level starts, since the stored selection decides which bird the scene gets;
    // this name leaves it without one.
    w.prefs().setString(progress::keys::SelectedBird, "Nobody");
    w.startLevel(4);
    w.frames(3);
    EXPECT_FALSE(w.at("4/TNT1").isDestroyPending());
}

}  // namespace
}  // namespace board_break_tests
