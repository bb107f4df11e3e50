/*
 * Tries up to three kinds of candidate in turn, putting each through the same test against the
 * build order, and flags everything but the stored name as adjusted.
 */
#include "menu/ContinueTheme.h"

#include "platform/scene/BuildOrder.h"
#include "progress/Numbering.h"

namespace menu {

namespace {

// A name passes only at its own build index: "Theme03" has to sit at index 3, not merely be
// present.
bool isThemeScene(const std::string& name, const platform::BuildOrder& order) {
    const int b = order.indexOf(name);
    return b >= 1 && b <= progress::kThemeCount && name == progress::themeSceneName(b);
}

}  // namespace

ContinueTheme chooseContinueTheme(std::string_view storedTheme, int progressedLevel, const platform::BuildOrder& order) {
    const std::string stored(storedTheme);
    if (isThemeScene(stored, order)) return {stored, false};
    const std::string holding = progress::themeSceneName(progress::themeOfGlobalIndex(progressedLevel));
    if (isThemeScene(holding, order)) return {holding, true};
    for (int b = 1; b <= progress::kThemeCount; ++b)
        if (isThemeScene(progress::themeSceneName(b), order)) return {progress::themeSceneName(b), true};
    return {{}, true};
}

}  // namespace menu
