#pragma once
// What makes a level a puzzle, judged from what the solver found (Solver.h) and from the level
// itself: each criterion has a name, a verdict and, when it fails, the reason in figures. The
// level tools read these as data: the verifier prints and enforces them, the generator aims at
// them.
//
//   levels::PieceNeeds needs = levels::measurePieces(solver, theme, root, level, search);
//   levels::Judgement j = levels::judgeLevel(level, search, needs);
//   for (const levels::Criterion& c : j.criteria) if (!c.passed) ... c.name, c.reason
//   std::vector<levels::GameFault> game = levels::judgeGame(allLevels);  // near-copies, openings
#include <string>
#include <vector>

#include "levels/LevelDesc.h"
#include "levels/Solver.h"

namespace levels {

/// The figures the criteria hold levels to.
struct Limits {
    int maxOneStickWins = 30;        // winning points of a one-stick level
    double maxPairWinShare = 0.005;  // winning pairs among the legal pairs of a two-stick level
    double minFewerPerThree = 2;     // placements reaching the nest with 1-2 stars per three-star one
    float nearCopyUnits = 1, nearCopyNestUnits = 1.5f;
    int minOpenings = 150;           // distinct bird starts with their arrows over the game
};

struct Criterion {
    std::string name;  // "untouched fails", "no shortcut", ...
    bool passed = true;
    std::string reason;  // why it failed, in figures
};

struct Judgement {
    std::vector<Criterion> criteria;
    bool passed() const;
    /// The failed criteria as "name: reason; ...", or empty.
    std::string failures() const;
};

/// Per piece of a level: whether it is a helper and needed, a hazard and in reach of a flight.
struct PieceNeeds {
    std::vector<size_t> helpers, hazards;  // piece indices
    std::vector<bool> needed, inReach;     // same order
};

/// Which helpers are needed (the level with the piece deleted has no three-star arrangement)
/// and which hazards lie where some searched flight passes.
PieceNeeds measurePieces(Solver& solver, int theme, int root, const LevelDesc& level, const Search& search,
                         const SolveOptions& options = {});

/// Every criterion of one level.
Judgement judgeLevel(const LevelDesc& level, const Search& search, const PieceNeeds& needs, const Limits& limits = {});

/// How hard a level is: legal arrangements tried per winning one (the higher, the harder); 0
/// when nothing wins.
double difficulty(const Search& search);

/// A level of the game by its place: theme 1 … 20, root 0 … 14.
struct PlacedLevel {
    int theme = 1, root = 0;
    const LevelDesc* level = nullptr;
};
/// A fault of the game as a whole, charged to one level (`global`: 0 … 299; -1: the game).
struct GameFault {
    int global = -1;
    Criterion criterion;
};
/// Near-copies (bird start, arrows and every solution point within 1 unit, nests within 1.5) and
/// the count of distinct openings (bird start and arrows) over the levels given.
std::vector<GameFault> judgeGame(const std::vector<PlacedLevel>& levels, const Limits& limits = {});
/// A level with its difficulty figure.
struct RatedLevel {
    PlacedLevel placed;
    double difficulty = 0;
};
/// Within each theme, the levels that teach nothing (no tip) come in rising difficulty (each at
/// least `slack` times the hardest before it); a level that falls back is charged.
std::vector<GameFault> judgeOrder(const std::vector<RatedLevel>& levels, double slack = 0.8);
/// Distinct openings among the levels given.
int distinctOpenings(const std::vector<PlacedLevel>& levels);

}  // namespace levels
