/*
 * Parses a script word into a float, leaving `out` unwritten on refusal.
 */
#include "platform/scene/ScriptCommands.h"

#include <cmath>
#include <cstdlib>

namespace platform {

bool parseScriptCoordinate(const std::string& word, float& out) {
    constexpr double kLargestCoordinate = 1e6;
    char* end = nullptr;
    const double d = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it can't use, so "12px" is refused at 'p'.
    if (word.empty() || *end != '\0' || !std::isfinite(d) || std::fabs(d) > kLargestCoordinate) return false;
    out = float(d);
    return true;
}

}  // namespace platform
