#pragma once
// Box, circle and polygon colliders. A collider belongs to the rigid body on its object or the
// nearest ancestor with one; without a body it is static and follows its object's transform
// every step (a dragged stick). The trigger flag may be switched at any time.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsSystem;
class RigidBody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounce = 0;
    float density = 1;
    Vec2 offset{};

    /// Switches the trigger flag; begin/end of the new kind follow for whatever it overlaps.
    void setTrigger(bool trigger);
    bool trigger() const { return isTrigger; }
    /// The shape in the collider's own frame, before its object's scale.
    virtual physics::ColliderShape localShape() const = 0;

    void onEnabled() override;
    void onDisabled() override;
    void onDestroy() override;

    physics::ColliderId colliderId() const { return id_; }

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    physics::ColliderId id_{};
    ObjectId bodyObject_{};  // the object whose rigid body carries it; empty: static
    Vec2 bodyOffset_{};      // on a body: where its object sat in the body's frame when made
    float bodyAngle_ = 0;
    uint64_t syncedVersion_ = ~0ull;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    physics::ColliderShape localShape() const override { return physics::ColliderShape::box(size, offset); }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    physics::ColliderShape localShape() const override { return physics::ColliderShape::circle(radius, offset); }
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    physics::ColliderShape localShape() const override {
        std::vector<Vec2> p = points;
        for (auto& q : p) q += offset;
        return physics::ColliderShape::polygon(std::move(p));
    }
};

}  // namespace platform
