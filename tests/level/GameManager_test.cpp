// The level flow controller: the level a theme scene opens in each mode, the level text, the
// theme opening display, the progress write, next level, retry and back to the menu.
#include "bird/BirdMovement.h"
#include "level/LevelWorld.h"
#include "menu/AdManager.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "presentation/AudioManager.h"

namespace level_tests {
namespace {

// --- opening a level ------------------------------------------------------------------------------

struct OpeningCase {
    const char* what;
    int startIndex;           // -1: absent
    int progressedLevel;      // -1: absent
    const char* selectedLevel;  // nullptr: absent
    const char* scene;
    const char* root;         // name of the root that opens (its global level number)
    const char* ofLine;       // nullptr: no "of" line (level-map mode)
    bool openingShown;
};

// Root names are global numbers counted from one, so the third root of Theme02 is "18" (15 + 3).
// Stored progress counts from zero: 17 leads to the same root, as 17 - 15 is index 2, which is
// logged as "of 2".
class Opening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(Opening, ActivatesTheNamedRootShowsItsNumberAndTheOpeningOnAFirstLevel) {
    const OpeningCase& c = GetParam();
    LevelWorld w;
    // A key marked absent is not written, so the controller's own defaults are under test. The
    // first case shows them: with no mode, progress or pick stored, root "1" opens with an "of 0"
    // line, as in continue mode.
    if (c.startIndex >= 0) w.prefs().setInt("StartIndex", c.startIndex);
    if (c.progressedLevel >= 0) w.prefs().setInt("ProgressedLevel", c.progressedLevel);
    if (c.selectedLevel) w.prefs().setString("SelectedLevel", c.selectedLevel);
    w.open(c.scene);

