#pragma once
// Splits a simple polygon into convex pieces small enough for the physics engine (at most 8
// corners each), or says why it cannot: too few points, crossing edges, no area.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace platform::physics {

struct ConvexPieces {
    std::vector<std::vector<Vec2>> pieces;  // each convex, counter-clockwise
    std::string error;                      // empty when the split succeeded
    bool ok() const { return error.empty(); }
};

/// Convex pieces covering the simple polygon `points` (either winding). Corners closer than
/// `minEdge` are merged and straight-through corners dropped; a convex outline of at most
/// `maxCorners` corners comes back as one piece.
ConvexPieces splitConvex(std::span<const Vec2> points, size_t maxCorners = 8, float minEdge = 0.005f);

}  // namespace platform::physics
