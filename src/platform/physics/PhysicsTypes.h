#pragma once
// Value types of the 2D physics world: ids, body and collider descriptions, hinge descriptions
// and contact events. No physics engine type appears here: game code sees only these.
#include <compare>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/math/Vec.h"

namespace platform::physics {

// Ids are small counters, never reused within one world; 0 means "none".
struct BodyId {
    uint32_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const BodyId&) const = default;
};
struct ColliderId {
    uint32_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const ColliderId&) const = default;
};
struct JointId {
    uint32_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const JointId&) const = default;
};

enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

/// A rigid body. Angles in degrees (counter-clockwise), mass in kilograms, drags per second.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    float angleDegrees = 0;
    /// Used as given for a dynamic body (> 0), whatever the area and density of its colliders.
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
};

/// Surface of a collider. Density only shares the body's mass between its colliders.
struct Material {
    float friction = 0.4f;
    float bounce = 0;  // restitution, 0 (dead) to 1 (elastic)
    float density = 1;
    bool isTrigger = false;
};

/// A collider's outline in its body's frame (or, for a static collider, in its own frame).
struct ColliderShape {
    enum class Kind : uint8_t { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    Vec2 size{1, 1};        // box: full width and height
    Vec2 offset{};          // box and circle: centre
    float angleDegrees = 0; // box: turn about its centre
    float radius = 0.5f;    // circle
    std::vector<Vec2> points;  // polygon: a simple outline of either winding; concave ones are split

    static ColliderShape box(Vec2 size, Vec2 offset = {}, float angleDegrees = 0) {
        ColliderShape s;
        s.kind = Kind::Box;
        s.size = size;
        s.offset = offset;
        s.angleDegrees = angleDegrees;
        return s;
    }
    static ColliderShape circle(float radius, Vec2 offset = {}) {
        ColliderShape s;
        s.kind = Kind::Circle;
        s.radius = radius;
        s.offset = offset;
        return s;
    }
    static ColliderShape polygon(std::vector<Vec2> points) {
        ColliderShape s;
        s.kind = Kind::Polygon;
        s.points = std::move(points);
        return s;
    }
};

/// A pin joint: a point of A and a point of B held together, free to turn.
struct HingeDef {
    BodyId bodyA;
    BodyId bodyB;           // none: A is pinned to a fixed point of the world
    Vec2 anchorA{};         // in A's frame
    Vec2 anchorB{};         // in B's frame, or a world point when bodyB is none
    /// Derive anchorB from where anchorA is now, so the joint starts satisfied.
    bool autoConfigureAnchorB = true;
};

enum class ContactKind : uint8_t { TriggerBegin, TriggerEnd, CollisionBegin, CollisionContinue };

/// One contact report for a pair of colliders, a < b. Owners are the values given when the
/// colliders were made; they stay valid in the end report of a collider already destroyed.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerBegin;
    ColliderId a, b;
    uint64_t ownerA = 0, ownerB = 0;
};

/// Where a moving body (dynamic or kinematic) is after a step.
struct BodyPose {
    BodyId body;
    Vec2 position{};
    float angleDegrees = 0;
};

}  // namespace platform::physics

template <>
struct std::hash<platform::physics::BodyId> {
    size_t operator()(platform::physics::BodyId id) const noexcept { return id.value; }
};
template <>
struct std::hash<platform::physics::ColliderId> {
    size_t operator()(platform::physics::ColliderId id) const noexcept { return id.value; }
};
template <>
struct std::hash<platform::physics::JointId> {
    size_t operator()(platform::physics::JointId id) const noexcept { return id.value; }
};
