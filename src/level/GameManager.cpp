/*
 * Runs one theme scene from choosing its level to leaving it. Creation turns the stored keys into
 * an index, switches on the matching root and sets the theme opening; each frame then refreshes
 * the label and checks whether the opening is over. Two indices exist side by side, a root index
 * for level-map mode and a global index for continue mode, and the stored StartIndex decides which
 * one counts. While a level is finished, setLevelStats stores progress from the index in play, and
 * the end-screen actions either advance that index within the scene or request a scene load. Retry
 * and next both depend on what setLevelStats has already written.
 */
#include "level/GameManager.h"

#include "bird/BirdManager.h"
#include "bird/BirdMovement.h"
#include "content/Contract.h"
#include "level/LevelChoice.h"
#include "level/Score.h"
#include "menu/AdManager.h"
#include "platform/services/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "presentation/AudioManager.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace level {

namespace keys = progress::keys;
using progress::toText;

// --- lookups ------------------------------------------------------------------------------------

bool GameManager::isLevelMapMode() const { return runtime().prefs().getInt(keys::StartIndex) != 0; }

// The negative test comes before the cast, since -1 as a size_t would become a huge number. With
// fifteen roots, 0 to 14 reach an entry and 15 gives nullptr.
platform::SceneObject* GameManager::levelRoot(int r) const {
    if (r < 0 || size_t(r) >= levels.size()) return nullptr;
    return levels[size_t(r)].get();
}

// Does nothing when there is no root at that index, so callers need no check of their own.
void GameManager::setRootActive(int r, bool active) {
    if (platform::SceneObject* root = levelRoot(r)) root->setActive(active);
}

// Reads the root's own active flag, so the answer means something only after decideSelectedLevel
// has run. A missing first root counts as not active.
bool GameManager::isFirstLevelActive() const {
    platform::SceneObject* first = levelRoot(0);
    return first != nullptr && first->activeSelf();
}

// The comparison is strict: at exactly 1.5 the opening stays for another frame.
bool GameManager::isOpeningOver(float normalizedTime) { return normalizedTime > content::anim::OpeningHideAfter; }

// Cuts the folder part first, then the extension, so a dot in a folder name does no harm:
// "a.b/Theme.scene" becomes "Theme.scene" and then "Theme". An empty path passes through both
// steps and comes back empty.
std::string GameManager::nameOfSceneByBuildIndex(int buildIndex) const {
    std::string path = runtime().scenePathByBuildIndex(buildIndex);
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos) path = path.substr(0, dot);
    return path;
}

void GameManager::writeProgressedTheme(int buildIndex) {
    const std::string name = nameOfSceneByBuildIndex(buildIndex);
    // An empty name means there is no scene to continue in. Storing it would replace a usable
    // theme name with nothing.
    if (name.empty()) {
        // Said once: the result asks for the progress write on every finished frame.
        if (isMissingThemeReported) return;
        isMissingThemeReported = true;
        runtime().log().warn("no scene at build index " + toText(buildIndex) + "; \"" +
                             std::string(keys::ProgressedTheme) + "\" keeps its value");
        return;
    }
    runtime().prefs().setString(keys::ProgressedTheme, name);
}

// Parses the stored pick on each call. If the text is no number, the level in play supplies the
// label instead, so analytics still gets a value.
int GameManager::selectedLevelNumber() const {
    const std::optional<int> level = progress::parseDecimal(runtime().prefs().getString(keys::SelectedLevel));
    return level ? *level : progress::themeLevelInLevelMap(currentLevelIndexLevels);
}

// --- creation and frames ------------------------------------------------------------------------

void GameManager::onSetup() {
    // Set up when its scene loads, between frames: the next frame is the level's frame 1.
    beginLevel(scene().clock().frame);
}

// The order matters: the index must be known before a root is switched on, and the root must be on
// before the opening is handled, because that step looks at whether the first root is active.
void GameManager::onCreate() {
    decideInitialCurrentLevelIndex();
    decideSelectedLevel();
    lastLevelIndex = progress::kLastLevelIndex;
    showThemeOpeningAnimation();
}

void GameManager::onFrame() {
    setLevelText();
    disableThemeOpeningAnimation();
}

