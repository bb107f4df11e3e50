/*
 * Builds a rope from top to bottom when its object is created, giving each new link the body above
 * it and handing the last link to the weight.
 */
#include "board/Rope.h"

#include "platform/services/Runtime.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace board {

void Rope::onCreate() { GenerateRope(); }

void Rope::GenerateRope() {
    if (links < 1) return;
    platform::SceneObject* prefab = linkPrefab.get();
    // A link that cannot hold or be held would hang the weight from nothing: build no rope.
    if (!prefab || !prefab->getComponent<platform::HingeJoint2D>() || !prefab->getComponent<platform::RigidBody2D>()) {
        runtime().log().warn("Rope \"" + object().path() +
                             "\": linkPrefab must be an object with a HingeJoint2D and a RigidBody2D; no rope built");
        return;
    }
    platform::RigidBody2D* previous = hook.get();
    // `previous` carries the body to hang from. With 3 links, the first hangs from the hook, the
    // second from the first, the third from the second, and the weight from the third.
    for (int i = 0; i < links; ++i) {
        platform::SceneObject& link = scene().copyObject(*prefab, &object());
        auto* joint = link.getComponent<platform::HingeJoint2D>();
        auto* body = link.getComponent<platform::RigidBody2D>();
        joint->connectedBody = previous;
        joint->apply();
        if (i < links - 1) {
            previous = body;
        } else if (StableStick* weight = weigth.get()) {
            weight->ConnectRopeEnd(*body);
        }
    }
}

}  // namespace board
