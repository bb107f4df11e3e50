/*
 * Records where bodies moved as marked cells of a fixed grid and tests sticks against those cells
 * and against each other. Sticks are treated as rotated rectangles, and both stick tests look for
 * an axis on which two rectangles are apart. The grid has 52 columns by 92 rows, from -6.5 to 6.5
 * across and -11 to 12 up, stored row by row. Whatever lies outside it is neither marked nor
 * found.
 */
#include "levels/Reach.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

/// A stick's outline in its own frame: two units long; a straight stick 0.3 thick, a bent one
/// from just below its ends to the top of its roof; a deadly cap stands out of either.
constexpr float kStickHalfLength = 1.0f;

struct Box {
    Vec2 centre, axisX, axisY;  // unit axes
    float hx, hy;
};

// The box is centred between its lower and upper edges, not on the stick's origin. A bent stick
// reaches 0.12 below and 0.46 above, so its centre moves 0.17 along its own up axis and its half
// height is 0.29. A straight stick stays centred.
Box boxOf(const StickDesc& s, Vec2 at) {
    const bool bent = s.kind == "Bump";
    float below = bent ? 0.12f : 0.15f, above = bent ? 0.46f : 0.15f;
    if (s.unbreakableCap) below = std::max(below, 0.21f), above = std::max(above, bent ? 0.6f : 0.21f);
    const float a = s.angle * 3.14159265f / 180.0f;
    const Vec2 ax{std::cos(a), std::sin(a)}, ay{-ax.y, ax.x};
    return {at + ay * ((above - below) / 2), ax, ay, kStickHalfLength, (above + below) / 2};
}

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Half the box's extent along `axis`.
float radiusAlong(const Box& b, Vec2 axis) { return b.hx * std::fabs(dot(b.axisX, axis)) + b.hy * std::fabs(dot(b.axisY, axis)); }

}  // namespace

ReachMask::ReachMask() : cells_(size_t(kCols * kRows), 0) {}

// The cells and their count must be reset together, or empty() would disagree with the grid.
void ReachMask::clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
    marked_ = 0;
}

void ReachMask::mark(Vec2 p, float radius) {
    // Converting a NaN or infinite value to int is undefined, so such points are dropped before
    // the cell arithmetic.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // At x = 0 with radius 0.35 the columns run from 24 to 27. A square wholly off the grid gives
    // a first index above the last, and the loops do nothing.
    const int c0 = std::max(0, int(std::floor((p.x - radius - kLeft) / kCell)));
    const int c1 = std::min(kCols - 1, int(std::floor((p.x + radius - kLeft) / kCell)));
    const int r0 = std::max(0, int(std::floor((p.y - radius - kBottom) / kCell)));
    const int r1 = std::min(kRows - 1, int(std::floor((p.y + radius - kBottom) / kCell)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            uint8_t& cell = cells_[size_t(r * kCols + c)];
            // Only a cell marked for the first time is counted, since squares along a path
            // overlap.
            marked_ += cell == 0;
            cell = 1;
        }
}

bool ReachMask::touches(Vec2 at, Vec2 half) const {
    const int c0 = std::max(0, int(std::floor((at.x - half.x - kLeft) / kCell)));
    const int c1 = std::min(kCols - 1, int(std::floor((at.x + half.x - kLeft) / kCell)));
    const int r0 = std::max(0, int(std::floor((at.y - half.y - kBottom) / kCell)));
    const int r1 = std::min(kRows - 1, int(std::floor((at.y + half.y - kBottom) / kCell)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (cells_[size_t(r * kCols + c)]) return true;
    return false;
}

// The upright bounds choose the candidate cells cheaply, then each marked one is tested against
// the turned box.
bool ReachMask::touches(const StickDesc& stick, Vec2 at) const {
    const Box b = boxOf(stick, at);
    const Vec2 half = stickHalfExtent(stick);
    const int c0 = std::max(0, int(std::floor((at.x - half.x - kLeft) / kCell)));
    const int c1 = std::min(kCols - 1, int(std::floor((at.x + half.x - kLeft) / kCell)));
    const int r0 = std::max(0, int(std::floor((at.y - half.y - kBottom) / kCell)));
    const int r1 = std::min(kRows - 1, int(std::floor((at.y + half.y - kBottom) / kCell)));
    // Only this cell's axes and half sizes are used, so its centre can stay at zero.
    const Box cell{{0, 0}, {1, 0}, {0, 1}, kCell / 2, kCell / 2};
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            if (!cells_[size_t(r * kCols + c)]) continue;
            // The marked cell against the stick's own box, not only its bounds.
            const Vec2 d = Vec2{kLeft + (float(c) + 0.5f) * kCell, kBottom + (float(r) + 0.5f) * kCell} - b.centre;
            // One separating axis is enough to clear a cell, and exact contact counts as meeting.
            // For a straight stick at 45 degrees the bounds reach about 0.81 each way, and this
            // drops cells in their empty corners.
            bool apart = false;
            for (Vec2 axis : {b.axisX, b.axisY, Vec2{1, 0}, Vec2{0, 1}})
                apart |= std::fabs(dot(d, axis)) > radiusAlong(b, axis) + radiusAlong(cell, axis);
            if (!apart) return true;
        }
    return false;
}

Vec2 stickHalfExtent(const StickDesc& s) {
    const Box b = boxOf(s, {0, 0});
    const float cx = std::fabs(b.centre.x), cy = std::fabs(b.centre.y);
    return {cx + radiusAlong(b, {1, 0}), cy + radiusAlong(b, {0, 1})};
}

// Two flat straight sticks, one 0.4 above the other, are apart because 0.4 exceeds 0.15 + 0.15; at
// 0.2 they overlap.
bool sticksOverlap(const StickDesc& a, Vec2 atA, const StickDesc& b, Vec2 atB) {
    const Box p = boxOf(a, atA), q = boxOf(b, atB);
    const Vec2 d = q.centre - p.centre;
    // Separating axes of two rectangles: the four edge directions.
    for (Vec2 axis : {p.axisX, p.axisY, q.axisX, q.axisY})
        if (std::fabs(dot(d, axis)) > radiusAlong(p, axis) + radiusAlong(q, axis)) return false;
    return true;
}

}  // namespace levels
