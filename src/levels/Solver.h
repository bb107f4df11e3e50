#pragma once
// Finds every way a level can be won by playing stick placements through the real game (the
// verifier's player, on a level prepared once). The searches follow the flight: a stick matters
// only where a moving body can touch it, so a placement outside every cell the relevant flight
// passed over ends as that flight does, and only the others are played. Each search is thereby
// exhaustive over the legal grid points (the stick keeps the angle it is shipped with).
//
//   levels::LevelRunner runner(assetsDir);
//   levels::Solver solver(runner);
//   levels::Search s = solver.solve(theme, root, level);   // every search below
//   s.singleWins, s.winningArrangements, s.fewestMoves, s.neighbourWins, s.touched ...
//   bool needed = solver.pieceNeeded(theme, root, level, pieceIndex);
//   levels::Judgement j = levels::judgeLevel(level, s, needs);  // Criteria.h
//
// Searches (n: the level's sticks):
// - untouched: the board as it starts, tapped;
// - single: each stick alone moved to each legal point, the others where they start;
// - pairs (n >= 2): every two sticks moved together, the rest where they start; with n = 2 these
//   are every full arrangement;
// - neighbours: each solution stick moved to each legal point one grid step away (the eight
//   around it), the others at their solution places.
// A legal point is a grid point where the game lets the stick come to rest (no piece that
// refuses a drop under it, no other stick there).
#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelDesc.h"
#include "levels/Reach.h"

namespace levels {

class LevelRunner;

/// How a searched placement ended.
enum class Outcome : uint8_t { Lost, Passed, Won };  // Passed: the nest with 1 or 2 stars; Won: three

/// A stick moved to a grid point.
struct Move {
    int stick = 0;
    Vec2 to;
};

/// What the searches found in one level.
struct Search {
    int sticks = 0;
    Outcome untouched = Outcome::Lost;
    int untouchedStars = 0;
    bool solutionWins = false;

    /// Per stick: its legal points (its start left out), and how many win three stars alone.
    std::vector<int> legalPoints, singleWins;
    int singlePasses = 0;  // single moves that reach the nest with 1 or 2 stars
    /// Every two sticks moved together (the rest where they start).
    long pairsTried = 0, pairWins = 0, pairPasses = 0;
    /// Full arrangements (every stick moved): tried, won with three stars, and the groups of
    /// neighbouring winners (one stick one grid step apart). Exhaustive for one and two sticks;
    /// with three or more, the pairs and the solution's neighbourhood.
    long arrangements = 0, winningArrangements = 0;
    int winGroups = 0;
    /// Fewest sticks moved that win three stars: 0 when the untouched board does, -1 when no
    /// searched placement does.
    int fewestMoves = -1;
    /// Across every searched placement: those that reach the nest with fewer than three stars,
    /// and those with three.
    long fewerStars = 0, threeStars = 0;
    /// Per solution stick: its legal neighbours (one grid step, the others at their places), and
    /// how many of them still win three stars.
    std::vector<int> neighbourLegal, neighbourWins;
    /// The stored solution's winning flight: which sticks it strikes, and the names of the other
    /// pieces it strikes (the board's frame left out).
    std::vector<bool> stickStruck;
    std::vector<std::string> touched;
    /// Cells the bird passed over in any real play: where a hazard can change an outcome.
    ReachMask birdReach;
    /// Plays run through the game, placements decided by following the flight, seconds taken.
    long plays = 0, inferred = 0;
    double seconds = 0;
    std::string error;  // a play that could not run: the searches are void
};

struct SolveOptions {
    bool pairs = true;        // the pair search (the costliest)
    bool followFlight = true;  // false: every placement played through the game (a check of the following)
    long maxPlays = 60000;  // a bound on real plays for one level; beyond it the search reports an error
};

class Solver {
public:
    explicit Solver(LevelRunner& runner) : runner_(runner) {}

    /// Every search on root `root` of theme `theme` (1 … 20), whose level is `level`.
    Search solve(int theme, int root, const LevelDesc& level, const SolveOptions& options = {});
    /// Whether `level` with its piece `piece` deleted (both wormholes, for one of a pair) has no
    /// three-star arrangement among the searched ones: the piece is needed.
    bool pieceNeeded(int theme, int root, const LevelDesc& level, size_t piece, const SolveOptions& options = {});
    /// Whether any searched arrangement wins three stars (stops at the first that does).
    bool anyWin(int theme, int root, const LevelDesc& level, const SolveOptions& options = {});

private:
    LevelRunner& runner_;
};

/// The pieces the criteria ask to be needed (helpers) and to matter (hazards).
bool isHelperPiece(const PieceDesc& piece);
bool isHazardPiece(const PieceDesc& piece);
/// `level` with piece `piece` deleted: both wormholes go together.
LevelDesc withoutPiece(const LevelDesc& level, size_t piece);

}  // namespace levels
