// Placing the chosen bird and hat: where they go, their draw orders and offsets, and what is
// skipped when a start point, a level root or a template is missing.
#include <gtest/gtest.h>

#include <string>

#include "BirdWorld.h"
#include "bird/BirdManager.h"
#include "platform/services/Log.h"

namespace bird_tests {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Looks the placement component up again on every call, so it follows whichever scene is loaded.
// The result is dereferenced without a null check, so a scene used with it must hold a
// BirdManager, even "Empty".
bird::BirdManager& spawner(BirdWorld& w) { return *w.scene().findComponent<bird::BirdManager>(); }

// Compares whole lines exactly, over everything this world's runtime has logged so far. A false
// result rules out that exact line only, not a longer one that contains it.
bool logged(BirdWorld& w, const std::string& line) {
    for (const std::string& l : w.rt->log().lines())
        if (l == line) return true;
    return false;
}

TEST(HatOffset, TallBirdsRaiseTheHatAndTheRapHatSitsToTheRight) {
    struct Row {
        const char* bird;
        const char* hat;
        Vec2 offset;
    };
    // The two parts are independent: the hat decides x (0.25 for "RapHat", else 0) and the bird
    // decides y (1.15 for the two tall ones, else 1). The sixth row combines both; the last
    // differs only in the case of its first letters and gets the plain (0, 1).
    const Row rows[] = {{"Default", "DefaultItem", {0, 1}},
                        {"RedEyedFalcon", "DefaultItem", {0, 1.15f}},
                        {"BigBeakedParrot", "DefaultItem", {0, 1.15f}},
                        {"Default", "RapHat", {0.25f, 1}},
                        {"RedEyedFalcon", "RapHat", {0.25f, 1.15f}},
                        {"BigBeakedParrot", "RapHat", {0.25f, 1.15f}},
                        {"redEyedFalcon", "rapHat", {0, 1}}};  // names compare exactly
    for (const Row& r : rows)
        EXPECT_EQ(bird::BirdManager::hatOffset(r.bird, r.hat), r.offset) << r.bird << " " << r.hat;
}

TEST(Placement, TheBirdGoesToTheStartPointInsideTheLevelRootWithItsHatOnTop) {
    BirdWorld w;
    w.startLevel(1);
    SceneObject* bird = spawner(w).birdInstanceObject();
    SceneObject* hat = spawner(w).itemInstanceObject();
    ASSERT_NE(bird, nullptr);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(bird->name(), "Default");
    EXPECT_EQ(bird->parent(), &w.at("1"));
    EXPECT_EQ(bird->position(), w.at("1/TempBird").position());
    // The hat's order, checked below, is one higher, so the hat is drawn over the bird.
    EXPECT_EQ(bird->getComponent<platform::Sprite>()->drawOrder, 3);
    EXPECT_EQ(hat->parent(), bird);
    EXPECT_EQ(hat->position(), Vec3(0, 1, 0));  // the template put it at (7, 7, 5)
    EXPECT_EQ(hat->getComponent<platform::Sprite>()->drawOrder, 4);
}

TEST(Placement, ARapHatOnATallBirdSitsRightAndHighAtZeroWhateverTheStartPointsZ) {
    BirdWorld w;
    // Both names must be stored before the level loads, since the bird and hat are placed by the
    // end of its first frame. They replace the defaults that BirdWorld's constructor stored.
    w.prefs().setString(progress::keys::SelectedBird, "RedEyedFalcon");
    w.prefs().setString(progress::keys::SelectedItem, "RapHat");
    w.startLevel(5);  // its start point is at (0, 0, 2)
    SceneObject* bird = spawner(w).birdInstanceObject();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->name(), "RedEyedFalcon");
    EXPECT_EQ(bird->position(), Vec3(0, 0, 2));
    // The start point plus the offset gives x = 0 + 0.25 and y = 0 + 1.15. The start point's z of
    // 2 is not carried over to the hat.
    EXPECT_EQ(spawner(w).itemInstanceObject()->position(), Vec3(0.25f, 1.15f, 0));
}