    // The helper joins the names of all active roots, so this also fails when a second root is
    // left open, for example with "17,18" instead of "18".
    EXPECT_EQ(w.activeLevels(), c.root);
    EXPECT_EQ(w.text("LevelNumberText"), std::string("Level ") + c.root);
    if (c.ofLine) {
        EXPECT_TRUE(w.logged(c.ofLine)) << c.ofLine;
    }
    // Looks for a log line that begins with "of ", whatever number follows. Searching for one
    // exact text would miss a level-map opening that logs such a line with another number.
    bool anyOf = false;
    for (auto& l : w.rt->log().lines()) anyOf |= l.rfind("of ", 0) == 0;
    EXPECT_EQ(anyOf, c.ofLine != nullptr);
    EXPECT_EQ(w.shown("ThemeOpening"), c.openingShown);
}

// PickWithLeadingZero stores progress 40, which lies outside Theme01, and still expects root "1":
// level-map mode goes by the pick alone and reads "01" as 1. The last level is reached both ways,
// by progress (299 - 15 * 19 = index 14) and by pick "15".
INSTANTIATE_TEST_SUITE_P(
    BothModes, Opening,
    ::testing::Values(
        OpeningCase{"EmptyStoreContinues", -1, -1, nullptr, "Theme01", "1", "of 0", true},
        OpeningCase{"ContinueThirdLevelOfTheme02", 0, 17, nullptr, "Theme02", "18", "of 2", false},
        OpeningCase{"ContinueFirstLevelOfTheme02", 0, 15, nullptr, "Theme02", "16", "of 0", true},
        OpeningCase{"ContinueLastLevelOfTheGame", 0, 299, nullptr, "Theme20", "300", "of 14", false},
        OpeningCase{"PickThirdLevelOfTheme02", 1, -1, "3", "Theme02", "18", nullptr, false},
        OpeningCase{"PickWithLeadingZero", 1, 40, "01", "Theme01", "1", nullptr, true},
        OpeningCase{"PickLastLevelOfTheGame", 1, -1, "15", "Theme20", "300", nullptr, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Root "1" is a theme's first level and would show the opening on a fresh start; isRestarted = 1
// is the only difference here. The active root is checked too, so a level that failed to open
// cannot pass for a hidden opening.
TEST(ThemeOpening, KeepsItsAuthoredStateOnARetriedFirstLevel) {
    LevelWorld w;
    w.prefs().setInt("isRestarted", 1);
    w.open("Theme01");
    w.frames(200);  // long past the moment a first showing would hide
    EXPECT_FALSE(w.shown("ThemeOpening")) << "authored inactive, and nothing shows it after a retry";
    EXPECT_EQ(w.activeLevels(), "1");
}

TEST(ThemeOpening, HidesOnTheFirstFrameWhoseNormalizedTimeExceedsOneAndAHalf) {
    struct Edge {
        float t;
        bool over;
    };
    // The limit is strict: at exactly 1.5 the opening still shows, and at 1.5001 it is over.
    for (Edge e : {Edge{0.0f, false}, Edge{1.4999f, false}, Edge{1.5f, false}, Edge{1.5001f, true}, Edge{3.0f, true}})
        EXPECT_EQ(level::GameManager::isOpeningOver(e.t), e.over) << e.t;

    LevelWorld w;
    w.open("Theme01");
    auto& opening = w.at("ThemeOpening");
    auto* animator = opening.getComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(opening.activeSelf());
    // The flow controller runs before the animation in a frame: it judges the time reached by the
    // end of the frame before.
    int hiddenAtFrame = -1;
    // The bound of 400 frames ends the loop if the opening never hides. hiddenAtFrame then stays
    // -1 and the check after the loop fails.
    for (int frame = 0; frame < 400 && hiddenAtFrame < 0; ++frame) {
        // Read before the frame runs, because this is the value the controller judges in it. Read
        // afterwards, it would include the animation step of the same frame, and the last frame
        // that still shows the opening could appear to be past 1.5.
        const float seen = animator->normalizedTime();
        w.frames(1);
        if (!opening.activeSelf()) {
            hiddenAtFrame = frame;
            EXPECT_GT(seen, 1.5f);
        } else {
            EXPECT_LE(seen, 1.5f) << "still shown although it had played " << seen << " times";
        }
    }
    // The bound lies a little under the computed 180 frames, so a small difference in summed frame
    // times does not fail the test, while an opening that hides after a single play (120 frames)
    // does.
    EXPECT_GT(hiddenAtFrame, 170) << "a 2 s clip plays 1.5 times in 3 s (180 frames)";
}

// --- the progress write -----------------------------------------------------------------------------

struct StatsCase {
    const char* what;
    int startIndex;
    const char* scene;
    // Index of the root within its scene, counted from zero, unlike the root names: index 2 in
    // Theme02 is the level named "18".
    int root;
    int stars;
    int progressedBefore;  // level-map mode only; continue mode stores the level it opens
    int progressedAfter;
    // Expected only where a theme's last level is passed. It names the theme that holds
    // progressedAfter: 15 lies in Theme02, and 299 is still in Theme20.
    const char* themeAfter;  // nullptr: the key stays absent
    bool completed;
};

class LevelStats : public ::testing::TestWithParam<StatsCase> {};

// A pass stores the index after the played level, unless that lies below the stored progress. With
// 10 stored, passing index 9 writes 10 again and index 10 writes 11, while index 7 would give 8
// and is dropped. Zero stars move nothing.
TEST_P(LevelStats, MovesProgressOnlyForAPassAtOrBeyondTheStoredProgress) {
    const StatsCase& c = GetParam();
    LevelWorld w;
    w.prefs().setInt("StartIndex", c.startIndex);
    const int b = w.rt->buildOrder().indexOf(c.scene);
    if (c.startIndex == 0) {
        // Continue mode finds its root from progress, so progress is set to the level to be
        // played: index 2 of Theme02 is 15 * (2 - 1) + 2 = 17, and a pass then stores 18.
        w.prefs().setInt("ProgressedLevel", 15 * (b - 1) + c.root);
    } else {
        // Picks are text counted from one, so index 2 is stored as "3". This branch also serves
        // StartIndex 2, for which a pass on index 10 leaves progress at 10, where StartIndex 1
        // would store 11.
        w.prefs().setString("SelectedLevel", progress::toText(c.root + 1));
        w.prefs().setInt("ProgressedLevel", c.progressedBefore);
    }
    w.open(c.scene);
    w.score().starCount = c.stars;
    // Called directly, with no finished frame run, so only these two calls can move progress. The
    // second must not step on from what the first stored: 17 becomes 18, not 19.
    w.gm().setLevelStats();
    w.gm().setLevelStats();  // repeated every finished frame: same values

    EXPECT_EQ(w.prefs().getInt("ProgressedLevel", -1), c.progressedAfter);
    if (c.themeAfter) {
        EXPECT_EQ(w.prefs().getString("ProgressedTheme"), c.themeAfter);
    } else {
        EXPECT_FALSE(w.prefs().hasKey("ProgressedTheme"));
    }
    EXPECT_EQ(w.prefs().getInt("isGameCompleted"), c.completed ? 1 : 0);
}

// After the last level of the game there is no next index: progress stays at 299 instead of
// becoming 300, the theme stays Theme20, and only then is isGameCompleted expected to be 1.
INSTANTIATE_TEST_SUITE_P(
    BothModes, LevelStats,
    ::testing::Values(
        // level-map mode with "ProgressedLevel" = 10: progress never moves back
        StatsCase{"PickBehindProgress", 1, "Theme01", 7, 1, 10, 10, nullptr, false},
        StatsCase{"PickJustBehindProgress", 1, "Theme01", 8, 3, 10, 10, nullptr, false},
        StatsCase{"PickAtProgressRewrites", 1, "Theme01", 9, 1, 10, 10, nullptr, false},
        StatsCase{"PickBeyondProgress", 1, "Theme01", 10, 2, 10, 11, nullptr, false},
        StatsCase{"PickLost", 1, "Theme01", 10, 0, 10, 10, nullptr, false},
        StatsCase{"StartIndexNotExactlyOne", 2, "Theme01", 10, 2, 10, 10, nullptr, false},
        StatsCase{"PickThirdOfTheme02", 1, "Theme02", 2, 2, 0, 18, nullptr, false},
        StatsCase{"PickLastOfATheme", 1, "Theme01", 14, 1, 14, 15, "Theme02", false},
        StatsCase{"PickLastOfTheGame", 1, "Theme20", 14, 1, 0, 299, "Theme20", true},
        // continue mode
        StatsCase{"ContinueThirdOfTheme02", 0, "Theme02", 2, 1, 0, 18, nullptr, false},
        StatsCase{"ContinueLastOfATheme", 0, "Theme01", 14, 3, 0, 15, "Theme02", false},
        StatsCase{"ContinueLastOfTheme02", 0, "Theme02", 14, 3, 0, 30, "Theme03", false},
        StatsCase{"ContinueLastOfTheGame", 0, "Theme20", 14, 2, 0, 299, "Theme20", true},
        StatsCase{"ContinueLost", 0, "Theme01", 4, 0, 0, 4, nullptr, false}),
    [](const auto& info) { return std::string(info.param.what); });

// --- next level -------------------------------------------------------------------------------------

TEST(OpenNextLevel, InContinueModeOpensTheNextRootResetsTheResultAndReportsTheNewProgress) {
    LevelWorld w;
    w.prefs().setInt("ProgressedLevel", 4);
    // Seeded with 1 so that the 0 read after the press proves a write.
    w.prefs().setInt("isRestarted", 1);
    w.open("Theme01");
    w.finish(2);
    // The result runs on each of these three frames, yet progress goes from 4 to 5 and no further.
    // Index 5 is the root named "6", which the press must open.
    w.frames(3);
    ASSERT_TRUE(w.shown("EndLevelScreen"));
    ASSERT_EQ(w.prefs().getInt("ProgressedLevel"), 5);

    ASSERT_TRUE(w.press("NextLevelBtn"));
    EXPECT_EQ(w.activeLevels(), "6");
    EXPECT_EQ(w.gm().currentLevelIndexDefault, 5);
    EXPECT_EQ(w.prefs().getInt("isRestarted", -1), 0);
    // This flag has to be down before the next frame, or the newly opened level would count as
    // finished from its start.
    EXPECT_FALSE(w.gm().isLevelFinished);
    EXPECT_FALSE(w.gm().isCoinIncremented);
    EXPECT_FALSE(w.gm().isOwnedCoinUpdated);
    EXPECT_FALSE(w.shown("EndLevelScreen"));
    EXPECT_EQ(w.score().starCount, 0);
    EXPECT_EQ(w.score().coinCount, 0);
    EXPECT_EQ(w.startedLabels(), std::vector<std::string>{"5"});
    // The press switches the roots at once, but the level text is checked only after a frame has
    // run.
    w.frames(1);
    EXPECT_EQ(w.text("LevelNumberText"), "Level 6");
    EXPECT_EQ(w.rt->activeSceneName(), "Theme01");
}

TEST(OpenNextLevel, InLevelMapModeOpensTheNextRootAndReportsNothing) {
    LevelWorld w;
    w.prefs().setInt("StartIndex", 1);
    // Pick "5" is index 4, so moving on gives index 5, the root named "6". Level-map mode keeps
    // this index in currentLevelIndexLevels, continue mode in currentLevelIndexDefault.
    w.prefs().setString("SelectedLevel", "5");
    w.open("Theme01");
    w.finish(1);
    w.frames(1);
    ASSERT_TRUE(w.press("NextLevelBtn"));
    EXPECT_EQ(w.activeLevels(), "6");
    EXPECT_EQ(w.gm().currentLevelIndexLevels, 5);
    EXPECT_TRUE(w.logged("debug 4"));
    EXPECT_TRUE(w.startedLabels().empty());
    EXPECT_EQ(w.prefs().getString("SelectedLevel"), "5") << "the pick stays; the index moves";
    w.frames(1);
    EXPECT_EQ(w.text("LevelNumberText"), "Level 6");
}

struct LastRootCase {
    const char* what;
    int startIndex;
    const char* scene;
    const char* nextScene;
    const char* nextRoot;  // nullptr: no level scene follows
    std::vector<std::string> labels;
    // Moving on to a new theme in level-map mode rewrites the pick to "01", so that the next scene
    // opens its first root instead of its fifteenth. In the other cases the pick stays "15".
    const char* selectedAfter;
};

class NextFromLastRoot : public ::testing::TestWithParam<LastRootCase> {};

TEST_P(NextFromLastRoot, LoadsTheNextThemeOrTheMenuAfterTheLastTheme) {
    const LastRootCase& c = GetParam();
    LevelWorld w;
    w.prefs().setInt("StartIndex", c.startIndex);
    w.prefs().setString("SelectedLevel", "15");
    // Pick and progress both name the scene's last root, so the same setup serves either mode: 14
    // is index 14 of Theme01, and 299 is index 14 of Theme20.
    w.prefs().setInt("ProgressedLevel", std::string(c.scene) == "Theme20" ? 299 : 14);
    w.open(c.scene);
    w.finish(3);
    w.frames(1);
    ASSERT_TRUE(w.press("NextLevelBtn"));
    EXPECT_EQ(w.activeLevels(), "") << "the last root is closed";
    EXPECT_EQ(w.rt->activeSceneName(), c.scene) << "the load waits for the end of the frame";
    EXPECT_EQ(w.startedLabels(), c.labels);
    EXPECT_EQ(w.prefs().getString("SelectedLevel"), c.selectedAfter);
    // The first frame ends with the scene load, and the second runs the new scene's first steps,
    // which open its root.
    w.frames(2);
    EXPECT_EQ(w.rt->activeSceneName(), c.nextScene);
    if (c.nextRoot) {
        EXPECT_EQ(w.activeLevels(), c.nextRoot);
        EXPECT_TRUE(w.shown("ThemeOpening")) << "a theme's first level after a move on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, NextFromLastRoot,
    ::testing::Values(LastRootCase{"PickIntoTheme02", 1, "Theme01", "Theme02", "16", {}, "01"},
                      LastRootCase{"ContinueIntoTheme02", 0, "Theme01", "Theme02", "16", {"15"}, "15"},
                      LastRootCase{"PickAfterTheLastTheme", 1, "Theme20", "MainMenu", nullptr, {}, "15"},
                      LastRootCase{"ContinueAfterTheLastTheme", 0, "Theme20", "MainMenu", nullptr, {}, "15"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(OpenNextLevel, StopsTheRewardVoiceAndClearsTheMagnetAndTheAdvertFlag) {
    LevelWorld w;
    // The bird and the advert offers are other components' work; give the test their shared fields.
    if (!w.registry.typeOf<bird::BirdMovement>()) w.registry.add<bird::BirdMovement>("BirdMovement");
    if (!w.registry.typeOf<menu::AdManager>()) w.registry.add<menu::AdManager>("AdManager");
    w.open("MainMenu");
    w.prefs().setInt("ProgressedLevel", 2);
    w.open("Theme01");
    // Progress 2 opens the root named "3", so the bird is placed in the level being played.
    auto& bird = w.at("3/TempBird").addComponent<bird::BirdMovement>();
    auto& adverts = w.scene().createObject("Adverts").addComponent<menu::AdManager>();
    // Both flags are raised, and the voice is confirmed to be playing, before the press; otherwise
    // the false values checked at the end would prove nothing.
    bird.isMagnetCollected = true;
    adverts.isAdWatched = true;
    auto* audio = presentation::AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    audio->Play("RewardVoice");
    ASSERT_TRUE(audio->entry("RewardVoice")->source->isPlaying());
    w.finish(3);
    w.frames(1);

    ASSERT_TRUE(w.press("NextLevelBtn"));
    EXPECT_FALSE(audio->entry("RewardVoice")->source->isPlaying());
    EXPECT_FALSE(bird.isMagnetCollected);
    EXPECT_FALSE(adverts.isAdWatched);
}

// --- retry ------------------------------------------------------------------------------------------

struct PickRetryCase {
    const char* what;
    const char* selected;
    int stars;
    const char* selectedAfter;
    const char* label;
    const char* root;
};

class TryAgainAfterAPick : public ::testing::TestWithParam<PickRetryCase> {};

// A level-map retry stores the level in play as the pick before the scene reloads, because the
// reloaded controller knows only the store. Stars make no difference: a pass and a loss on index 6
// both reopen root "7".
TEST_P(TryAgainAfterAPick, ReopensThePickedLevelWithoutTheOpening) {
    const PickRetryCase& c = GetParam();
    LevelWorld w;
    w.prefs().setInt("StartIndex", 1);
    w.prefs().setString("SelectedLevel", c.selected);
    w.open("Theme01");
    if (std::string(c.selected) == "6") {
        // Reach root 6 by moving on, so the stored pick no longer names it.
        w.gm().openNextLevel();
        // Pick "6" opened index 5, and moving on once gives index 6, the root named "7".
        ASSERT_EQ(w.gm().currentLevelIndexLevels, 6);
    }
    w.finish(c.stars);
    w.frames(2);
    ASSERT_TRUE(w.press("TryAgainBtn"));
    // This key outlives the reload and keeps the opening hidden, even when the retried level is
    // root "1".
    EXPECT_EQ(w.prefs().getInt("isRestarted"), 1);
    EXPECT_EQ(w.prefs().getString("SelectedLevel"), c.selectedAfter);
    // One label only: the move to index 6 reported nothing, as level-map mode does not report on
    // that route.
    EXPECT_EQ(w.startedLabels(), std::vector<std::string>{c.label});
    w.frames(2);
    EXPECT_EQ(w.rt->activeSceneName(), "Theme01");
    EXPECT_EQ(w.activeLevels(), c.root);
    EXPECT_FALSE(w.gm().isLevelFinished) << "a fresh controller";
    EXPECT_FALSE(w.shown("ThemeOpening"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TryAgainAfterAPick,
                         ::testing::Values(PickRetryCase{"PassedOnRoot6", "6", 2, "7", "7", "7"},
                                           PickRetryCase{"LostOnRoot6", "6", 0, "7", "7", "7"},
                                           PickRetryCase{"PassedOnRoot0", "01", 1, "01", "1", "1"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A loss leaves progress at 4, so the label is "4" and the reload finds index 4 again, the root
// named "5".
TEST(TryAgain, AfterALossInContinueModeReopensTheSameLevelAndReportsTheUnchangedProgress) {
    LevelWorld w;
    w.prefs().setInt("ProgressedLevel", 4);
    w.open("Theme01");
    w.finish(0);
    w.frames(2);
    EXPECT_FALSE(w.at("NextLevelBtn").getComponent<platform::Button>()->interactable);
    ASSERT_TRUE(w.press("TryAgainBtn"));
    EXPECT_EQ(w.startedLabels(), std::vector<std::string>{"4"});
    w.frames(2);
    EXPECT_EQ(w.activeLevels(), "5");
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), 4);
    EXPECT_EQ(w.prefs().getInt("isRestarted"), 1);
}

// --- back to the menu ------------------------------------------------------------------------------

TEST(BackToMainMenu, LoadsTheMenuAndWritesNoKey) {
    LevelWorld w;
    w.prefs().setInt("ProgressedLevel", 3);
    w.open("Theme01");
    // Taken after the scene has opened, so keys written during opening do not count as changes
    // made by going back.
    const auto before = w.prefs().dump();
    ASSERT_TRUE(w.press("BackBtn"));
    w.frames(1);
    EXPECT_EQ(w.rt->activeSceneName(), "MainMenu");
    EXPECT_EQ(w.prefs().dump(), before);
    EXPECT_TRUE(w.startedLabels().empty());
}

}  // namespace
}  // namespace level_tests
