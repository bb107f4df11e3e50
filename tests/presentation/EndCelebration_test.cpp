// The end of a level as the real game stages it: the title says whether the level was passed or
// lost; a win pops its stars in one after another and counts the coins up within about a
// second, while a catcher keeps the panel's controls from the pointer; a tap skips to the end;
// and nothing of it writes to the store.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/audio/SoundSource.h"
#include "presentation/AudioManager.h"
#include "presentation/EndCelebration.h"
#include "support/GameWorld.h"

namespace {

using presentation::EndCelebration;

// Plays level ends in the real Theme01 scene and checks what the player sees, hears and is paid.
// The fixture opens the scene with a known purse, and finish() sets the star count and the
// finished flag, then runs a frame so that the celebration can start. From there the tests step
// frames or script seconds and read labels, star scales, play counts and the store through the
// scene tree. Time is the scene's clock, so the checks on timing depend on frames run, not on how
// fast the machine is. The last test needs no world: it calls the celebration's curves directly
// with chosen times.
struct LevelEnd : testing_support::GameWorld {
    LevelEnd() : GameWorld("../../assets") {
        platform::ui().clearPressed();
        // The store is cleared first, then the purse set to 40 before the scene loads; the totals
        // expected below build on it, such as 40 + 50 = 90 for three stars.
        script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nprefs int OwnedCoins 40\n"
               "scene Theme01\nframes 2");
    }
    // The pointer is not tested, so this needs a scene that holds the component. Fetch it again
    // after a scene change rather than keeping the reference.
    level::GameManager& game() { return *scene().findComponent<level::GameManager>(); }
    EndCelebration& celebration() { return *scene().findComponent<EndCelebration>(); }
    /// Ends the level as the bird's contacts would: `stars` candies, then the nest (or a deadly block).
    void finish(int stars) {
        // The stars go in before the finished flag, so the frame that sees the level finished
        // already has the right count.
        scene().findComponent<level::Score>()->starCount = stars;
        game().isLevelFinished = true;
        frames(1);
    }
    std::string text(const std::string& path) { return runner->find(path)->getComponent<platform::Text>()->text; }
    // Tests count stars from 0 while the scene names them from 1: i = 0 reads Star1.
    float starScale(int i) { return runner->find("EndScreen/Stars/Star" + std::to_string(i + 1))->localScale().x; }
    bool catcherShown() { return runner->find("SkipCelebration")->activeSelf(); }
    double since(double t0) { return scene().clock().time - t0; }
};

TEST(EndTitles, TheTitleSaysHowWellTheLevelWent) {
    struct Case {
        int stars;
        const char* title;
    };
    for (Case c : {Case{0, "Level failed"}, Case{1, "Level complete!"}, Case{2, "Well done!"}, Case{3, "Perfect!"}}) {
        LevelEnd w;
        w.finish(c.stars);
        EXPECT_EQ(w.text("EndScreen/Title"), c.title) << c.stars << " stars";
        w.script("seconds 2");
        EXPECT_EQ(w.text("EndScreen/Title"), c.title) << c.stars << " stars, once settled";
    }
}

TEST(Celebration, StarsPopInOneAfterAnotherAndTheCoinsCountUpWithinASecond) {
    LevelEnd w;
    // finish() runs one frame itself, so the start is set one 60th of a second ahead; since(t0) is
    // then about 0 when the loop first looks.
    const double t0 = w.scene().clock().time + 1 / 60.0;
    w.finish(3);
    EXPECT_TRUE(w.celebration().isPlaying());
    EXPECT_TRUE(w.catcherShown()) << "the panel's controls wait";
    int lastCoins = 0, lastBank = 40;
    // -1 marks a star not seen yet. One that never appears keeps it and fails the order checks
    // after the loop.
    double shownAt[3] = {-1, -1, -1};
    // The limit of 3 seconds ends the loop even if the celebration never does; the 1.2 second
    // check then fails instead of the test hanging.
    while (w.celebration().isPlaying() && w.since(t0) < 3) {
        for (int i = 0; i < 3; ++i)
            if (shownAt[i] < 0 && w.starScale(i) > 0) shownAt[i] = w.since(t0);
        const int coins = std::stoi(w.text("EndScreen/LevelCoins")), bank = std::stoi(w.text("EndScreen/OwnedCoins"));
        // Equal is allowed, since a figure may stay the same from one frame to the next; only a
        // step back fails.
        EXPECT_GE(coins, lastCoins);
        EXPECT_GE(bank, lastBank);
        lastCoins = coins;
        lastBank = bank;
        w.frames(1);
    }
    EXPECT_LE(w.since(t0), 1.2) << "about a second in all";
    EXPECT_LT(shownAt[0], shownAt[1]);
    EXPECT_LT(shownAt[1], shownAt[2]);
    EXPECT_GT(shownAt[2] - shownAt[0], 0.2) << "one after another, not at once";
    EXPECT_FALSE(w.catcherShown());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(w.starScale(i), 1);
    EXPECT_EQ(w.text("EndScreen/LevelCoins"), "50");
    EXPECT_EQ(w.text("EndScreen/OwnedCoins"), "90");
    // The stars that pop are the level result's own star pictures, all three shown.
    auto* score = w.scene().findComponent<level::Score>();
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject* star = w.runner->find("EndScreen/Stars/Star" + std::to_string(i + 1));
        EXPECT_EQ(score->starImage(i), star) << "the result's star " << i;
        EXPECT_TRUE(star->activeSelf()) << i;
    }
}