TEST(Placement, LevelMapModeFindsTheRootByItsGlobalLevelNumber) {
    BirdWorld w;
    // StartIndex 1 is what selects level map mode here; the continue mode tests leave the key
    // unset.
    w.prefs().setInt(progress::keys::StartIndex, 1);
    // The map stores the number within the theme, as text. The root carries the global number, so
    // "3" has to end up at root "18" and not at one named "3".
    w.prefs().setString(progress::keys::SelectedLevel, "3");
    w.load("Theme02");  // build index 2: root index 2 is level 18
    w.frames(1);
    SceneObject* bird = spawner(w).birdInstanceObject();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->parent()->name(), "18");
    EXPECT_EQ(bird->position(), Vec3(3, 3, 4));
    EXPECT_FALSE(logged(w, "nasıl 18")) << "the line is continue mode's";
}

TEST(Placement, ContinueModeLogsTheLevelNumberAndFindsItsRoot) {
    BirdWorld w;
    // Stored progress is one less than the level that opens, the same step startLevel makes with n
    // - 1: 17 opens level 18.
    w.prefs().setInt(progress::keys::ProgressedLevel, 17);
    w.load("Theme02");
    w.frames(1);
    EXPECT_TRUE(logged(w, "nasıl 18"));
    EXPECT_EQ(spawner(w).birdInstanceObject()->parent()->name(), "18");
}

TEST(Placement, StoredProgressOutsideTheThemePutsTheBirdInTheLevelThatOpened) {
    BirdWorld w;
    // Progress 5 asks for level 6, which has no root in this scene, so the bird must follow the
    // level that really opened, 16, instead of the number worked out from the store.
    w.prefs().setInt(progress::keys::ProgressedLevel, 5);  // a level of the first theme
    w.load("Theme02");
    w.frames(1);
    SceneObject* bird = spawner(w).birdInstanceObject();
    ASSERT_NE(bird, nullptr);
    ASSERT_TRUE(w.at("16").activeSelf()) << "the level flow opens the nearest level";
    EXPECT_EQ(bird->parent(), &w.at("16"));
    EXPECT_EQ(bird->position(), Vec3(1, 1, 0));
    // The fallback affects this placement only; the stored progress is not rewritten to match
    // level 16.
    EXPECT_EQ(w.prefs().getInt(progress::keys::ProgressedLevel), 5);
}

TEST(Placement, NoLevelRootLeavesTheBirdAtTheTopAndNoStartPointAtTheTemplatesPlace) {
    {
        BirdWorld w;
        w.load("Loose");  // a start point at (2, 5) but no level root named 1
        w.frames(1);
        SceneObject* bird = spawner(w).birdInstanceObject();
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->parent(), nullptr);
        EXPECT_EQ(bird->position(), Vec3(2, 5, 0));
        // Positions read here are in world space: the start point (2, 5) plus the default offset
        // (0, 1) gives (2, 6).
        EXPECT_EQ(spawner(w).itemInstanceObject()->position(), Vec3(2, 6, 0));
    }
    {
        BirdWorld w;
        w.load("Empty");
        w.frames(1);
        SceneObject* bird = spawner(w).birdInstanceObject();
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->parent(), nullptr);
        // With no start point to copy, the bird keeps the position its template has.
        EXPECT_EQ(bird->position(), Vec3(0, -20, 0));
        // Without a start point there are no arrows: the press launches with no impulse.
        auto* movement = bird->getComponent<bird::BirdMovement>();
        movement->onPointerPress();
        w.frames(2);
        EXPECT_TRUE(movement->isLaunched());
        // Being launched is a state of its own and does not depend on the bird moving: it is set
        // here although the velocity is zero.
        EXPECT_EQ(movement->rb->velocity(), Vec2(0, 0));
    }
}

