#pragma once
// A rope: once, when its object is created, a chain of hinged copies of a link template is built
// from a fixed hook down to a weight (a StableStick), which is hinged below the last link. The
// bird cuts the rope by touching a link; everything below the cut then falls.
#include "board/StableStick.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace board {

class Rope : public platform::Component {
public:
    /// The fixed body from which the first link hangs.
    platform::Ref<platform::RigidBody2D> hook;
    /// One link: an object with a hinge joint and a rigid body (tagged "Rope" to be cut). It is
    /// copied as it is, so a template kept in the scene sits active under an inactive holder.
    platform::ObjectRef linkPrefab;
    /// The weight at the rope's lower end.
    platform::Ref<StableStick> weigth;
    /// Number of links; fewer than 1 builds nothing and leaves the weight loose.
    int links = 7;

    /// Builds the rope.
    void onCreate() override;
    /// Copies the link template `links` times under this object, hinges each copy to the body
    /// above it (the hook for the first) and hangs the weight from the last one.
    void GenerateRope();
};

}  // namespace board
