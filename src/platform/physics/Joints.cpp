// Hinge joints between two bodies, or between a body and a fixed point of the world.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

namespace platform::physics {

// Every refusal returns an empty id, and all checks come before the engine is touched, so a
// refused call makes no joint.
JointId PhysicsWorld::addHinge(const HingeDef& def) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("addHinge")) return {};
    if (!std::isfinite(def.anchorA.x) || !std::isfinite(def.anchorA.y) || !std::isfinite(def.anchorB.x) ||
        !std::isfinite(def.anchorB.y)) {
        w.report("addHinge: an anchor is not finite; no joint made");
        return {};
    }
    BodyRecord* a = w.liveBody(def.bodyA, "addHinge (body A)");
    if (!a) return {};
    b2Body* bodyA = a->body;
    b2Body* bodyB = nullptr;
    if (def.bodyB) {
        BodyRecord* b = w.liveBody(def.bodyB, "addHinge (body B)");
        if (!b) return {};
        bodyB = b->body;
        if (bodyB == bodyA) {
            w.report("addHinge: body " + std::to_string(def.bodyA.value) +
                     " cannot be hinged to itself; no joint made");
            return {};
        }
    } else {
        // One fixed body at the origin serves every hinge to the world: its frame is the world's.
        bodyB = w.groundBody();
    }

    b2RevoluteJointDef jd;
    jd.bodyA = bodyA;
    jd.bodyB = bodyB;
    jd.localAnchorA.Set(def.anchorA.x, def.anchorA.y);
    if (def.autoConfigureAnchorB) {
        // Carries anchor A through the world into body B's frame. With unrotated bodies, A at
        // (2,0), B at (5,0) and anchor A at (1,0), the point is (3,0) in the world and (-2,0) on
        // B.
        jd.localAnchorB = bodyB->GetLocalPoint(bodyA->GetWorldPoint(jd.localAnchorA));
    } else {
        jd.localAnchorB.Set(def.anchorB.x, def.anchorB.y);
    }
    // The engine measures the joint angle relative to this, so the angle starts at zero in the
    // present pose.
    jd.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    jd.collideConnected = false;

    // The id is the index the new record is about to get, so it must be read before the push.
    JointId id{uint32_t(w.joints.size())};
    // The engine listener reads this id back when the joint goes away together with one of its
    // bodies.
    jd.userData.pointer = id.value;
    w.joints.push_back(JointRecord{w.world->CreateJoint(&jd)});
    return id;
}

void PhysicsWorld::destroyJoint(JointId id) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("destroyJoint")) return;
    if (!exists(id)) {
        w.report("destroyJoint: joint " + std::to_string(id.value) +
                 " does not exist (destroyed, with one of its bodies, or never made)");
        return;
    }
    w.world->DestroyJoint(w.joints[id.value].joint);
    // The engine gives no goodbye call for a joint destroyed directly, so the record is cleared
    // here. The slot stays, which keeps every other id valid as an index.
    w.joints[id.value].joint = nullptr;
}

bool PhysicsWorld::exists(JointId id) const {
    return id.value != 0 && id.value < impl_->joints.size() && impl_->joints[id.value].joint;
}

}  // namespace platform::physics
