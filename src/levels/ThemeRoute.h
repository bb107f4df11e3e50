#pragma once
// The whole-theme route: a theme's fifteen levels played one after another in one scene, as a
// player plays them who wins each with its stored solution, watches the end screen a while and
// presses Next. What a level leaves behind in the scene (a floor broken open, a piece fallen
// out of its level) meets the level after it, which a proof from a fresh scene never shows.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"

namespace levels {

struct ThemeRouteResult {
    int failedRoot = -1;  // the first level (root index) not won with three stars; -1: none
    std::string why;      // how it went wrong, naming the levels played before it
    bool passed() const { return failedRoot < 0; }
    /// One line of text (no tab, no newline) and back, for the verifier's worker processes.
    std::string encode() const;
    static ThemeRouteResult decode(const std::string& line);
};

/// How long the route's player watches a won level's end screen before Next (1/60 s): time
/// enough for anything cut loose to fall the board's height and land.
inline constexpr int kEndScreenFrames = 240;

/// Plays theme scene `theme` (1 … 20) from its first level, reached by the level map, through
/// its last, each level with the stored solution of `levels`.
ThemeRouteResult playThemeRoute(LevelRunner& runner, int theme, const ThemeDesc& levels);
/// The same on a theme scene document built in memory (named like theme scene `buildIndex`).
ThemeRouteResult playThemeRoute(LevelRunner& runner, const nlohmann::ordered_json& doc, int buildIndex,
                                const ThemeDesc& levels);

/// Runs `work(i)` for i in [0, n) (in worker processes, say) and gives each result's line.
using SpreadWork = std::function<std::vector<std::string>(int n, const std::function<std::string(int)>& work)>;

/// The whole-theme routes of the verifier: every theme of `chosen` (1 … 20) played through from
/// the built scenes in `assetsDir`, with the levels of `themes` (indexed by theme), the work
/// spread by `spread`. The result is indexed by theme; themes not chosen pass.
std::vector<ThemeRouteResult> playThemeRoutes(const std::string& assetsDir, const std::vector<ThemeDesc>& themes,
                                              const std::vector<int>& chosen, const SpreadWork& spread);
/// Prints a line for each chosen theme that did not play through, then the count of those that
/// did; returns whether all did.
bool printThemeRoutes(const std::vector<ThemeRouteResult>& routes, const std::vector<int>& chosen);

}  // namespace levels
