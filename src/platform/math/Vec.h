#pragma once
// 2D and 3D points of 32-bit floats and unit quaternions for placement.
// World units for positions (grid points are whole numbers), pixels for screen positions.
#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    /// A 2D value written as a position gets z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    /// Component-wise product (scales).
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

/// Unit quaternion (x, y, z, w). Euler angles are in degrees, applied z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static Quat axisAngle(Vec3 axis, float degrees) {
        float h = degrees * kDegToRad * 0.5f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    /// Rotation about z only (the game's usual case).
    static Quat fromZ(float degrees) { return axisAngle({0, 0, 1}, degrees); }
    static Quat fromEuler(Vec3 degrees) {
        return axisAngle({0, 1, 0}, degrees.y) * axisAngle({1, 0, 0}, degrees.x) *
               axisAngle({0, 0, 1}, degrees.z);
    }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n <= 0) return {};
        return {x / n, y / n, z / n, w / n};
    }
    Vec3 rotate(Vec3 v) const {
        // v' = v + 2w(q×v) + 2 q×(q×v)
        Vec3 q{x, y, z};
        Vec3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z), 2 * (q.x * v.y - q.y * v.x)};
        return {v.x + w * t.x + (q.y * t.z - q.z * t.y),
                v.y + w * t.y + (q.z * t.x - q.x * t.z),
                v.z + w * t.z + (q.x * t.y - q.y * t.x)};
    }
    /// Euler angles in degrees, each in [0, 360), for the z-x-y order of fromEuler.
    Vec3 euler() const {
        // Rotation matrix elements needed for the YXZ decomposition.
        float m12 = 2 * (y * z - w * x);           // -sin(ex)
        float sx = -m12;
        if (sx > 1) sx = 1;
        if (sx < -1) sx = -1;
        float ex = std::asin(sx);
        float ey, ez;
        if (std::fabs(sx) < 0.9999f) {
            float m02 = 2 * (x * z + w * y);
            float m22 = 1 - 2 * (x * x + y * y);
            float m10 = 2 * (x * y + w * z);
            float m11 = 1 - 2 * (x * x + z * z);
            ey = std::atan2(m02, m22);
            ez = std::atan2(m10, m11);
        } else {
            float m01 = 2 * (x * y - w * z);
            float m00 = 1 - 2 * (y * y + z * z);
            ey = 0;
            ez = std::atan2(-m01, m00);
        }
        auto wrap = [](float deg) {
            deg = std::fmod(deg, 360.0f);
            if (deg < 0) deg += 360.0f;
            if (deg >= 360.0f) deg -= 360.0f;
            if (deg == 0.0f) deg = 0.0f;  // no negative zero
            return deg;
        };
        return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
    }
};

}  // namespace platform
