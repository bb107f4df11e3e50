#pragma once
// The ranges of physics values that the engine works with. Scene files are held to them where a
// value is read (docs/scene-format.md lists them); the world refuses what still falls outside
// once an object's scale has been applied, so nothing can reach an engine assertion.

namespace platform::physics {

/// A collider's size as written: a box side, a circle radius, a polygon corner's distance.
constexpr double kMaxColliderSize = 1000;
/// Positions, offsets and anchors as written, and the limits of moving pieces.
constexpr double kMaxCoordinate = 100000;
/// A collider in the world (after scale): no corner, centre or radius beyond this.
constexpr double kMaxWorldExtent = 1000000;
constexpr double kMaxDensity = 1000000;
constexpr double kMaxMass = 1000000;
constexpr double kMaxFriction = 1000;
constexpr double kMaxBounce = 10;
constexpr double kMaxGravityScale = 1000;
constexpr double kMaxDrag = 10000;

}  // namespace platform::physics