// Only works out the index and leaves the roots alone. Each mode fills its own index and the other
// keeps its default, so later code must check the mode before reading either.
void GameManager::decideInitialCurrentLevelIndex() {
    platform::Preferences& prefs = runtime().prefs();
    const int b = runtime().activeBuildIndex();
    const std::string& scene = runtime().activeSceneName();
    if (isLevelMapMode()) {
        const std::string selected = prefs.getString(keys::SelectedLevel);
        const LevelChoice choice = chooseLevelMapRoot(selected);
        currentLevelIndexLevels = choice.root;
        if (choice.adjusted)
            runtime().log().line(describeAdjustedOpening(keys::SelectedLevel, selected, scene, choice.root,
                                                         progress::levelNumberInLevelMap(choice.root, b)));
        return;
    }
    const int progressed = prefs.getInt(keys::ProgressedLevel);
    const LevelChoice choice = chooseContinueRoot(progressed, b);
    // The level actually opened is the one every later step numbers (text, stars, progress).
    currentLevelIndexDefault = progress::globalIndex(choice.root, b);
    if (choice.adjusted)
        runtime().log().line(describeAdjustedOpening(keys::ProgressedLevel, toText(progressed), scene, choice.root,
                                                     progress::levelNumberInContinue(currentLevelIndexDefault)));
}

// Switches one root on and none off, so it relies on the scene starting with the other roots
// inactive.
void GameManager::decideSelectedLevel() {
    if (isLevelMapMode()) {
        // The pick is read and parsed again; the same rule gives the same root.
        setRootActive(chooseLevelMapRoot(runtime().prefs().getString(keys::SelectedLevel)).root, true);
        return;
    }
    // Continue mode stores a global index, which has to be turned back into a root index of this
    // scene before it can address the roots.
    const int r = progress::rootIndexInContinue(currentLevelIndexDefault, runtime().activeBuildIndex());
    runtime().log().detail("of " + toText(r));
    setRootActive(r, true);
}

// Has three outcomes: shown on a fresh first level, left alone on a retried first level, and
// hidden on any other level.
void GameManager::showThemeOpeningAnimation() {
    platform::SceneObject* opening = themeOpeningUI.get();
    if (opening == nullptr) return;
    if (isFirstLevelActive()) {
        // After a retry the opening keeps the state the scene gives it.
        if (runtime().prefs().getInt(keys::IsRestarted) == 0) opening->setActive(true);
    } else {
        opening->setActive(false);
    }
}

// Runs every frame, so when openNextLevel moves the index without a scene load, the label follows
// on the next frame.
void GameManager::setLevelText() {
    platform::Text* label = levelNumberText.get();
    if (label == nullptr) return;
    const int n = isLevelMapMode()
                      ? progress::levelNumberInLevelMap(currentLevelIndexLevels, runtime().activeBuildIndex())
                      : progress::levelNumberInContinue(currentLevelIndexDefault);
    label->text = "Level " + toText(n);
}

// Uses the same two conditions under which the opening was shown, so a retried level's opening is
// never hidden from here. An opening without an animator stays up, as there is no time to measure.
void GameManager::disableThemeOpeningAnimation() {
    if (!isFirstLevelActive() || runtime().prefs().getInt(keys::IsRestarted) != 0) return;
    platform::SceneObject* opening = themeOpeningUI.get();
    if (opening == nullptr) return;
    platform::Animator* animator = opening->getComponent<platform::Animator>();
    if (animator != nullptr && isOpeningOver(animator->normalizedTime())) opening->setActive(false);
}

// --- the level's frames and its end -------------------------------------------------------------

void GameManager::beginLevel(long long framesBeforeIt) {
    // If the clock stands at 120 here, the frame numbered 121 is the level's frame 1.
    levelOpenedAt = framesBeforeIt;
    levelEnd.clear();
    levelEndOn.clear();
    levelEndFrame = 0;
}

int GameManager::levelFrame() const { return int(scene().clock().frame - levelOpenedAt); }

void GameManager::recordLevelEnd(std::string_view kind, std::string_view on) {
    // A non-empty kind is the mark that an end is recorded, so callers must pass a non-empty word;
    // beginLevel empties it again for the next level.
    if (!levelEnd.empty()) return;
    levelEnd = kind;
    levelEndOn = on;
    levelEndFrame = levelFrame();
}

// --- end-screen actions -------------------------------------------------------------------------

