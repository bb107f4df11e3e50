#pragma once
// `perch levels generate|build|verify|sheet`: the level pipeline.
#include <string>
#include <vector>

namespace app {

struct LevelsOptions {
    std::string action;       // generate, build, verify, sheet
    std::string assetsDir;    // the game's assets
    int theme = 0;            // 0: all
    int level = 0;            // 0: all (1 … 15); script: one level, 1 … 300 (1 … 15 with a theme)
    int jobs = 2;
    unsigned long long seed = 1;
    int density = 0;          // random placements tried per level for the density figure
    bool tapShifts = false;   // verify: also the tap 0.1 s earlier and later (shown, not demanded)
    std::string output;       // sheet: the PNG to write
    bool check = false;       // build: only check that the scenes are up to date
    bool everyPlay = false;   // solve: every placement played, none decided by following the flight
    bool noSearch = false;    // verify: the proof alone, without the solver's searches and criteria
    bool json = false;        // script --level: the solution as JSON instead of a script
};

int runLevels(const LevelsOptions& options);

}  // namespace app
