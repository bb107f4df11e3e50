#pragma once
// The main menu: switches its screens, keeps the music, sound-effects and vibration options in
// step with the store and the sound table, shows the coin balance, and starts play (continue
// from saved progress, or the level picked on the level map) by writing the hand-over keys and
// loading a theme scene. Every public operation is bound to a control of the menu.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace platform {
class Preferences;
}

namespace menu {

/// Where the five link controls lead unless the scene or PERCH_WEBSITE_URL says otherwise.
inline constexpr const char* kDefaultWebsiteUrl = "https://perch-game.example/";
/// Environment variable that overrides the link controls' address (a setting, not content).
inline constexpr const char* kWebsiteUrlVariable = "PERCH_WEBSITE_URL";

class MenuManager : public platform::Component {
public:
    platform::ObjectRef StartScreen;
    platform::ObjectRef LevelScreen;
    platform::ObjectRef ShopScreen;
    platform::Ref<platform::Text> ownedCoinText;
    platform::Ref<platform::Text> ownedCoinTextLevelScreen;
    platform::ObjectRef OptionsScreen;
    platform::ObjectRef BirdsScreen;
    platform::ObjectRef ItemsScreen;
    platform::ObjectRef AdBirdsScreen;
    platform::ObjectRef SongOffImage;
    platform::ObjectRef SoundsOffImage;
    platform::ObjectRef VibrationsOffImage;
    /// The web address of the link controls; PERCH_WEBSITE_URL, when set, wins over it.
    std::string websiteUrl = kDefaultWebsiteUrl;

    void onCreate() override;
    void onFrame() override;

    /// Hides the title screen and shows the level map.
    void openLevelScreen();
    /// Shows the shop over the title screen.
    void openShopScreen();
    /// Shows one shop page and hides the other two.
    void openBirdsAtShop();
    void openItemsAtShop();
    void openAdBirdsAtShop();
    /// Level map -> title screen; else closes the shop; else nothing.
    void backToStartScreen();
    /// Continue mode: "StartIndex" = 0, loads "ProgressedTheme" (default "Theme01") and reports
    /// level started with "ProgressedLevel".
    void startGame();
    /// Level-map mode for the pressed level button (ignored while its first star is hidden):
    /// writes the hand-over keys, loads the button's theme and reports its name.
    void startSelectedLevel();
    /// The hand-over keys of a level picked on the map: level-map mode, theme level `level`
    /// ("1" … "15") of the theme scene `theme`, its opening shown again.
    static void writeLevelPick(platform::Preferences& prefs, const std::string& theme, const std::string& level);
    void openOptionsScreen();
    void closeOptionsScreen();
    /// Toggles an option: marker, sound table mutes (music: entry 0; effects: entries 1 …) and
    /// the stored 0/1 value.
    void muteGameSong();
    void muteSoundEffects();
    void disableVibrationEffects();
    /// Opens the website when the pressed control is one of the five link controls.
    void openUrl();
    /// Quits the application.
    void ExitGame();
    /// Apply the stored options (run on creation).
    void setInitialSongStatus();
    void setInitialSoundEffectsStatus();
    void setInitialVibrationEffectsStatus();

    /// The address the link controls open now (the setting after the environment override).
    std::string linkAddress() const;

private:
    int muteSongCount = 0;
    int muteSoundEffectsCount = 0;
    int disableVibrationEffectsCount = 0;
};

}  // namespace menu
