#pragma once
// Makes levels that are proven solvable: it designs each level from its solution. Sticks are
// put where the solution puts them, the bird's flight is simulated through the real components,
// and the candies and the goal are laid along that flight; the sticks are then moved away to
// their starting places. A level is kept only when its stored solution wins three stars and the
// untouched board does not.
#include <cstdint>
#include <functional>
#include <string>

#include "levels/LevelDesc.h"

namespace levels {

class LevelRunner;

struct GenerateOptions {
    uint64_t seed = 1;
    int attempts = 250;  // candidate designs tried per mix of pieces before leaving one kind out
};

/// Which mechanics a theme brings in (1-based theme, 0-based level in it).
struct Mechanics {
    int sticks = 1;
    bool breakables = false, deadly = false, wormholes = false, magnet = false, ropes = false, axes = false,
         tnt = false, switches = false, movers = false, bumps = false, caps = false;
    int extraPieces = 0;
    bool teaching = false;  // the theme's first level shows the mechanic it brings, alone
};
Mechanics mechanicsFor(int theme, int level);

/// The one-line tip of the theme's teaching level (its first), or empty when the theme brings no
/// mechanic of its own.
std::string teachingTip(int theme);
/// How long the winning flight of a theme's level should last, seconds from the tap to the nest:
/// longer in later themes.
float targetFlightSeconds(int theme);

/// Designs one level; false when no candidate passed within the attempts.
bool generateLevel(LevelRunner& runner, int theme, int level, const GenerateOptions& options, LevelDesc& out,
                   std::string& why);

/// A theme's title and palette.
ThemeDesc themeShell(int theme);

}  // namespace levels
