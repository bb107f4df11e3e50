#pragma once
// Number helpers the game relies on: rounding halves to even, distances, stepping toward a
// point, a plane and ray intersection, and a seeded uniform random float.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/math/Vec.h"

namespace platform {

/// Nearest whole number; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
float roundHalfEven(float v);
/// Euclidean distance between two 2D points.
float distance(Vec2 a, Vec2 b);
/// Moves `from` toward `to` by at most `maxStep`; never overshoots.
Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 at(float t) const { return origin + direction * t; }
};
/// A plane through `point` with normal `normal`.
struct Plane {
    Vec3 normal{0, 0, -1};
    Vec3 point{};
    /// Distance along the ray to the plane, or nothing when the ray is parallel or points away.
    std::optional<float> raycast(const Ray& ray) const;
};

/// Uniform random float in the closed range [lo, hi]. Deterministic for a given seed.
class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
    void seed(uint64_t s) { state_ = s; }
    float range(float lo, float hi);
    uint64_t next();

private:
    uint64_t state_;
};

/// Integer to text: plain decimal, no leading zeros, minus sign only for negatives.
std::string toText(long long v);
/// Text to integer by decimal parsing ("01" reads as 1, " 7" and "+7" read as 7); nothing if
/// the text is not a decimal integer in range.
std::optional<int> parseInt(const std::string& text);

}  // namespace platform
