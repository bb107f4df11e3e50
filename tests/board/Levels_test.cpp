// Whole levels with the board pieces, played through scripts as a player would: drag a stick,
// tap the bird, watch the level end. Theme01 of tests/fixtures/board holds six small levels
// (see the comments in the scene file); the fixture bird flies straight, without gravity.
#include <gtest/gtest.h>

#include <string>

#include "board/StickMovement.h"
#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Sprite.h"
#include "platform/store/Preferences.h"
#include "presentation/AudioManager.h"
#include "progress/Keys.h"
#include "support/GameWorld.h"

namespace board_tests {
namespace {

using platform::Vec3;

// Opens one level of the board scene and gives the tests short access to its objects, score and
// sounds. Call open() before the other helpers, since they look things up in the loaded scene.
struct LevelPlay : testing_support::GameWorld {
    LevelPlay() : GameWorld("board") {}

    /// Opens level n of "Theme01" in continue mode (the main menu first, for the chosen bird).
    void open(int n) {
        // The stored progress is one less than the level to open: open(3) stores 2. It is written
        // after "prefs clear", which would wipe it, and before Theme01 is loaded, which reads it.
        script("prefs clear\nscene MainMenu\nframes 1\nprefs int ProgressedLevel " + std::to_string(n - 1) +
               "\nscene Theme01\nframes 2");
    }
    // A missing path is recorded as a failure but does not stop the test. The caller still gets a
    // valid reference, to a new empty object, so the checks after it can run.
    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = runner->find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : scene().createObject("missing " + path);
    }
    // True for an object that is only marked for destruction, and also for a path that leads to
    // nothing. A misspelled path therefore counts as gone.
    bool gone(const std::string& path) {
        platform::SceneObject* o = runner->find(path);
        return o == nullptr || o->isDestroyPending();
    }
    // Dereferenced without a check, so the loaded scene must hold a GameManager; score() relies on
    // its component in the same way.
    level::GameManager& game() { return *scene().findComponent<level::GameManager>(); }
    level::Score& score() { return *scene().findComponent<level::Score>(); }
    // Returns -1 when there is no sound table, no such entry or no source, which keeps "cannot
    // play" apart from 0, "has not played".
    int plays(const std::string& sound) {
        auto* table = scene().findComponent<presentation::AudioManager>();
        presentation::Sound* s = table ? table->entry(sound) : nullptr;
        return s && s->source ? s->source->playCount() : -1;
    }
    int coins() { return rt->prefs().getInt(progress::keys::OwnedCoins); }
};

// The drop point (2.2, -0.1) is off the grid on purpose, so that landing exactly on (2, 0, 0)
// proves the snap. The stick has to be in place before the tap, because the bird's turn depends on
// it.
TEST(Levels, TheStickDraggedToItsGridPointTurnsTheBirdThroughThreeCandiesToTheGoal) {
    LevelPlay w;
    w.open(1);
    w.script("drag 1/Stick 2.2 -0.1\nframes 2");
    EXPECT_EQ(w.at("1/Stick").position(), (Vec3{2, 0, 0})) << "snapped to the grid point";
    w.script("tap Default\nseconds 3");
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 3);
    for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"}) EXPECT_TRUE(w.at(star).activeSelf()) << star;
    EXPECT_EQ(w.coins(), 50);
    EXPECT_EQ(w.rt->prefs().getInt("LevelStarsTheme011"), 3);
    EXPECT_EQ(w.plays("StickVoice"), 1) << "one bounce off the stick";
}

// The counterpart of the test above: the same level and tap with no drag. All three candies stay,
// so the win there is owed to the stick.
TEST(Levels, WithoutTheDragTheBirdFliesIntoTheWallAndTheLevelIsLost) {
    LevelPlay w;
    w.open(1);
    w.script("tap Default\nseconds 3");
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 0);
    EXPECT_EQ(w.coins(), 0);
    EXPECT_TRUE(w.at("Canvas/EndLevelScreen/TryAgainBtn").activeSelf());
    for (const char* candy : {"1/Candy1", "1/Candy2", "1/Candy3"}) EXPECT_TRUE(w.at(candy).activeSelf()) << candy;
}

// The refusal must restore all of the stick's state: its position, its held flag and its resting
// position. The flight afterwards shows that the candy is still there to be taken.
TEST(Levels, ADropOnACandyIsRefusedAndTheStickGoesBack) {
    LevelPlay w;
    w.open(2);
    w.script("drag 2/Stick 2 0\nframes 3");
    EXPECT_EQ(w.at("2/Stick").position(), (Vec3{-2, -4, 0}));
    auto* stick = w.at("2/Stick").getComponent<board::StickMovement>();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->restingPosition(), (Vec3{-2, -4, 0}));
    w.script("tap Default\nseconds 2");
    EXPECT_EQ(w.score().starCount, 0) << "the candy was taken, then the wall ended the level";
    EXPECT_TRUE(w.game().isLevelFinished);
}

