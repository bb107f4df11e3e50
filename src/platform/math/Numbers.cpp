/*
 * Number helpers in which only the random generator keeps state: each next() adds a fixed odd
 * constant to state_ and scrambles the sum, and range() spends exactly one draw, so the order of
 * calls decides every later value. raycast and parseInt report failure as an empty optional.
 */
#include "platform/math/Numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform {

float roundHalfEven(float v) { return std::nearbyint(v); }  // default rounding mode is to-even

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.length();
    // A zero len gets past the first test only when maxStep is negative, and would then divide by
    // zero below. From (0, 0) to (3, 4) with maxStep 2, len is 5 and the result is (1.2, 1.6).
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

std::optional<float> Plane::raycast(const Ray& ray) const {
    float denom = normal.x * ray.direction.x + normal.y * ray.direction.y + normal.z * ray.direction.z;
    if (std::fabs(denom) < 1e-12f) return std::nullopt;
    Vec3 d = point - ray.origin;
    float t = (normal.x * d.x + normal.y * d.y + normal.z * d.z) / denom;
    if (t < 0) return std::nullopt;
    return t;
}

uint64_t Random::next() {
    // splitmix64: small, fast, and the same on every machine.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::range(float lo, float hi) {
    // 24 random bits over [0, 2^24] inclusive so both ends can be reached.
    double u = double(next() % ((1u << 24) + 1)) / double(1u << 24);
    return float(lo + (double(hi) - double(lo)) * u);
}

std::string toText(long long v) { return std::to_string(v); }

std::optional<int> parseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // Where long is 64 bits wide, a value beyond int sets no ERANGE, hence the explicit bounds.
    if (end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return std::nullopt;
    return int(v);
}

}  // namespace platform
