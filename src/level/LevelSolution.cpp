/*
 * Compares each axis separately, within 0.001 world units; a NaN coordinate is never in place.
 */
#include "level/LevelSolution.h"

#include <cmath>

namespace level {

bool LevelSolution::isInPlace(platform::Vec2 position, platform::Vec2 at) {
    constexpr float kTolerance = 1e-3f;
    return std::fabs(position.x - at.x) <= kTolerance && std::fabs(position.y - at.y) <= kTolerance;
}

}  // namespace level
