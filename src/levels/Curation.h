#pragma once
// Whether a level is a puzzle, tried through the real game: the untouched board does not reach
// the nest; no stick moved alone wins a level of two sticks or more; each stick of the solution
// has a grid neighbour that still wins (no pixel-hunting) but wins at few points (the others at
// their places); and every helper piece is needed (deleted, no placement of a stick wins).
// Every legal grid point of each stick is tried, at the angle the stick starts with.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"

namespace levels {

/// The most grid points at which one stick (the others at their places) may win.
constexpr int kMaxWinningPoints = 30;

struct Curation {
    bool untouchedReachesNest = false;
    int aloneWins = 0;                 // single sticks moved alone, the others where they start, that win
    std::vector<int> winningPoints;    // per stick: grid points that win, the others at their places
    std::vector<bool> tolerant;        // per stick: a ±1 grid neighbour of its place wins
    std::vector<std::string> idle;     // helper pieces without which a placement still wins
    int plays = 0;
    /// Empty when the level passes; else the first criterion it breaks.
    std::string fault() const;
};

/// Tries the level built as `doc` (root `root` of theme `theme`). With `helpers`, also deletes
/// each helper piece in turn.
Curation curateLevel(LevelRunner& runner, const nlohmann::ordered_json& doc, int theme, int root, const LevelDesc& level,
                     bool helpers = true);

/// The pieces a level is held to need: breakables, planks, walls, wormholes, the magnet, ropes,
/// keys, switches, gates.
bool isHelper(const PieceDesc& p);

}  // namespace levels
