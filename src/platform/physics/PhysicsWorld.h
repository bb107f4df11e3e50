#pragma once
// The 2D physics world: rigid bodies, colliders, hinge joints, contact events and point queries.
// It knows nothing of scene objects: each collider carries an opaque owner value that comes back
// in its contact events.
//
// Units: world units (metres), seconds, kilograms, degrees counter-clockwise.
//
// Contact rules:
// - A pair is a trigger pair when either collider is a trigger, else a collision pair.
// - Trigger pairs get TriggerBegin when they start to overlap and TriggerEnd when they stop.
//   This holds for every combination of static, kinematic and dynamic bodies, also two
//   non-moving ones (a dragged static collider against a static trigger).
// - Two colliders of one body never pair. Two solid colliders of non-dynamic bodies never collide.
// - Collision pairs (at least one dynamic body) get CollisionBegin on the step they start to
//   touch and CollisionContinue on every later step while they touch. There is no collision end.
// - Changing a collider's trigger flag while it touches something ends the pair as the old kind
//   and begins it as the new one.
// - Destroying or disabling a collider or body ends its trigger pairs once (TriggerEnd with its
//   id and owner); its collision pairs simply stop continuing. Re-enabling begins them anew.
// - Changes made between steps are reported with the next step's events, so a pair that ends
//   and begins again before that (a body frozen inside a trigger) reports nothing. The ends of
//   removed colliders can instead be taken at once with takeEndsOfRemoved.
// - Events of one step come in the order their changes happened, then the continues in the order
//   their pairs began: never in an order that depends on addresses.
// - A trigger thinner than speed x step (0.02 s) can be crossed inside one step without any
//   event: keep triggers thicker than that. No body moves more than 2 units in one step
//   (100 units per second at 0.02 s).
//
// Misuse (a destroyed id, a non-finite value, a degenerate shape, a call while the world steps)
// never crashes: the call does nothing (or returns none) and a message names the call and the
// fault. Messages go to stderr unless a sink is set.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace platform::physics {

struct WorldImpl;

