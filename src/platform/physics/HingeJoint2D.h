#pragma once
// A hinge joint (also addable at run time): pins a point of this object's rigid body (`anchor`,
// in its own local space) to a point of the connected body (`connectedAnchor`, in that body's
// local space), or to the world when no body is connected. With autoConfigureConnectedAnchor the
// connected anchor is computed from where the anchor is when the joint is made.
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace platform {

class PhysicsSystem;

class HingeJoint2D : public Component {
public:
    Ref<RigidBody2D> connectedBody;
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;

    /// Remakes the joint with the current settings (after changing them at run time).
    void apply();
    bool isJoined() const;

    void onEnabled() override;
    void onDisabled() override;
    void onDestroy() override;

    physics::JointId jointId() const { return id_; }

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    physics::JointId id_{};
};

}  // namespace platform