TEST(Placement, AStoredNameThatNamesNoTemplatePlacesTheDefaultAndSaysSo) {
    struct Row {
        const char* key;
        const char* stored;
    };
    // Covers an unknown name, a number, an empty string and a path, which gets no special reading
    // as a bird name. An empty string that is stored counts as a bad name too, and is reported
    // like the others.
    const Row rows[] = {{"SelectedBird", "Nobody"}, {"SelectedBird", "01"}, {"SelectedBird", ""},
                        {"SelectedBird", "../Items/DefaultItem"}, {"SelectedItem", "NoSuchHat"}, {"SelectedItem", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " \"" + r.stored + "\"");
        BirdWorld w;
        // The literal key must equal the constant used by BirdWorld's constructor; otherwise the
        // valid default would stay selected and the row would test nothing.
        w.prefs().setString(r.key, r.stored);
        w.startLevel(1);
        SceneObject* bird = spawner(w).birdInstanceObject();
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->name(), "Default");
        EXPECT_EQ(bird->parent(), &w.at("1"));
        ASSERT_NE(spawner(w).itemInstanceObject(), nullptr);
        EXPECT_EQ(spawner(w).itemInstanceObject()->parent(), bird);
        EXPECT_EQ(w.prefs().getString(r.key), r.stored) << "the store is left as it is";
        bool named = false;
        // rfind with position 0 is a prefix test: a line must begin with, for example,
        // SelectedBird "Nobody" names no, and may end in any way.
        for (const std::string& l : w.rt->log().lines())
            named = named || l.rfind(std::string(r.key) + " \"" + r.stored + "\" names no ", 0) == 0;
        EXPECT_TRUE(named);
        w.seconds(0.5);  // the level runs on
    }
}

TEST(Placement, ABirdInASceneWithoutLevelFlowOrSoundsStillFliesAndHits) {
    BirdWorld w;
    w.load("Loose");
    w.frames(1);
    auto* bird = spawner(w).birdInstanceObject()->getComponent<bird::BirdMovement>();
    bird->onPointerPress();
    w.frames(2);
    EXPECT_EQ(bird->rb->velocity(), Vec2(5, 0));
    // The wall has only a tag and no collider, so the contact is reported by hand below instead of
    // coming from the physics.
    SceneObject& wall = w.scene().createObject("Wall");
    wall.setTag("Unbreakable");
    bird->onCollisionBegin(wall);  // no level flow, no score, no sound table: only the bird's part
    EXPECT_TRUE(bird->rb->isFrozen());
}

TEST(NextLevel, EachNextLevelGetsItsOwnBirdAndTheEarlierOnesStayInTheirRoots) {
    BirdWorld w;
    w.startLevel(1);
    // What the level flow's next-level action does for the bird: the next root opens, then the
    // two placements run.
    for (int next : {2, 3}) {
        w.at(std::to_string(next - 1)).setActive(false);
        w.at(std::to_string(next)).setActive(true);
        // The index counts from zero, so level 2 is index 1. It has to be set before the
        // placements, which use it to find the root.
        w.game().currentLevelIndexDefault = next - 1;
        // The bird goes first because the hat becomes a child of the bird just placed.
        spawner(w).decideSelectedBird();
        spawner(w).decideSelectedItem();
        w.frames(1);
    }
    // The lookup includes inactive objects, so birds in closed levels are counted, and the checks
    // below rely on them coming in level order.
    const auto birds = w.named("Default");
    ASSERT_EQ(birds.size(), 3u);
    EXPECT_EQ(birds[0]->parent()->name(), "1");
    EXPECT_EQ(birds[1]->parent()->name(), "2");
    EXPECT_EQ(birds[2]->parent()->name(), "3");
    // Earlier birds are not destroyed or switched off themselves; they are inactive because their
    // level root is.
    EXPECT_FALSE(birds[0]->activeInTree());
    EXPECT_FALSE(birds[1]->activeInTree());
    EXPECT_TRUE(birds[2]->activeInTree());
    // Three birds exist, yet the lookup must return the one in the open level. BirdWorld's bird()
    // helper relies on this after a level change.
    EXPECT_EQ(w.scene().findComponent<bird::BirdMovement>()->object().parent()->name(), "3");
    EXPECT_EQ(spawner(w).itemInstanceObject()->parent(), birds[2]);
}

TEST(NextLevel, TheLevelFlowsNextLevelActionPlacesANewBirdAndHatInTheNewRoot) {
    BirdWorld w;
    w.startLevel(1);
    // Takes the real path, where the level flow itself switches the roots and calls for the
    // placements that the test above makes by hand.
    w.game().openNextLevel();
    w.frames(1);
    w.game().openNextLevel();
    w.frames(1);
    const auto birds = w.named("Default");
    ASSERT_EQ(birds.size(), 3u);
    EXPECT_EQ(birds[2]->parent()->name(), "3");
    EXPECT_TRUE(birds[2]->activeInTree());
    EXPECT_EQ(w.named("DefaultItem").size(), 3u);
    EXPECT_FALSE(w.bird().isLaunched()) << "the new level's bird waits for its own start";
}

}  // namespace
}  // namespace bird_tests
