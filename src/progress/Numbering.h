#pragma once
// Level numbering: build index b (1 … 20 for the theme scenes), root index r (0 … 14), theme
// level number k (1 … 15), global level index g (0 … 299, the value of "ProgressedLevel") and
// global level number n (1 … 300, the level root's name and the "Level n" text). Every component
// that computes with levels uses these functions, so they all agree.
#include <optional>
#include <string>
#include <string_view>

namespace progress {

inline constexpr int kLevelsPerTheme = 15;
inline constexpr int kLastLevelIndex = 14;  // last root index of a theme
inline constexpr int kThemeCount = 20;
inline constexpr int kLevelCount = 300;
inline constexpr int kLastGlobalIndex = 299;
inline constexpr int kMainMenuBuildIndex = 0;
inline constexpr int kLastThemeBuildIndex = 20;
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kFirstTheme = "Theme01";
inline constexpr std::string_view kLastTheme = "Theme20";

/// Integer to text: plain decimal, no leading zeros, a minus sign only for negatives.
std::string toText(long long v);
/// Text to integer by decimal parsing ("01" reads as 1); nothing when it is not a number.
std::optional<int> parseDecimal(std::string_view text);

/// The theme scene at build index b: "Theme" + b in two digits.
std::string themeSceneName(int buildIndex);

/// 15·b − 15: the global index of the first level of theme b (the `difference` of the star record).
constexpr int firstGlobalIndexOfTheme(int b) { return kLevelsPerTheme * b - kLevelsPerTheme; }

// Continue mode: the flow controller keeps g = "ProgressedLevel" in currentLevelIndexDefault.
constexpr int rootIndexInContinue(int g, int b) { return g - kLevelsPerTheme * b + kLevelsPerTheme; }
constexpr int levelNumberInContinue(int g) { return g + 1; }
constexpr int themeLevelInContinue(int g, int b) { return g - firstGlobalIndexOfTheme(b) + 1; }
/// "ProgressedLevel" after passing level g: the next level, or 299 after the very last one.
constexpr int progressAfterPassingInContinue(int g) { return g == kLastGlobalIndex ? g : g + 1; }

// Level-map mode: the flow controller keeps r = "SelectedLevel" − 1 in currentLevelIndexLevels.
constexpr int levelNumberInLevelMap(int r, int b) { return kLevelsPerTheme * b + r - 14; }
constexpr int themeLevelInLevelMap(int r) { return r + 1; }
/// "ProgressedLevel" after passing root r of theme b in level-map mode.
constexpr int progressAfterPassingInLevelMap(int r, int b) {
    return levelNumberInLevelMap(r, b) - 1 == kLastGlobalIndex ? kLevelsPerTheme * b + r - 15
                                                              : kLevelsPerTheme * b + r - 14;
}

/// Global index of root r in theme b (both modes agree).
constexpr int globalIndex(int r, int b) { return kLevelsPerTheme * (b - 1) + r; }
/// Whether g belongs to theme b (its root index lies in 0 … 14).
constexpr bool isInTheme(int g, int b) {
    int r = rootIndexInContinue(g, b);
    return r >= 0 && r <= kLastLevelIndex;
}
/// The build index of the theme that holds global index g (1 … 20), clamped to the game.
constexpr int themeOfGlobalIndex(int g) {
    if (g < 0) return 1;
    if (g > kLastGlobalIndex) return kThemeCount;
    return g / kLevelsPerTheme + 1;
}

}  // namespace progress