TEST(Celebration, ATapSkipsItAndThePanelsControlsWaitTillThen) {
    LevelEnd w;
    w.finish(2);
    w.frames(30);  // the panel in place, its stars still popping in
    ASSERT_TRUE(w.celebration().isPlaying());
    // Kept to show that the first tap left the level alone and the second moved on by exactly one.
    const int level = w.game().currentLevelIndexDefault;
    w.script("tap NextButton");  // lands on the catcher: it skips, it does not go on
    EXPECT_FALSE(w.celebration().isPlaying());
    EXPECT_FALSE(w.catcherShown());
    EXPECT_EQ(w.game().currentLevelIndexDefault, level);
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.text("EndScreen/LevelCoins"), "25");
    // Only two stars were earned, yet all three scales end at 1: scale alone does not tell an
    // earned star from a missed one.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(w.starScale(i), 1);
    w.script("tap NextButton");  // now the panel takes it
    EXPECT_FALSE(w.game().isLevelFinished);
    EXPECT_EQ(w.game().currentLevelIndexDefault, level + 1);
}

TEST(Celebration, TheStoreHoldsWhatTheLevelResultWroteOnItsFirstFrame) {
    for (int stars : {0, 1, 3}) {
        LevelEnd w;
        w.finish(stars);
        // Taken after the single frame in finish(), while the labels may still be counting.
        // Comparing the whole dump later catches a write to any key, not just to the coins.
        const nlohmann::json first = w.rt->prefs().dump();
        w.script("seconds 2");
        EXPECT_EQ(w.rt->prefs().dump(), first) << stars << " stars";
        EXPECT_EQ(first["OwnedCoins"], 40 + level::Score::coinsForStars(stars));
    }
}

TEST(Celebration, TheNextLevelsEndIsCelebratedAgain) {
    LevelEnd w;
    w.finish(1);
    w.script("seconds 2\npress NextButton\nframes 2");
    // Playing must be false here, or the check after the second finish could pass on a celebration
    // left over from the first.
    EXPECT_FALSE(w.celebration().isPlaying());
    w.finish(2);
    EXPECT_TRUE(w.celebration().isPlaying());
    EXPECT_TRUE(w.catcherShown());
}

TEST(Celebration, TheCoinAdvertsPayCountsTheLevelsFigureUpToItsNewTotal) {
    LevelEnd w;
    w.finish(2);
    // The first count has to settle before the advert, so that the figures start from 25 and 40 +
    // 25 = 65.
    w.script("seconds 2\nadvert seconds 0");
    ASSERT_EQ(w.text("EndScreen/LevelCoins"), "25");
    ASSERT_EQ(w.text("EndScreen/OwnedCoins"), "65");
    w.script("press AdCoinButton\nframes 1");
    // The store has the full pay after one frame, 65 + 2 × 25 = 115, while the labels are still to
    // count up to it.
    ASSERT_EQ(w.rt->prefs().getInt("OwnedCoins"), 115) << "the advert paid twice the level's coins";
    int lastCoins = 25, lastBank = 65;
    bool between = false;
    for (int f = 0; f < 60; ++f) {
        const int coins = std::stoi(w.text("EndScreen/LevelCoins")), bank = std::stoi(w.text("EndScreen/OwnedCoins"));
        EXPECT_GE(coins, lastCoins);
        EXPECT_GE(bank, lastBank);
        // Set only by a figure strictly between 25 and 75, so a label that jumped straight to its
        // total would leave it false.
        between |= coins > 25 && coins < 75;
        lastCoins = coins, lastBank = bank;
        w.frames(1);
    }
    EXPECT_TRUE(between) << "it counts, it does not jump";
    EXPECT_EQ(w.text("EndScreen/LevelCoins"), "75") << "all the level paid: three times its coins";
    EXPECT_EQ(w.text("EndScreen/OwnedCoins"), "115");
    w.script("seconds 2");
    EXPECT_EQ(w.text("EndScreen/LevelCoins"), "75") << "and it stays";
    // The next level's figure is its own again.
    w.script("press NextButton\nframes 2");
    // One star pays 10, so any part of the earlier 75 carried over would show in the figure.
    w.finish(1);
    w.script("seconds 2");
    EXPECT_EQ(w.text("EndScreen/LevelCoins"), "10");
}