class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// A world with the given gravity (units per second squared); sleeping is off.
    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- world ---------------------------------------------------------------------------------
    /// Sets the world's gravity (units per second squared).
    void setGravity(Vec2 gravity);
    /// The world's gravity (units per second squared).
    Vec2 gravity() const;
    /// Advances the world by `dt` seconds, runs the overlap pass, and fills events() and poses().
    void step(float dt);
    /// Contact events of the last step (plus changes made before it); valid until the next step.
    /// Calls made while walking them (destroys, flag changes) are reported with the next step.
    const std::vector<ContactEvent>& events() const;
    /// Appends at once the trigger ends of colliders destroyed or disabled (themselves or their
    /// bodies) since the last step, while their owners still exist; the next step does not
    /// report them again.
    void takeEndsOfRemoved(std::vector<ContactEvent>& out);
    /// Position and angle of every enabled dynamic or kinematic body after the last step, by id.
    const std::vector<BodyPose>& poses() const;
    /// Hash of the bits of every body's position, angle and velocities, by id: equal hashes mean
    /// bit-identical worlds.
    uint64_t hashWorld() const;
    /// True while step() runs; calls that change the world are refused then.
    bool isStepping() const;
    /// Where misuse messages go (one line each, no trailing newline); empty: stderr.
    void setMessageSink(std::function<void(const std::string&)> sink);

    // --- bodies --------------------------------------------------------------------------------
    /// A new body; none when the definition holds a non-finite number.
    BodyId createBody(const BodyDef& def);
    /// Removes a body with its colliders and the joints attached to it.
    void destroyBody(BodyId body);
    /// Whether the id names a live body.
    bool exists(BodyId body) const;
    /// Changes the body's type; a frozen body keeps still and takes the type when released.
    void setType(BodyId body, BodyType type);
    /// The body's own type (a frozen body reports the type it returns to).
    BodyType type(BodyId body) const;
    /// Moves the body at once (world units, degrees).
    void setTransform(BodyId body, Vec2 position, float angleDegrees);
    /// World position of the body's origin.
    Vec2 position(BodyId body) const;
    /// The body's angle in degrees, counter-clockwise, not wrapped.
    float angleDegrees(BodyId body) const;
    /// Linear velocity in units per second.
    Vec2 velocity(BodyId body) const;
    /// Sets the linear velocity (units per second); no effect on static or frozen bodies.
    void setVelocity(BodyId body, Vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise.
    float angularVelocityDeg(BodyId body) const;
    /// Sets the angular velocity (degrees per second); no effect on static or frozen bodies.
    void setAngularVelocityDeg(BodyId body, float degreesPerSecond);
    /// Instant impulse at the centre of mass: velocity changes by impulse / mass. Dynamic only.
    void applyImpulse(BodyId body, Vec2 impulse);
    /// Freezes x, y and rotation together (the body still stops others) or releases them; a
    /// released body starts from rest.
    void setFrozen(BodyId body, bool frozen);
    /// Whether the body is frozen.
    bool isFrozen(BodyId body) const;
    /// A disabled body takes no part in the simulation, contacts or queries.
    void setEnabled(BodyId body, bool enabled);
    /// Whether the body takes part in the simulation.
    bool isEnabled(BodyId body) const;
    /// Sets the mass (kilograms, > 0) used while the body is dynamic.
    void setMass(BodyId body, float mass);
    /// The body's mass in kilograms, as set.
    float mass(BodyId body) const;
    /// Scales world gravity for this body (0: no gravity).
    void setGravityScale(BodyId body, float scale);
    /// The body's gravity scale.
    float gravityScale(BodyId body) const;

    // --- colliders -----------------------------------------------------------------------------
    /// Adds a collider of the given shape (body frame) to a body; none when the shape is refused.
    ColliderId addCollider(BodyId body, const ColliderShape& shape, const Material& material, uint64_t owner);
    /// Adds a box of full size `size` centred at `offset`, turned by `angleDegrees`.
    ColliderId addBox(BodyId body, Vec2 size, Vec2 offset, float angleDegrees, const Material& material,
                      uint64_t owner);
    /// Adds a circle of `radius` centred at `offset`.
    ColliderId addCircle(BodyId body, float radius, Vec2 offset, const Material& material, uint64_t owner);
    /// Adds a simple polygon (body frame, either winding); a concave one or one of more than 8
    /// corners is split into convex pieces that act as one collider.
    ColliderId addPolygon(BodyId body, std::span<const Vec2> points, const Material& material, uint64_t owner);
    /// A collider with no body of its own, fixed in the world at `position`/`angleDegrees` until
    /// setColliderTransform moves it.
    ColliderId addStaticCollider(const ColliderShape& shape, Vec2 position, float angleDegrees,
                                 const Material& material, uint64_t owner);
    /// Moves a collider made by addStaticCollider (world units, degrees).
    void setColliderTransform(ColliderId collider, Vec2 position, float angleDegrees);
    /// World position of a collider's frame (its body's origin, or its own for a static collider).
    Vec2 colliderPosition(ColliderId collider) const;
    /// Makes the collider a trigger (reports overlaps, stops nothing) or solid, at any time.
    void setTrigger(ColliderId collider, bool isTrigger);
    /// Whether the collider is a trigger.
    bool isTrigger(ColliderId collider) const;
    /// A disabled collider takes no part in contacts or queries; the body keeps its mass.
    void setColliderEnabled(ColliderId collider, bool enabled);
    /// Whether the collider is enabled (its body may still be disabled).
    bool isColliderEnabled(ColliderId collider) const;
    /// Removes a collider.
    void destroyCollider(ColliderId collider);
    /// Whether the id names a live collider.
    bool exists(ColliderId collider) const;
    /// The body a collider belongs to; none for a static collider without a body.
    BodyId bodyOf(ColliderId collider) const;
    /// The owner value given when the collider was made; 0 for an unknown id.
    uint64_t ownerOf(ColliderId collider) const;

    // --- joints --------------------------------------------------------------------------------
    /// Pins two bodies (or a body and the world) together at a point; none when refused.
    JointId addHinge(const HingeDef& def);
    /// Removes a joint.
    void destroyJoint(JointId joint);
    /// Whether the id names a live joint (destroying either body removes it).
    bool exists(JointId joint) const;

    // --- queries -------------------------------------------------------------------------------
    /// Every enabled collider that contains the world point, triggers included, by ascending id.
    std::vector<ColliderId> queryPoint(Vec2 point) const;
    /// The lowest-id collider that contains the world point, or none.
    ColliderId firstAtPoint(Vec2 point) const;
    /// A collider near a point and how far its outline is from it (0 when the point lies inside).
    struct Nearby {
        ColliderId collider;
        float distance = 0;
    };
    /// Every enabled collider whose outline lies within `reach` world units of the point
    /// (triggers included), each once, by ascending id.
    std::vector<Nearby> queryNear(Vec2 point, float reach) const;
    /// Every enabled collider of another body, triggers and dynamic bodies included, that the
    /// collider's shape would overlap if it lay `shift` world units from where it is now, by
    /// ascending id. Shapes that only touch, or overlap by less than `skin` units, do not count.
    std::vector<ColliderId> overlapsIfMoved(ColliderId collider, Vec2 shift, float skin = 0.02f) const;
    /// Points inside a collider, world units: the centre of each of its convex pieces (of a
    /// circle, its centre). A bent outline's own origin may lie outside it; these never do.
    std::vector<Vec2> insidePoints(ColliderId collider) const;

private:
    std::unique_ptr<WorldImpl> impl_;
};

}  // namespace platform::physics
