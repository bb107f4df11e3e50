#pragma once
// The level flow of one theme scene: which of its fifteen level roots is played (from the keys
// the main menu left in the store), the level number shown during play, the theme opening
// display, the three end-screen actions (next level, retry, back to the menu) and the progress
// write that the level result asks for while a level is finished.
//
// Runs before bird spawning (its creation step chooses the level the bird is placed in).
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace level {

class GameManager : public platform::Component {
public:
    /// Execution order: before bird spawning and the other level components.
    static constexpr int kOrder = -100;

    // --- set in the scene ----------------------------------------------------------------------
    /// Shown when a theme's first level opens; carries an animation controller.
    platform::ObjectRef themeOpeningUI;
    /// The end-of-level screen: shown by the level result, hidden by openNextLevel.
    platform::ObjectRef endLevelScreen;
    /// The fifteen level roots in level order; root index r is levels[r].
    std::vector<platform::ObjectRef> levels;
    /// Coin balance and the level's coins on the end screen (written by the level result).
    platform::Ref<platform::Text> ownedCoinText;
    platform::Ref<platform::Text> levelCoinText;
    /// "Level " + global level number, during play.
    platform::Ref<platform::Text> levelNumberText;

    // --- shared state --------------------------------------------------------------------------
    /// The level has ended, won or lost (set by the bird's contacts, cleared by openNextLevel).
    bool isLevelFinished = false;
    /// Continue mode: global level index 0 … 299 of the level in play.
    int currentLevelIndexDefault = 0;
    /// Level-map mode: root index 0 … 14 of the level in play.
    int currentLevelIndexLevels = 0;
    /// The level's coins have been counted / added to "OwnedCoins" (set by the level result).
    bool isCoinIncremented = false;
    bool isOwnedCoinUpdated = false;

    // --- how the level in play ended (level/LevelEnd.h has the words) ---------------------------
    /// "" while the level is in play; then "nest", "died" or "left-board". The first end of a
    /// level is kept: what happens after it changes nothing here.
    std::string levelEnd;
    /// What the bird died on: that object's name ("" for the other ends).
    std::string levelEndOn;
    /// The level's frame (levelFrame) on which it ended; 0 while it is in play.
    int levelEndFrame = 0;
    /// Records how the level ended, unless an end is recorded already.
    void recordLevelEnd(std::string_view kind, std::string_view on = {});
    /// Frames of the level so far: the first frame that begins with the level open is frame 1
    /// (after a scene load, the new scene's first frame; after Next, the frame after the press).
    int levelFrame() const;

    /// Starts the count of the level's frames.
    void onSetup() override;
    /// Chooses and activates the level root, then shows the theme opening on a first level.
    void onCreate() override;
    /// Shows the level number, and hides the theme opening once it has played 1.5 times.
    void onFrame() override;

    /// Next-level control: the next root, else the next theme scene, else (after the last
    /// theme) the main menu; resets the level's result for the new level and hides the theme
    /// opening if it still shows.
    void openNextLevel();
    /// Retry control (the end screen's, and the top bar's during play): reloads the scene on the
    /// same level. Only a finished level with stars is retried as a pass; a restart during play
    /// is retried as after a loss.
    void tryAgain();
    /// Return control: loads the main menu; writes no key.
    void backToMainMenu();
    /// Progress write, called by the level result on every finished frame: a passed level moves
    /// "ProgressedLevel" (and at a theme's end "ProgressedTheme", at the game's end
    /// "isGameCompleted") on; a lost level writes nothing. Once a retry is under way it writes
    /// nothing more, so the retried level stays the one to continue from.
    void setLevelStats();

    /// Whether the scene plays in level-map mode ("StartIndex" not 0), else continue mode.
    bool isLevelMapMode() const;
    /// The level root at index r, or nullptr when `levels` has none there.
    platform::SceneObject* levelRoot(int r) const;
    /// Whether a normalized time of the opening's animation means it has played long enough.
    static bool isOpeningOver(float normalizedTime);

private:
    void decideInitialCurrentLevelIndex();
    void decideSelectedLevel();
    void showThemeOpeningAnimation();
    void setLevelText();
    void disableThemeOpeningAnimation();
    /// The scene name at a build index: its path's text after the last "/" and before the last ".".
    std::string nameOfSceneByBuildIndex(int buildIndex) const;

    /// "ProgressedTheme" = the scene at that build index (kept when the build order has none).
    void writeProgressedTheme(int buildIndex);
    void setRootActive(int r, bool active);
    bool isFirstLevelActive() const;
    /// The label of a level-map retry: "SelectedLevel" as a number (the level in play if unreadable).
    int selectedLevelNumber() const;

    /// Starts the level's frame count and forgets the end of the level before.
    void beginLevel(long long framesBeforeIt);

    int lastLevelIndex = 0;
    long long levelOpenedAt = 0;  // the runtime's frame number just before the level's frame 1
    bool isRetryRequested = false;
    bool isMissingThemeReported = false;
};

}  // namespace level
