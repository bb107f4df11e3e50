/*
 * Turns away option values that parse but make no sense, before a command starts work. Each check
 * returns the message of the first value that fails, so several bad values are reported one run at
 * a time. The levels and monkey checks both end with the same worker limit.
 */
#include "app/OptionChecks.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "app/MonkeyCommand.h"
#include "levels/LevelsCommand.h"
#include "progress/Numbering.h"

namespace app {

namespace {

// checkLevelsOptions() spells this list out again in its message, so a new action has to be added
// there too.
constexpr const char* kLevelsActions[] = {"generate", "order", "build", "verify", "solve", "sheet", "script"};

std::string jobsProblem(int jobs) {
    // Where the core count is unknown and reported as 0, maxJobs() is still 2, so 1 and 2 pass on
    // any machine.
    if (jobs >= 1 && jobs <= maxJobs()) return {};
    return "--jobs " + std::to_string(jobs) + ": expected 1 to " + std::to_string(maxJobs()) +
           " (the machine's cores)";
}

}  // namespace

// At least two: the level tools start two workers unless told otherwise.
int maxJobs() { return std::max(2, int(std::thread::hardware_concurrency())); }

std::string checkLevelsOptions(const LevelsOptions& o) {
    if (std::find(std::begin(kLevelsActions), std::end(kLevelsActions), o.action) == std::end(kLevelsActions))
        return "levels: unknown action \"" + o.action + "\" (generate, order, build, verify, solve, sheet, script)";
    if (o.theme < 0 || o.theme > progress::kThemeCount)
        return "--theme " + std::to_string(o.theme) + ": expected 1 to " + std::to_string(progress::kThemeCount) +
               " (or none for every theme)";
    // `levels script --level N` names one of all the levels unless a theme is given.
    const int lastLevel = o.action == "script" && o.theme == 0 ? progress::kLevelCount : progress::kLevelsPerTheme;
    if (o.level < 0 || o.level > lastLevel)
        return "--level " + std::to_string(o.level) + ": expected 1 to " + std::to_string(lastLevel) +
               " (or none for every level)";
    if (o.density < 0) return "--density " + std::to_string(o.density) + ": expected 0 or more";
    return jobsProblem(o.jobs);
}

std::string checkMonkeyOptions(const MonkeyOptions& o) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negative values.
    if (!(o.slowFrameSeconds > 0))
        return "--slow-frame " + (std::ostringstream() << o.slowFrameSeconds).str() + ": expected a number of seconds above 0";
    return jobsProblem(o.jobs);
}

std::string checkSoundsAction(const std::string& action) {
    return action == "build" || action == "measure" ? std::string()
                                                    : "sounds: unknown action \"" + action + "\" (build or measure)";
}

}  // namespace app
