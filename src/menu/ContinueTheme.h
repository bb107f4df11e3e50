#pragma once
// Which theme scene Play opens. "ProgressedTheme" names it in normal play; a damaged or
// hand-edited store may name no theme scene at all ("", "MainMenu", "Theme99"), and then Play
// opens the theme that holds "ProgressedLevel" instead, so it always opens a level. The store
// itself is left as it is.
#include <string>
#include <string_view>

namespace platform {
class BuildOrder;
}

namespace menu {

struct ContinueTheme {
    std::string scene;      ///< the theme scene to load; empty when the build order holds none
    bool adjusted = false;  ///< the stored name named no theme scene
};

/// `storedTheme` when it is a theme scene of `order` ("Theme01" … "Theme20" at its own build
/// index), else the theme of `progressedLevel` (clamped to the game), else "Theme01", else the
/// first theme scene the build order holds.
ContinueTheme chooseContinueTheme(std::string_view storedTheme, int progressedLevel, const platform::BuildOrder& order);

}  // namespace menu