// Returns -1 when the manager, the entry or its source is absent, which keeps a missing sound
// apart from one not played yet, 0.
int plays(testing_support::GameWorld& w, const std::string& name) {
    auto* audio = w.scene().findComponent<presentation::AudioManager>();
    presentation::Sound* s = audio ? audio->entry(name) : nullptr;
    return s && s->source ? s->source->playCount() : -1;
}

TEST(Celebration, EachStarSoundsItsOwnRisingNoteAsItAppears) {
    for (int stars : {1, 2, 3}) {
        SCOPED_TRACE(stars);
        LevelEnd w;
        w.script("scene MainMenu\nframes 2\nscene Theme01\nframes 2");  // the game's own sound table
        w.finish(stars);
        bool heard[3] = {false, false, false};
        // 90 frames are 1.5 seconds, past the 1.2 allowed for the whole celebration, so a late or
        // repeated note is still counted.
        for (int f = 0; f < 90; ++f) {
            for (int i = 0; i < 3; ++i) {
                const int n = plays(w, "StarNote" + std::to_string(i + 1));
                ASSERT_GE(n, 0) << "the sound table has StarNote" << i + 1;
                // The scale is checked only on the first frame the note is seen played, which ties
                // the sound to the star's appearance.
                if (n > 0 && !heard[i]) {
                    heard[i] = true;
                    EXPECT_GT(w.starScale(i), 0) << "note " << i + 1 << " sounds as its star appears";
                }
            }
            w.frames(1);
        }
        // Exactly one play for each earned star and none for the others: two stars give 1, 1, 0.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(plays(w, "StarNote" + std::to_string(i + 1)), i < stars ? 1 : 0) << i;
    }
}

TEST(SoundTable, HoldsEverySoundTheGamePlaysWithTheStarNotesInTune) {
    LevelEnd w;
    w.script("scene MainMenu\nframes 1");
    auto* audio = w.scene().findComponent<presentation::AudioManager>();
    ASSERT_NE(audio, nullptr);
    for (const char* name : {"Click", "Purchase", "StickPick", "StickDrop", "StickRefused", "StarNote1", "StarNote2", "StarNote3",
                             "Death", "CandyWhistle", "RewardVoice", "TNT_Explosion", "StickVoice", "IceBreak", "WoodBreak"}) {
        presentation::Sound* s = audio->entry(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->clip, std::string(name) + ".wav");
        if (std::string(name).starts_with("StarNote")) {
            // A variance above 0 could shift a note's pitch from one play to the next and put the
            // rising notes out of tune.
            EXPECT_EQ(s->pitchVariance, 0) << name;
        }
    }
}

TEST(CelebrationCurves, CountsRiseToTheirEndAndStarsSettleAtTheirSize) {
    EXPECT_EQ(EndCelebration::countedAt(0, 0, 50), 0);
    // Long after the end the count holds at its target and does not run past it.
    EXPECT_EQ(EndCelebration::countedAt(5, 0, 50), 50);
    // With start and target equal there is nothing to count, and the figure stays put.
    EXPECT_EQ(EndCelebration::countedAt(5, 100, 100), 100);
    // A time below 0 is a star whose turn has not come: it has no size yet.
    EXPECT_FLOAT_EQ(EndCelebration::starScaleAt(-0.01), 0);
    EXPECT_GT(EndCelebration::starScaleAt(0.1), 1) << "a pop grows past its size";
    EXPECT_FLOAT_EQ(EndCelebration::starScaleAt(1), 1);
    EXPECT_GT(EndCelebration::panelDropAt(0), 1280) << "the panel starts below the screen";
    EXPECT_FLOAT_EQ(EndCelebration::panelDropAt(EndCelebration::kLossSeconds), 0);
}

}  // namespace
