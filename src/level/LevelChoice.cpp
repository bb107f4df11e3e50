/*
 * Turns a stored level value into a root index the theme has; both choosers share one clamp, which
 * also notes whether the value changed.
 */
#include "level/LevelChoice.h"

#include <algorithm>

#include "progress/Numbering.h"

namespace level {

namespace {
LevelChoice clampedRoot(long long root) {
    const long long clamped = std::clamp<long long>(root, 0, progress::kLastLevelIndex);
    return {int(clamped), clamped != root};
}
}  // namespace

// The added theme length makes build index 1 the first theme: progressed level 37 at build index 3
// gives 37 - 45 + 15 = root 7.
LevelChoice chooseContinueRoot(int progressedLevel, int buildIndex) {
    // In 64 bits: a damaged store may hold any 32-bit value.
    const long long root = (long long)progressedLevel - (long long)progress::kLevelsPerTheme * buildIndex +
                           progress::kLevelsPerTheme;
    return clampedRoot(root);
}

LevelChoice chooseLevelMapRoot(std::string_view selectedLevel) {
    const std::optional<int> level = progress::parseDecimal(selectedLevel);
    // Flagged as adjusted, which tells this root 0 apart from the one a stored "1" gives.
    if (!level) return {0, true};
    return clampedRoot((long long)*level - 1);
}

std::string describeAdjustedOpening(std::string_view key, std::string_view storedValue, std::string_view sceneName,
                                    int root, int levelNumber) {
    return std::string(key) + " \"" + std::string(storedValue) + "\" names no level of " + std::string(sceneName) +
           "; opening Level " + progress::toText(levelNumber) + " (root " + progress::toText(root) +
           ") instead and keeping the stored value";
}

}  // namespace level
