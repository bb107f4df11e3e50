#pragma once
// Builds a theme scene (camera, background, board frame, managers, the level's user interface
// and fifteen level roots) from a theme description.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/levels/LevelDesc.h"

namespace levels {

struct SceneOptions {
    /// Names of the advert-only birds, in the order they are offered (pictures under the bird offer).
    std::vector<std::string> advertBirds;
    /// Whether this scene teaches the game with the hand hints (the first theme).
    bool handHints = false;
    /// Leave out what only decorates (background, scenery): trial runs of the level tools.
    bool minimal = false;
    /// The assets folder, for the pictures of the advert birds.
    std::string assetsDir;
};

/// The scene document ({"objects": [...]}) of one theme.
nlohmann::ordered_json buildThemeScene(const ThemeDesc& theme, const SceneOptions& options);
/// The objects of one level root (named with its global level number), inactive.
nlohmann::ordered_json buildLevelRoot(const LevelDesc& level, int globalNumber);

/// Camera placement shared by every theme scene and the tools that look at boards.
inline constexpr float kCameraSize = 9.0f;
inline constexpr float kCameraY = -0.5f;

}  // namespace levels
