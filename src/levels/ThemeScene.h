#pragma once
// Builds a theme scene (camera, background, board frame, managers, the level's user interface
// and fifteen level roots) from a theme description.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/LevelDesc.h"

namespace levels {

struct SceneOptions {
    /// Names of the advert-only birds, in the order they are offered (pictures under the bird offer).
    std::vector<std::string> advertBirds;
    /// The names the player reads for them, in the same order (the key where none is given).
    std::vector<std::string> advertBirdTitles;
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

/// Camera placement written into every theme scene (the reference screen's view); the scene's
/// camera then fits the board to the screen it finds (below).
inline constexpr float kCameraSize = 9.0f;
inline constexpr float kCameraY = -0.5f;

/// The world rectangle every screen shows whole: the board between its walls, from the spikes'
/// teeth to the ceiling (x min, y min, x max, y max). Every piece a level may hold
/// lies inside it.
inline constexpr float kBoardView[4] = {-5.15f, -9.3f, 5.15f, 9.9f};
/// The top bar: its middle and height, and the band the board keeps clear of under it, in
/// reference pixels from the screen's top edge.
inline constexpr float kTopBarMiddle = 42;
inline constexpr float kTopBarHeight = 64;
inline constexpr float kTopBarReserve = kTopBarMiddle + kTopBarHeight / 2 + 10;

}  // namespace levels
