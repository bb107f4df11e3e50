// The real first theme's pointing hands: each shows only while its own level is played, so the
// first level's hand never stays on screen on the second level pointing at nothing.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/scene/Scene.h"
#include "support/GameWorld.h"

namespace {

bool shownInTree(testing_support::GameWorld& w, const char* name) {
    platform::SceneObject* o = w.runner->find(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInTree();
}

TEST(HandHintsInTheGame, EachHandShowsOnlyWithItsOwnLevel) {
    testing_support::GameWorld w("../../assets");
    w.script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 3");
    EXPECT_TRUE(shownInTree(w, "FingerFirstLevel"));
    EXPECT_FALSE(shownInTree(w, "FingerSecondLevel"));

    // Passed without touching the hint (the hand is still up), then on to the second level.
    w.scene().findComponent<level::Score>()->starCount = 1;
    w.scene().findComponent<level::GameManager>()->isLevelFinished = true;
    w.script("frames 1\npress NextButton\nframes 3");
    EXPECT_FALSE(shownInTree(w, "FingerFirstLevel")) << "the first level's hand went with its level";
    EXPECT_TRUE(shownInTree(w, "FingerSecondLevel"));

    // Straight into the second level by continue.
    w.script("prefs int ProgressedLevel 1\nscene Theme01\nframes 3");
    EXPECT_FALSE(shownInTree(w, "FingerFirstLevel"));
    EXPECT_TRUE(shownInTree(w, "FingerSecondLevel"));
}

}  // namespace
