#pragma once
// The bridge between scene objects and the physics world: bodies, colliders and joints of
// components, transforms copied both ways around each step, and contact events turned into the
// trigger and collision hooks of both objects' components.
#include <memory>
#include <vector>

#include "platform/scene/Subsystem.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Scene;
class SceneContext;
class SceneObject;
class RigidBody2D;
class Collider2D;
class HingeJoint2D;

class PhysicsSystem : public Subsystem {
public:
    explicit PhysicsSystem(SceneContext& context);
    ~PhysicsSystem() override;

    physics::PhysicsWorld& world() { return *world_; }
    /// The bridge of a runtime, or nullptr when physics is not installed.
    static PhysicsSystem* of(SceneContext& context);
    /// The bridge of the runtime around a scene, or nullptr.
    static PhysicsSystem* of(Scene& scene);
    /// The bridge of the current scene's runtime, or nullptr.
    static PhysicsSystem* current();

    void physicsStep(SceneContext& context) override;
    void sceneUnloading(SceneContext& context) override;
    void lateFrame(SceneContext& context) override;
    void endOfFrame(SceneContext& context) override;

    /// The object whose collider contains the world point (triggers too). Of several, the one
    /// drawn on top (highest sprite draw order), then the one made last.
    SceneObject* colliderAt(Vec2 world);
    /// A world point where a press reaches `o` (its collider, or a part's, is the one the point
    /// query reports there): its origin when that works, else a point inside its outline; its
    /// origin when nothing works.
    Vec2 pressPointOf(const SceneObject& o);
    /// Every object whose collider contains the point, in that order.
    std::vector<SceneObject*> collidersAt(Vec2 world);
    /// Every object with a collider whose outline lies within `reach` world units of the point,
    /// the nearest outline first (a point inside is at 0); among equals, as collidersAt orders them.
    std::vector<SceneObject*> collidersNear(Vec2 world, float reach);
    /// Every object outside `root`'s subtree that the colliders of that subtree would overlap if
    /// the subtree lay `shift` world units from where it is now (triggers and moving bodies
    /// included; touching is not overlapping), each once, in the order their colliders were made.
    /// Asks the world as it is now, whatever the last step saw.
    std::vector<SceneObject*> overlapsIfMoved(const SceneObject& root, Vec2 shift);
    /// Brings new colliders and joints and game-made moves into the world (before a step or a query).
    void sync();
    /// A hash of every body's placement and velocity (determinism checks).
    uint64_t hashWorld() const { return world_->hashWorld(); }

    // --- used by the components -----------------------------------------------------------------
    void bodyEnabled(RigidBody2D& b);
    void bodyDisabled(RigidBody2D& b, bool destroyed);
    void colliderEnabled(Collider2D& c);
    void colliderDisabled(Collider2D& c);
    void jointEnabled(HingeJoint2D& j);
    void jointDisabled(HingeJoint2D& j);
    /// Sends the end contacts of colliders that just went away, while both objects still exist.
    void sendEndsNow();
    /// Makes the world again from the live components, in scene order.
    void rebuildWorld();


private:
    void createCollider(Collider2D& c);
    void createJoint(HingeJoint2D& j);
    void writeBack();
    void dispatch(const std::vector<physics::ContactEvent>& events);
    RigidBody2D* bodyFor(const SceneObject& o) const;

    SceneContext& context_;
    std::unique_ptr<physics::PhysicsWorld> world_;
    std::vector<RigidBody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<HingeJoint2D*> pendingJoints_;
    bool unloading_ = false;
    bool rebuildPending_ = false;
    bool rebuilding_ = false;
};

}  // namespace platform