void GameManager::openNextLevel() {
    platform::Runtime& rt = runtime();
    platform::Preferences& prefs = rt.prefs();
    if (auto* audio = scene().findComponent<presentation::AudioManager>()) audio->Stop(content::sounds::RewardVoice);
    // Cleared before any load, since the next theme's scene reads this key when deciding whether
    // to show its opening.
    prefs.setInt(keys::IsRestarted, 0);
    if (auto* bird = scene().findComponent<bird::BirdMovement>()) bird->isMagnetCollected = false;
    // These three flags belong to the level just left. Left set, they would make the new level
    // look finished and its coins already counted.
    isLevelFinished = false;
    isOwnedCoinUpdated = false;
    isCoinIncremented = false;
    // The next level's frame 1 is the first frame to begin after this press.
    beginLevel(scene().clock().frame);
    if (platform::SceneObject* screen = endLevelScreen.get()) screen->setActive(false);
    // A first level passed while the theme's opening still shows: the opening belongs to that
    // level, not to the one that opens now.
    if (platform::SceneObject* opening = themeOpeningUI.get()) opening->setActive(false);

    const int startIndex = prefs.getInt(keys::StartIndex);
    const int b = rt.activeBuildIndex();
    const bool inLastTheme = rt.activeSceneName() == progress::kLastTheme;
    if (startIndex != 0) {
        rt.log().detail("debug " + toText(currentLevelIndexLevels));
        // The old root goes off before the index moves, while the index still names it.
        setRootActive(currentLevelIndexLevels, false);
        if (currentLevelIndexLevels == lastLevelIndex) {
            if (inLastTheme) {
                rt.loadScene(std::string(progress::kMainMenu));
            } else {
                // The next scene chooses its root from this key in onCreate. Without the write it
                // would read the pick left over from this theme.
                prefs.setString(keys::SelectedLevel, "01");
                rt.loadScene(b + 1);
            }
        } else {
            // From index 4, root 4 is already off, root 5 goes on and the index becomes 5. The
            // stored pick is not updated here, which is why tryAgain writes it.
            setRootActive(currentLevelIndexLevels + 1, true);
            currentLevelIndexLevels += 1;
        }
    } else {
        // The root index is derived from the global one, so moving the global index on by one
        // below also names the next root.
        const int r = progress::rootIndexInContinue(currentLevelIndexDefault, b);
        setRootActive(r, false);
        if (r == lastLevelIndex) {
            if (inLastTheme) {
                rt.loadScene(std::string(progress::kMainMenu));
            } else {
                // The global index is not moved here: the loaded scene works out its own from the
                // stored progress, which setLevelStats has already advanced.
                rt.loadScene(b + 1);
                rt.analytics().levelStarted(toText(prefs.getInt(keys::ProgressedLevel)));
            }
        } else {
            setRootActive(r + 1, true);
            currentLevelIndexDefault += 1;
            rt.analytics().levelStarted(toText(prefs.getInt(keys::ProgressedLevel)));
        }
    }

    // Every case, a scene load requested above included: the new level starts from nothing.
    if (auto* adverts = scene().findComponent<menu::AdManager>()) adverts->isAdWatched = false;
    // A star count above zero is what setLevelStats takes for a pass. Stars carried over would let
    // a lost next level count as passed.
    if (auto* score = scene().findComponent<Score>()) {
        score->starCount = 0;
        score->coinCount = 0;
    }
    // The new level gets a bird and a hat of its own.
    if (auto* spawner = scene().findComponent<bird::BirdManager>()) {
        // Comes after the roots have been switched, so the new bird and hat are chosen with the
        // new level already active.
        spawner->decideSelectedBird();
        spawner->decideSelectedItem();
    }
}

