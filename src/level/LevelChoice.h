#pragma once
// Which level root a theme scene opens when the store names no level of it: a stored progress
// outside the loaded theme, or a level-map pick that is not a theme level number 1 … 15. The
// nearest level of the theme opens instead; the store itself is left as it is.
#include <string>
#include <string_view>

namespace level {

struct LevelChoice {
    int root = 0;           ///< root index 0 … 14 to open
    bool adjusted = false;  ///< the stored value named no root of this theme
};

/// Continue mode: the root of global level index `progressedLevel` in theme `buildIndex`; an index
/// before the theme opens root 0, one after it root 14.
LevelChoice chooseContinueRoot(int progressedLevel, int buildIndex);
/// Level-map mode: "SelectedLevel" − 1 for decimal text of 1 … 15 ("01" reads as 1); a number
/// below 1 opens root 0, above 15 root 14, and text that is no number root 0.
LevelChoice chooseLevelMapRoot(std::string_view selectedLevel);

/// The log line that says which level opens instead of the stored one.
std::string describeAdjustedOpening(std::string_view key, std::string_view storedValue, std::string_view sceneName,
                                    int root, int levelNumber);

}  // namespace level