TEST(Levels, TwoSticksSwappedWinTheLevelThatTheFirstLosesAlone) {
    {
        // The inner braces end this world before the second one is built, so the two attempts
        // share nothing.
        LevelPlay w;
        w.open(3);
        w.script("tap Default\nseconds 2");
        EXPECT_TRUE(w.game().isLevelFinished);
        EXPECT_EQ(w.score().starCount, 0) << "StickA sends the bird onto the floor";
    }
    LevelPlay w;
    w.open(3);
    // Drops StickB on the place StickA holds. They trade positions, but not rotations: StickA
    // keeps its 315 degrees, which is the same as -45.
    w.script("drag 3/StickB 2 0\nframes 3");
    EXPECT_EQ(w.at("3/StickB").position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(w.at("3/StickA").position(), (Vec3{-2, -4, 0}));
    EXPECT_NEAR(w.at("3/StickA").rotationZ(), 315, 1e-3f) << "each keeps its own angle";
    w.script("tap Default\nseconds 3");
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 3);
}

TEST(Levels, TheBirdCutsTheRopeAndTheHangingStickLandsOnTheWoodAsALooseStick) {
    LevelPlay w;
    w.open(4);
    // Gives the stick a second to settle on its rope, and shows that the rope holds it until the
    // bird comes.
    w.script("seconds 1");
    EXPECT_NEAR(w.at("4/StableStick").position().y, 1.6f, 0.1f) << "hanging on its rope";
    w.script("tap Default\nseconds 3");
    EXPECT_TRUE(w.gone("4/StableStick"));
    EXPECT_TRUE(w.gone("4/BreakableWood"));
    platform::SceneObject* loose = w.runner->find("4/Stick");
    // An ASSERT, because the lines below read through the pointer.
    ASSERT_NE(loose, nullptr);
    // The landing comes out of the physics simulation, so place and height get a tolerance of 0.3
    // instead of an exact value.
    EXPECT_NEAR(loose->position().x, 0, 0.3f);
    EXPECT_NEAR(loose->position().y, -1.35f, 0.3f) << "where it landed, on the block's top";
    EXPECT_EQ(loose->getComponent<platform::Sprite>()->drawOrder, 3);
    EXPECT_EQ(w.plays("IceBreak"), 1);
    // A count of 0 and not -1 also shows that the table has a WoodBreak entry that was never
    // played.
    EXPECT_EQ(w.plays("WoodBreak"), 0);
    EXPECT_TRUE(w.runner->find("4/WoodAnimation") != nullptr) << "the wood effect, in the bird's level";
    EXPECT_TRUE(w.game().isLevelFinished) << "the bird flew on to the goal";
}

TEST(Levels, TheFallingAxeBreaksTheIceCageOpenAndTheCandyComesOut) {
    LevelPlay w;
    w.open(5);
    w.script("tap Default\nseconds 3");
    EXPECT_TRUE(w.gone("5/AxeHanging"));
    EXPECT_TRUE(w.gone("5/IceUnCage"));
    // Looked up directly under the level, where it must live on after the cage that held it is
    // gone.
    platform::SceneObject* candy = w.runner->find("5/Candy");
    ASSERT_NE(candy, nullptr) << "the cage's part, copied into the level";
    EXPECT_EQ(candy->position(), (Vec3{0, -2, 0}));
    EXPECT_EQ(candy->getComponent<platform::Sprite>()->drawOrder, 3);
    EXPECT_EQ(w.plays("IceBreak"), 1);
    EXPECT_TRUE(w.runner->find("5/Unbr_Ice_Animation") != nullptr);
}

TEST(Levels, TheBirdPassesTheMovingGateOnlyWhenLaunchedInTime) {
    {
        LevelPlay w;
        w.open(6);
        w.script("tap Default\nseconds 2.5");
        EXPECT_TRUE(w.game().isLevelFinished);
        EXPECT_EQ(w.score().starCount, 3) << "below the rising gate, then the candies and the goal";
    }
    LevelPlay w;
    w.open(6);
    // Same tap as in the first part, only 1.3 seconds later. The gate keeps moving while the bird
    // waits, so the start time alone decides between three stars and a loss.
    w.script("seconds 1.3\ntap Default\nseconds 2.5");
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.score().starCount, 0) << "the gate had come down into the bird's way";
    EXPECT_TRUE(w.at("6/Candy1").activeSelf());
}

}  // namespace
}  // namespace board_tests