void GameManager::tryAgain() {
    platform::Runtime& rt = runtime();
    platform::Preferences& prefs = rt.prefs();
    if (auto* bird = scene().findComponent<bird::BirdMovement>()) bird->isMagnetCollected = false;
    // Read after the reload: with 1 stored, a first level does not switch the theme opening on
    // again.
    prefs.setInt(keys::IsRestarted, 1);

    // A restart during play (the top bar's retry) is not a pass, whatever was collected so far.
    const Score* score = scene().findComponent<Score>();
    // Stars collected before the level has ended count as 0 here, which sends a restart during
    // play down the same branch as a loss.
    const int stars = score != nullptr && isLevelFinished ? score->starCount : 0;
    const bool levelMap = prefs.getInt(keys::StartIndex) != 0;
    const std::string sceneName = rt.activeSceneName();
    // Next moves the index without touching the key, so a retry has to store the level in play or
    // the reload would open the one first picked. Root 0 needs no write, because Next only moves
    // upward and index 0 can only have come from the key itself.
    if (levelMap && currentLevelIndexLevels != 0)
        prefs.setString(keys::SelectedLevel, toText(progress::themeLevelInLevelMap(currentLevelIndexLevels)));

    if (stars != 0) {
        if (levelMap) {
            rt.analytics().levelStarted(toText(selectedLevelNumber()));
        } else {
            // The pass already moved progress on to the following level (and, after a theme's
            // last level, to the next theme). Continue mode opens whatever progress names, so
            // progress goes back to the retried level, in this theme, here and now; the index in
            // play stays on that level, so nothing that runs before the reload (the level result
            // keeps repeating) numbers or records another level.
            rt.analytics().levelStarted(toText(currentLevelIndexDefault - 1));
            // If the level with index 7 was passed, progress already reads 8; this puts back 7 so
            // that the reload opens the same level.
            prefs.setInt(keys::ProgressedLevel, currentLevelIndexDefault);
            prefs.setString(keys::ProgressedTheme, sceneName);
        }
        rt.loadScene(sceneName);
    } else {
        rt.loadScene(sceneName);
        // Nothing was passed in this branch, so progress has not been moved on and is reported as
        // it stands.
        rt.analytics().levelStarted(levelMap ? toText(selectedLevelNumber())
                                             : toText(prefs.getInt(keys::ProgressedLevel)));
    }
    // Stops setLevelStats, which may still be called before the reload. In the example of index 7
    // it would turn the restored 7 back into 8.
    isRetryRequested = true;
}

void GameManager::backToMainMenu() { runtime().loadScene(std::string(progress::kMainMenu)); }

// --- progress -----------------------------------------------------------------------------------

void GameManager::setLevelStats() {
    if (isRetryRequested) return;
    const Score* score = scene().findComponent<Score>();
    if (score == nullptr) return;
    platform::Runtime& rt = runtime();
    platform::Preferences& prefs = rt.prefs();
    const int startIndex = prefs.getInt(keys::StartIndex);
    const int b = rt.activeBuildIndex();
    const bool inLastTheme = rt.activeSceneName() == progress::kLastTheme;

    if (startIndex != 0) {
        // Any nonzero StartIndex plays in level-map mode, but only the value 1 records progress;
        // with 2, for example, the level is playable and the keys stay as they are.
        if (startIndex != 1 || score->starCount == 0) return;
        // The number shown for this level doubles as the progress value for the level after it:
        // passing the level labelled 8 stores 8.
        const int following = progress::levelNumberInLevelMap(currentLevelIndexLevels, b);
        // With 20 stored, replaying level 8 stops here. An equal value goes on and is written
        // again, which changes nothing in the level key.
        if (following < prefs.getInt(keys::ProgressedLevel)) return;  // progress never moves back
        if (currentLevelIndexLevels == lastLevelIndex) {
            if (inLastTheme) {
                prefs.setInt(keys::IsGameCompleted, 1);
                prefs.setInt(keys::ProgressedLevel, progress::progressAfterPassingInLevelMap(currentLevelIndexLevels, b));
                prefs.setString(keys::ProgressedTheme, progress::kLastTheme);
            } else {
                prefs.setInt(keys::ProgressedLevel, following);
                // Names the same build index that openNextLevel loads, so the stored theme and the
                // scene opened next agree.
                writeProgressedTheme(b + 1);
            }
        } else {
            prefs.setInt(keys::ProgressedLevel, following);
        }
        return;
    }

    if (score->starCount == 0) return;
    const int r = progress::rootIndexInContinue(currentLevelIndexDefault, b);
    if (r != lastLevelIndex) {
        // Inside a theme only the level key moves, for example from 7 to 8; the stored theme still
        // fits.
        prefs.setInt(keys::ProgressedLevel, currentLevelIndexDefault + 1);
    } else if (inLastTheme) {
        prefs.setInt(keys::IsGameCompleted, 1);
        prefs.setInt(keys::ProgressedLevel, progress::progressAfterPassingInContinue(currentLevelIndexDefault));
        prefs.setString(keys::ProgressedTheme, progress::kLastTheme);
    } else {
        // At a theme's last level both keys move together, since the following level lies in the
        // next scene.
        prefs.setInt(keys::ProgressedLevel, currentLevelIndexDefault + 1);
        writeProgressedTheme(b + 1);
    }
}

}  // namespace level
