/*
 * Builds the composite store keys by joining a fixed prefix, a name and plain decimal numbers, and
 * tells which keys hold values that only grow.
 */
#include "progress/Keys.h"

#include "progress/Numbering.h"

namespace progress::keys {

namespace {
std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}
}  // namespace

bool onlyGrows(std::string_view key) {
    // For a key shorter than the prefix, substr returns the whole key, so the comparison is simply
    // false.
    return key == ProgressedLevel || key == IsGameCompleted || key.substr(0, LevelStarsPrefix.size()) == LevelStarsPrefix;
}

std::string levelStars(std::string_view sceneName, int themeLevel) {
    return join(LevelStarsPrefix, sceneName) + toText(themeLevel);
}

// Group 0, button 10 gives "LevelStarsTheme0111" and group 10, button 0 gives
// "LevelStarsTheme111"; without the zero both would be the latter.
std::string levelStarsOnMap(int group, int button) {
    // The theme part always has two digits, so no two levels share a key.
    if (group <= 8) return "LevelStarsTheme0" + toText(group + 1) + toText(button + 1);
    return "LevelStarsTheme" + toText(group + 1) + toText(button + 1);
}

std::string isBirdOwned(std::string_view bird) { return join(IsBirdOwnedPrefix, bird); }
std::string isItemOwned(std::string_view hat) { return join(IsItemOwnedPrefix, hat); }
std::string isAdBirdOwned(std::string_view bird) { return join(IsAdBirdOwnedPrefix, bird); }

}  // namespace progress::keys
