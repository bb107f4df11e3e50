#pragma once
// A level made ready for many quick plays: a scene of its theme holding that level alone, built
// and parsed once. The other roots stay, empty (the level flow counts them); the scenery goes;
// every part of the interface, the board's frame and the pieces that only draws becomes an empty
// object of its name and place. What plays (bodies, colliders, the game's components, the
// controls and every object the game names) stays whole, so a play ends on it as on the built
// theme scene, frame by frame.
#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"

namespace levels {

struct PreparedLevel {
    nlohmann::json doc;
    int theme = 1, root = 0;
};

/// Root `root` (0 … 14) of theme `theme` (1 … 20) holding `level`.
PreparedLevel prepareLevel(int theme, int root, const LevelDesc& level);

}  // namespace levels
