#pragma once
// Every key of the preferences store that the game reads or writes, and the composite keys.
// Values, defaults, writers and readers are described with each constant.
#include <string>
#include <string_view>

namespace progress::keys {

/// integer: 0 continue mode (also when absent), 1 level-map mode. Written by the menu.
inline constexpr std::string_view StartIndex = "StartIndex";
/// integer: global level index 0 … 299 of the level continue mode starts.
inline constexpr std::string_view ProgressedLevel = "ProgressedLevel";
/// text: theme scene that continue mode loads; absent reads "" (the diagnostic line) or
/// "Theme01" (the scene to load).
inline constexpr std::string_view ProgressedTheme = "ProgressedTheme";
/// integer: 1 once the last level of the last theme has been passed; never reset.
inline constexpr std::string_view IsGameCompleted = "isGameCompleted";
/// text: theme level number 1 … 15 to play in level-map mode, decimal text ("01" reads as 1).
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
/// text: theme scene picked on the level map (nothing reads it back).
inline constexpr std::string_view SelectedTheme = "SelectedTheme";
/// integer: 1 after a retry; 0 after next level and after a level pick.
inline constexpr std::string_view IsRestarted = "isRestarted";
/// integer: the player's coin balance.
inline constexpr std::string_view OwnedCoins = "OwnedCoins";
/// integer: 1 music muted, 0 on.
inline constexpr std::string_view SongStatusCount = "SongStatusCount";
/// integer: 1 sound effects muted, 0 on.
inline constexpr std::string_view SoundEffectsStatusCount = "SoundEffectsStatusCount";
/// integer: 1 vibration off, 0 on.
inline constexpr std::string_view VibrationEffectsStatusCount = "VibrationEffectsStatusCount";
/// integer: 1 once the first-play hand hints are done.
inline constexpr std::string_view IsFirstBuild = "isFirstBuild";
/// text: name of the bird in use ("Default" is written when it reads empty).
inline constexpr std::string_view SelectedBird = "SelectedBird";
/// text: name of the hat in use ("DefaultItem" is written when it reads empty).
inline constexpr std::string_view SelectedItem = "SelectedItem";
/// integer: position of the advert bird the end-of-level screen offers next.
inline constexpr std::string_view AdBirdIndex = "AdBirdIndex";

inline constexpr std::string_view LevelStarsPrefix = "LevelStars";
inline constexpr std::string_view IsBirdOwnedPrefix = "isBirdOwned";
inline constexpr std::string_view IsItemOwnedPrefix = "isItemOwned";
inline constexpr std::string_view IsAdBirdOwnedPrefix = "isAdBirdOwned";

/// Whether `key` holds a value that only ever grows across writers: progress reached, the
/// completed flag and each level's best stars. (The game itself steps "ProgressedLevel" back by
/// one to retry a level; the store tells its own steps from another writer's.)
bool onlyGrows(std::string_view key);

/// Best stars of a level: "LevelStars" + theme scene name + theme level number k.
std::string levelStars(std::string_view sceneName, int themeLevel);
/// The level map's key for group t and button l (both 0-based); equals levelStars for the
/// scene "Theme" + two-digit (t + 1) and level l + 1.
std::string levelStarsOnMap(int group, int button);
std::string isBirdOwned(std::string_view bird);
std::string isItemOwned(std::string_view hat);
std::string isAdBirdOwned(std::string_view bird);

}  // namespace progress::keys
