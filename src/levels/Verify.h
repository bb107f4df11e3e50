#pragma once
// `perch levels verify`: every chosen level proven (Proof.h: every timing, rate and route), then
// searched (Solver.h) and judged as a puzzle (Criteria.h). A table per level, a table per theme,
// and the count of levels passed. The proof holds every level; the puzzle criteria hold the
// levels of curated themes (a theme file's "curated": true), and the game's own criteria
// (near-copies, openings) hold where every theme is curated.
#include <string>

namespace levels {

struct VerifyOptions {
    std::string assetsDir;
    int theme = 0;  // 0: all
    int level = 0;  // 0: all (1 … 15)
    int jobs = 2;
    int density = 0;         // random placements per level for the old density figure (0: none)
    bool tapShifts = false;  // also the tap 0.1 s earlier and later (shown)
    bool search = true;      // the solver's searches and the puzzle criteria
};

/// Prints the tables; 0 when every level passed.
int verifyLevels(const VerifyOptions& options);

/// Whether a theme's level file marks its levels as curated puzzles.
bool themeIsCurated(const std::string& themeFile);

}  // namespace levels
