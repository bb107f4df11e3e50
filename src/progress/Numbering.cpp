/*
 * Forwards number and text conversion to the platform helpers and builds theme scene names from
 * them.
 */
#include "progress/Numbering.h"

#include "platform/math/Numbers.h"

namespace progress {

std::string toText(long long v) { return platform::toText(v); }

std::optional<int> parseDecimal(std::string_view text) { return platform::parseInt(std::string(text)); }

std::string themeSceneName(int b) {
    std::string digits = toText(b);
    // 7 gives "Theme07" and 20 gives "Theme20".
    if (b >= 0 && b < 10) digits = "0" + digits;
    return "Theme" + digits;
}

}  // namespace progress
