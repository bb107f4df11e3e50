// A teaching level's tip card, in the real game: it comes up when the level opens and holds play
// (no stick moves, the bird stays, by pointer and by touch) until it is tapped away; the "?" of
// the top bar brings it back on that level, also after Retry and on a replay from the level map.
#include <gtest/gtest.h>

#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Ui.h"
#include "presentation/TipCard.h"
#include "support/GameWorld.h"

namespace {

// Theme02's second level (level 17) teaches the grey wall; level 18 teaches nothing new.
struct TipWorld : testing_support::GameWorld {
    TipWorld() : GameWorld("../../assets") { platform::ui().clearPressed(); }
    void openByContinue() {
        script("prefs clear\nprefs int isFirstBuild 1\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\n"
               "prefs int ProgressedLevel 16\nprefs text ProgressedTheme Theme02\nscene MainMenu\nframes 2\npress Play\nframes 3");
    }
    bool cardUp() { return runner->find("Tip17")->activeSelf(); }
    bool helpShown() { return runner->find("TipButton")->activeSelf(); }
    presentation::TipCard& tips() { return *scene().findComponent<presentation::TipCard>(); }
    bird::BirdMovement& bird() { return *scene().findComponent<bird::BirdMovement>(); }
    platform::Vec3 stick() { return runner->find("17/Stick1")->position(); }
};

TEST(TipCard, HoldsPlayUntilTappedAndComesBackWithTheQuestionMark) {
    TipWorld w;
    w.openByContinue();
    ASSERT_EQ(w.rt->activeSceneName(), "Theme02");
    EXPECT_TRUE(w.cardUp()) << "the teaching level opens with its tip";
    EXPECT_TRUE(w.tips().isHolding());
    EXPECT_TRUE(w.helpShown());
    // Held: the bird's tap, by pointer or by touch, and a drag of the stick do nothing.
    const platform::Vec3 before = w.stick();
    w.script("drag 17/Stick1 -1 3");
    EXPECT_EQ(w.stick(), before);
    EXPECT_FALSE(w.cardUp()) << "the drag's press was a tap on the card";
    w.script("press TipButton\nframes 1\ntap Default\nframes 2");
    EXPECT_FALSE(w.bird().isLaunched());
    w.script("press TipButton\nframes 1\ntouch tap -3 6\nframes 2");
    EXPECT_FALSE(w.bird().isLaunched()) << "a touch on the card is no tap on the bird";
    EXPECT_FALSE(w.cardUp());
    // Put away, play goes on.
    w.script("drag 17/Stick1 -1 3\nframes 2");
    EXPECT_EQ(w.stick().x, -1);
    EXPECT_EQ(w.stick().y, 3);
    w.script("tap Default\nframes 2");
    EXPECT_TRUE(w.bird().isLaunched());
}

TEST(TipCard, AfterRetryItWaitsForTheQuestionMarkAndOnAReplayFromTheMapItOpensAgain) {
    TipWorld w;
    w.openByContinue();
    w.script("tap 0 0\nframes 1\npress RestartButton\nframes 3");
    ASSERT_EQ(w.rt->activeSceneName(), "Theme02");
    EXPECT_FALSE(w.cardUp()) << "read already: a retry does not hold play again";
    ASSERT_TRUE(w.helpShown());
    w.script("press TipButton\nframes 1");
    EXPECT_TRUE(w.cardUp());
    EXPECT_TRUE(w.tips().isHolding());
    w.script("tap 0 0\nframes 1");
    EXPECT_FALSE(w.cardUp());
    // From the level map.
    w.script("prefs int LevelStarsTheme022 1\npress MenuButton\nframes 3\npress LevelsBtn\nframes 3\npress Next\nframes 3\ntap Theme02/2\nframes 3");
    ASSERT_EQ(w.rt->activeSceneName(), "Theme02");
    EXPECT_TRUE(w.cardUp());
}

TEST(TipCard, ALevelWithoutATipHasNoCardAndNoQuestionMark) {
    TipWorld w;
    w.openByContinue();
    w.script("tap 0 0\nframes 1");
    w.scene().findComponent<level::GameManager>()->openNextLevel();  // level 18
    w.frames(2);
    EXPECT_FALSE(w.helpShown());
    EXPECT_FALSE(w.tips().isHolding());
    w.script("press TipButton\nframes 1");
    EXPECT_FALSE(w.tips().isHolding());
}

}  // namespace
