#pragma once
// Where moving bodies went during a play, as cells of the board: a stick put down outside every
// marked cell is never touched by anything that moves, so the play ends the same way with the
// stick there as without it. The solver follows the flight with it instead of trying every grid
// point blindly.
#include <cstdint>
#include <vector>

#include "levels/LevelDesc.h"

namespace levels {

class ReachMask {
public:
    ReachMask();
    /// Marks the square of half side `radius` around `p`.
    void mark(Vec2 p, float radius);
    /// Whether the box of half extents `half` around `at` meets a marked cell.
    bool touches(Vec2 at, Vec2 half) const;
    /// Whether `stick` with its origin at `at` (its box at its angle) meets a marked cell.
    bool touches(const StickDesc& stick, Vec2 at) const;
    bool empty() const { return marked_ == 0; }
    void clear();

private:
    static constexpr float kCell = 0.25f, kLeft = -6.5f, kBottom = -11, kWidth = 13, kHeight = 23;
    static constexpr int kCols = int(kWidth / kCell), kRows = int(kHeight / kCell);
    std::vector<uint8_t> cells_;
    int marked_ = 0;
};

/// How far a body reaches from the point a play follows, world units: the bird's round body, and
/// any other moving body (hanging sticks and axes, blocks, links, saws) at its widest.
inline constexpr float kBirdReach = 0.35f, kBodyReach = 1.25f;
/// Room kept around every reach: the physics' contact margins and a bounce's first step.
inline constexpr float kReachMargin = 0.1f;

/// Half extents of a stick's box at its angle (a bent stick's roof included).
Vec2 stickHalfExtent(const StickDesc& stick);
/// Whether two sticks, at those origins, overlap (their boxes at their angles).
bool sticksOverlap(const StickDesc& a, Vec2 atA, const StickDesc& b, Vec2 atB);

}  // namespace levels
