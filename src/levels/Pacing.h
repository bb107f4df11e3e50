#pragma once
// The pacing of the game: which mechanics each level uses, which level introduces each element
// (and with which one-line tip), how long flights last, and each theme's title and palette.
#include <string>
#include <vector>

#include "levels/LevelDesc.h"

namespace levels {

/// What one level is made of (1-based theme, 0-based level in it).
struct Mechanics {
    int sticks = 1;
    bool breakables = false, deadly = false, wormholes = false, magnet = false, ropes = false, axes = false,
         tnt = false, switches = false, movers = false, bumps = false, caps = false;
    int extraPieces = 0;
    bool teaching = false;  // the level shows the element it brings, alone
    // --- the themes laid out level by level ---------------------------------------------------
    /// The launches to draw from, each one arrow or two joined by "+" ("ArrowN+ArrowE"); empty:
    /// east, west, north-east and north-west.
    std::vector<std::string> launches;
    std::string breakable;         // "ice" or "wood" when only that kind will do
    std::string fixedPiece;        // "plank" or "wall": a fixed piece the flight bounces off
    std::vector<std::string> strikes;  // frame parts the winning flight must strike ("WallLeft|WallRight", "Ceiling")
    bool curate = false;           // held to the verifier's puzzle criteria (Criteria.h)
    std::string tip;               // the level's one-line tip, when it teaches something
    std::string introduces;        // what the level brings that no level before it had
};
Mechanics mechanicsFor(int theme, int level);

/// Whether a theme is laid out level by level (and its levels curated).
bool themeIsPaced(int theme);

/// The one-line tip of the theme's teaching level, or empty when the theme brings no mechanic
/// of its own (themes that bring one mechanic, taught by their first level).
std::string teachingTip(int theme);
/// How long the winning flight of a theme's level should last, seconds from the tap to the nest:
/// longer in later themes.
float targetFlightSeconds(int theme);

/// A theme's title and palette.
ThemeDesc themeShell(int theme);

}  // namespace levels
