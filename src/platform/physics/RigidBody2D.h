#pragma once
// A rigid body on its object. Settings come from the scene file; velocities, impulses and the
// all-or-nothing constraints are for game code. The body follows its object when game code
// moves the object, and the object follows the body after every physics step.
#include <string>

#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsSystem;

class RigidBody2D : public Component {
public:
    std::string bodyType = "Dynamic";  // "Dynamic", "Kinematic" or "Static"
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    /// Held still (no gravity) until the first impulse or velocity change: a bird at its start.
    bool restUntilImpulse = false;

    /// Velocity in world units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Angular velocity in degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// An instantaneous impulse: velocity changes by impulse / mass.
    void addImpulse(Vec2 impulse);
    /// All constraints on (x, y and rotation frozen) or all off.
    void setFrozen(bool frozen);
    bool isFrozen() const { return frozen_; }
    /// Changes the body type ("Dynamic", "Kinematic", "Static").
    void setBodyType(const std::string& type);
    /// The body's position and angle in the physics world (after the last step).
    Vec2 bodyPosition() const;

    void onEnabled() override;
    void onDisabled() override;
    void onDestroy() override;

    // --- used by the physics bridge ------------------------------------------------------------
    physics::BodyId bodyId() const { return body_; }
    physics::BodyType typeValue() const;

private:
    friend class PhysicsSystem;
    void wake();
    PhysicsSystem* system_ = nullptr;
    physics::BodyId body_{};
    bool frozen_ = false;
    bool resting_ = false;
    uint64_t syncedVersion_ = ~0ull;
    // The object's place before and after the last step, for drawing it in between while the
    // object is still where that step put it.
    Vec2 stepFrom_{}, stepTo_{};
    float angleOfStep_ = 0;  // degrees about z after the step
    float turnOfStep_ = 0;   // degrees about z from before the step to after it
    bool stepped_ = false;
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;
    Vec2 pendingImpulse_{};
};

}  // namespace platform
