#pragma once
// The proof of a level: its stored solution wins three stars however the player reaches it and
// whatever the timing (the drags started at each phase of the physics step against the frame,
// 30, 60 and 120 frames per second, uneven frames, each route into the level, each variation on
// its own), and the untouched board does not. Also the level's measures: how long the winning
// flight takes, what it strikes, how much of the board it covers, whether every stick counts.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"

namespace levels {

struct Proof {
    // --- what is demanded --------------------------------------------------------------------
    bool wins = false;                 // level map, 60 frames per second, drags at once
    bool placed = false;               // and there every stick came to rest at its stored place
    int phasesWon = 0, phases = 0;     // drags started 0 … 5 frames later (the first is `wins`)
    int ratesWon = 0, rates = 0;       // 30, 60 and 120 frames per second
    bool jitterWon = false;            // uneven frames, seeded by the level
    int routesWon = 0, routes = 0;     // level map, Play, Next (not for the first level), Retry
    bool untouchedFails = false;       // the board as it starts, tapped, does not win three stars
    bool sticksStartClear = false;     // no stick starts overlapping a piece or another stick
    std::vector<std::string> failures; // which variations lost, and how
    // --- shown, not demanded -----------------------------------------------------------------
    int tapShiftsWon = 0, tapShifts = 0;  // the tap 0.1 s earlier and later, when asked for
    int stars = 0, untouchedStars = 0;
    // --- measures of the stored solution's flight ---------------------------------------------
    float flightSeconds = 0;  // from the tap to the nest
    int stickContacts = 0;    // bounces off draggable sticks
    int pieceContacts = 0;    // other pieces struck (blocks, hanging weights, walls inside the board)
    float coverage = 0;       // share of the board's height the flight spans
    int sticksThatCount = 0;  // sticks without which (left where they start) the level is not won
    int sticks = 0;

    bool accepted() const;
};

/// Proves a level of the built theme scenes (the real routes). `before` is the level before it
/// in the game (nullptr for the first). With `measure`, also plays each stick left out.
Proof proveLevel(LevelRunner& runner, int theme, int root, const LevelDesc& level, const LevelDesc* before,
                 bool measure, bool tapShifts = false);
/// The timing part of the proof on a scene built in memory (no routes), for the generator: true
/// when the solution wins at every phase, rate and with uneven frames, and the untouched board
/// does not. The measures are filled in.
bool proveTiming(LevelRunner& runner, const nlohmann::ordered_json& doc, int theme, int root, const LevelDesc& level,
                 Proof& out, bool measure);

/// A seed drawn from a level's own content (the uneven frames of its proof, the placements of its
/// density figure): a level keeps it wherever it stands in its theme.
uint64_t contentSeed(const LevelDesc& level);

/// The share of `tries` random placements of the level's sticks (drawn from `seed`, each stick
/// at any grid point) that win three stars: a sampled difficulty figure.
double sampledDensity(LevelRunner& runner, int theme, int root, const LevelDesc& level, int tries, uint64_t seed);

/// The measures of a winning run: flight time, contacts, coverage.
void measureFlight(const RunResult& win, Proof& out);

}  // namespace levels
