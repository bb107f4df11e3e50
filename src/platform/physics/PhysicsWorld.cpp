// The world and its bodies: creation, types, transforms, velocities, freezing, the step and the
// readbacks after it.
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/WorldImpl.h"

namespace platform::physics {
namespace {

b2BodyType engineType(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the three enumerators; such a body is made static and so
    // does not move.
    return b2_staticBody;
}

// NaN and both infinities fail this test. The engine asserts on such numbers in a body definition,
// so values are tested before they are handed over.
bool finite(float v) { return std::isfinite(v); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }


}  // namespace

// Gravity is tested twice: here so that the engine starts with usable numbers, and again in the
// body because report needs impl_ to exist.
PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<WorldImpl>(finite(gravity) ? gravity : Vec2{})) {
    if (!finite(gravity)) impl_->report("PhysicsWorld: gravity " + text(gravity) + " is not finite; using (0, 0)");
}

// Defined here because unique_ptr can delete a WorldImpl only where that type is complete.
PhysicsWorld::~PhysicsWorld() = default;

// --- world ---------------------------------------------------------------------------------------

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (impl_->refuseWhileStepping("setGravity")) return;
    if (!finite(gravity)) {
        impl_->report("setGravity: gravity " + text(gravity) + " is not finite; ignored");
        return;
    }
    impl_->world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = impl_->world->GetGravity();
    return {g.x, g.y};
}

// Runs in a fixed order: the engine moves the bodies, the overlap pass adds to the tracker, the
// tracker writes the events, then the poses are read. A step of 0 is accepted and still renews
// events and poses.
void PhysicsWorld::step(float dt) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("step")) return;
    // Written as a negation so that NaN is caught too, since comparing NaN gives false. Infinity
    // passes the first test and fails the second.
    if (!(dt >= 0) || !finite(dt)) {
        w.report("step: time step " + text(dt) + " must be a finite number >= 0; no step taken");
        return;
    }
    // Cleared only once the time step is accepted, so a refused step leaves the last events and
    // poses readable.
    w.events.clear();
    w.stepping = true;
    w.world->Step(dt, kVelocityIterations, kPositionIterations);

    // Kinematic bodies moved by their velocity during the step: their overlaps may have changed.
    for (BodyId id : w.movingBodies) {
        // The body is used without a null check, so movingBodies must hold live bodies only;
        // updateMoving is called wherever a body is made, destroyed or changes type.
        const BodyRecord& r = w.bodies[id.value];
        const b2Body* b = r.body;
        // The engine makes contacts only where at least one body is dynamic, so a kinematic body's
        // overlaps with static or kinematic ones need the separate pass below.
        if (b->GetType() != b2_kinematicBody || !b->IsEnabled()) continue;
        const b2Vec2& v = b->GetLinearVelocity();
        if (v.x != 0 || v.y != 0 || b->GetAngularVelocity() != 0) w.markCollidersMoved(r);
    }
    // Must come before the flush, so that what this pass finds is reported with this step.
    w.overlap.run(w, w.tracker);
    w.tracker.flush(w.events);

    w.poses.clear();
    for (BodyId id : w.movingBodies) {
        const b2Body* b = w.bodies[id.value].body;
        if (!b->IsEnabled()) continue;
        // The engine's angle is not wrapped: a body that has turned one and a half times from 0
        // reads 540, not 180. Callers comparing angles have to take the remainder.
        w.poses.push_back(BodyPose{id, {b->GetPosition().x, b->GetPosition().y}, b->GetAngle() * kRadToDeg});
    }
    w.stepping = false;
}

// The reference shows the list itself, which the next step clears and refills; copy it if the
// handling of an event may lead to another step.
const std::vector<ContactEvent>& PhysicsWorld::events() const { return impl_->events; }

void PhysicsWorld::takeEndsOfRemoved(std::vector<ContactEvent>& out) {
    if (impl_->refuseWhileStepping("takeEndsOfRemoved")) return;
    impl_->tracker.flushRemovals(out);
}

const std::vector<BodyPose>& PhysicsWorld::poses() const { return impl_->poses; }

// Works on exact bits, so the smallest difference in a float changes the result, and 0 and -0
// differ. Ids are not mixed in, so slots of destroyed bodies leave no trace.
uint64_t PhysicsWorld::hashWorld() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the bits, bodies by id
    auto mix = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the lowest byte first whatever the machine's byte order: 1.0f has the
            // bits 0x3f800000 and goes in as 00, 00, 80, 3f.
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const BodyRecord& r : impl_->bodies) {
        if (!r.body) continue;
        mix(r.body->GetPosition().x);
        mix(r.body->GetPosition().y);
        mix(r.body->GetAngle());
        mix(r.body->GetLinearVelocity().x);
        mix(r.body->GetLinearVelocity().y);
        mix(r.body->GetAngularVelocity());
    }
    return h;
}

bool PhysicsWorld::isStepping() const { return impl_->stepping; }

void PhysicsWorld::setMessageSink(std::function<void(const std::string&)> sink) { impl_->sink = std::move(sink); }

// --- bodies --------------------------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("createBody")) return {};
    if (!finite(def.position) || !finite(def.angleDegrees) || !finite(def.gravityScale) || !finite(def.mass) ||
        !finite(def.linearDrag) || !finite(def.angularDrag)) {
        w.report("createBody: the definition holds a non-finite number (position " + text(def.position) +
                 ", angle " + text(def.angleDegrees) + ", mass " + text(def.mass) + "); no body made");
        return {};
    }
    BodyRecord record;
    record.type = def.type;
    // A mass of 5000000 becomes 1000000. Zero and negative masses pass through here and are
    // replaced just below.
    record.mass = std::min(def.mass, float(kMaxMass));
    if (def.mass <= 0) {
        // Other types get the 1 without a message, because their mass has no effect until setType
        // makes them dynamic.
        if (def.type == BodyType::Dynamic)
            w.report("createBody: mass " + text(def.mass) + " must be > 0 for a dynamic body; using 1");
        record.mass = 1;
    }
    b2BodyDef bd;
    bd.type = engineType(def.type);
    bd.position.Set(def.position.x, def.position.y);
    bd.angle = def.angleDegrees * kDegToRad;
    bd.gravityScale = def.gravityScale;
    // The engine asserts that damping is not negative.
    bd.linearDamping = def.linearDrag < 0 ? 0 : def.linearDrag;
    bd.angularDamping = def.angularDrag < 0 ? 0 : def.angularDrag;
    bd.fixedRotation = def.fixedRotation;
    // No body falls asleep, so one at rest goes on being simulated and needs no waking when
    // something near it changes.
    bd.allowSleep = false;
    if (def.linearDrag < 0 || def.angularDrag < 0)
        w.report("createBody: drag below 0 (linear " + text(def.linearDrag) + ", angular " + text(def.angularDrag) +
                 ") is taken as 0");

    // The id is the index of the slot about to be filled, so it must be taken before push_back.
    // Slots are not removed, which keeps ids from being reused; slot 0 has to be occupied
    // beforehand, since 0 means none.
    BodyId id{uint32_t(w.bodies.size())};
    bd.userData.pointer = id.value;
    record.body = w.world->CreateBody(&bd);
    w.bodies.push_back(std::move(record));
    w.applyMass(w.bodies.back());
    w.updateMoving(id);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("destroyBody")) return;
    BodyRecord* r = w.liveBody(id, "destroyBody");
    if (!r) return;
    // The engine ends the body's contacts (noted as ends) and removes its joints (jointGone).
    w.world->DestroyBody(r->body);
    // The slot stays with a null body, which is how later calls recognise the id as gone.
    r->body = nullptr;
    for (ColliderId c : r->colliders) {
        ColliderRecord& cr = w.colliders[c.value];
        // The engine destroyed the fixtures along with the body, so these pointers must be dropped
        // before the collider is retired.
        cr.fixtures.clear();
        w.retireCollider(c, cr);
    }
    r->colliders.clear();
    w.updateMoving(id);
}

// Asks without reporting anything. Bodies that only carry a static collider share the table but do
// not count as bodies to callers.
bool PhysicsWorld::exists(BodyId id) const {
    return id.value != 0 && id.value < impl_->bodies.size() && impl_->bodies[id.value].body &&
           !impl_->bodies[id.value].hostsStaticCollider;
}

void PhysicsWorld::setType(BodyId id, BodyType type) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setType")) return;
    BodyRecord* r = w.liveBody(id, "setType");
    if (!r || r->type == type) return;
    r->type = type;
    // A frozen body only remembers the new type: set to Dynamic while held, it stays kinematic in
    // the engine until setFrozen(false) applies it.
    if (r->frozen) return;  // taken when released
    r->body->SetType(engineType(type));
    if (type == BodyType::Dynamic) w.pairAtNextStep();
    // Changing the type makes the engine work out the mass from the fixtures again, so the body's
    // own mass has to be put back afterwards.
    w.applyMass(*r);
    w.updateMoving(id);
    w.markCollidersMoved(*r);
}

// Gives the type asked for, also while the body is frozen and held as another type in the engine.
BodyType PhysicsWorld::type(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "type");
    return r ? r->type : BodyType::Static;
}

void PhysicsWorld::setTransform(BodyId id, Vec2 position, float angleDegrees) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setTransform")) return;
    BodyRecord* r = w.liveBody(id, "setTransform");
    if (!r) return;
    if (!finite(position) || !finite(angleDegrees)) {
        w.report("setTransform: position " + text(position) + " or angle " + text(angleDegrees) +
                 " is not finite; ignored");
        return;
    }
    r->body->SetTransform(b2Vec2(position.x, position.y), angleDegrees * kDegToRad);
    // Tests the engine's type, not the record's: a frozen dynamic body is held as kinematic, so
    // its overlaps must be looked at again as well.
    if (r->body->GetType() != b2_dynamicBody) w.markCollidersMoved(*r);
}

Vec2 PhysicsWorld::position(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "position");
    // A missing body reads as (0, 0), just like one at the origin; exists tells them apart.
    if (!r) return {};
    return {r->body->GetPosition().x, r->body->GetPosition().y};
}

float PhysicsWorld::angleDegrees(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "angleDegrees");
    return r ? r->body->GetAngle() * kRadToDeg : 0.0f;
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "velocity");
    if (!r) return {};
    return {r->body->GetLinearVelocity().x, r->body->GetLinearVelocity().y};
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 v) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setVelocity")) return;
    BodyRecord* r = w.liveBody(id, "setVelocity");
    // A velocity given to a frozen body is dropped, not kept for its release.
    if (!r || r->frozen) return;
    if (!finite(v)) {
        w.report("setVelocity: velocity " + text(v) + " is not finite; ignored");
        return;
    }
    r->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float PhysicsWorld::angularVelocityDeg(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "angularVelocityDeg");
    return r ? r->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::setAngularVelocityDeg(BodyId id, float degreesPerSecond) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setAngularVelocityDeg")) return;
    BodyRecord* r = w.liveBody(id, "setAngularVelocityDeg");
    if (!r || r->frozen) return;
    if (!finite(degreesPerSecond)) {
        w.report("setAngularVelocityDeg: " + text(degreesPerSecond) + " is not finite; ignored");
        return;
    }
    r->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsWorld::applyImpulse(BodyId id, Vec2 impulse) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("applyImpulse")) return;
    BodyRecord* r = w.liveBody(id, "applyImpulse");
    if (!r || r->frozen) return;
    if (!finite(impulse)) {
        w.report("applyImpulse: impulse " + text(impulse) + " is not finite; ignored");
        return;
    }
    // Acting at the centre of mass, it adds no spin: an impulse of (6, 0) on a dynamic body of 2
    // kg adds 3 to its x velocity. The engine ignores it for other types.
    r->body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void PhysicsWorld::setFrozen(BodyId id, bool frozen) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setFrozen")) return;
    BodyRecord* r = w.liveBody(id, "setFrozen");
    if (!r || r->frozen == frozen) return;
    r->frozen = frozen;
    // There are no per-axis locks: a kinematic body at rest holds x, y and rotation and still
    // stops what runs into it.
    // A static body holds still already and stays static.
    b2BodyType heldType = r->type == BodyType::Static ? b2_staticBody : b2_kinematicBody;
    r->body->SetType(frozen ? heldType : engineType(r->type));
    // A kinematic body would keep drifting with the velocity it had. This also runs on release, so
    // a body starts again from rest and its speed before freezing is lost.
    r->body->SetLinearVelocity(b2Vec2(0, 0));
    r->body->SetAngularVelocity(0);
    if (!frozen && r->type == BodyType::Dynamic) w.pairAtNextStep();
    w.applyMass(*r);
    w.updateMoving(id);
    w.markCollidersMoved(*r);
}

bool PhysicsWorld::isFrozen(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "isFrozen");
    return r && r->frozen;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setEnabled")) return;
    BodyRecord* r = w.liveBody(id, "setEnabled");
    if (!r || r->body->IsEnabled() == enabled) return;
    r->body->SetEnabled(enabled);  // disabling ends the body's contacts at once
    // Presence depends on the body being enabled, so each collider is refreshed after the switch,
    // in both directions.
    for (ColliderId c : r->colliders) w.refreshPresence(c);
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "isEnabled");
    return r && r->body->IsEnabled();
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setMass")) return;
    BodyRecord* r = w.liveBody(id, "setMass");
    if (!r) return;
    if (!(mass > 0) || !finite(mass)) {
        w.report("setMass: mass " + text(mass) + " must be a finite number > 0; ignored");
        return;
    }
    // Kept in the record whatever the type, so that a body held or not yet dynamic has it ready
    // when its type changes.
    r->mass = mass;
    w.applyMass(*r);
}

float PhysicsWorld::mass(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "mass");
    // Read from the record because the engine gives 0 for static and kinematic bodies, frozen ones
    // included.
    return r ? r->mass : 0.0f;
}

void PhysicsWorld::setGravityScale(BodyId id, float scale) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setGravityScale")) return;
    BodyRecord* r = w.liveBody(id, "setGravityScale");
    if (!r) return;
    if (!finite(scale)) {
        w.report("setGravityScale: " + text(scale) + " is not finite; ignored");
        return;
    }
    // Frozen bodies are not turned away here: gravity does not act on them while held, and the new
    // scale counts once they are released. A negative scale makes a body fall upwards.
    r->body->SetGravityScale(scale);
}

float PhysicsWorld::gravityScale(BodyId id) const {
    BodyRecord* r = impl_->liveBody(id, "gravityScale");
    return r ? r->body->GetGravityScale() : 0.0f;
}

}  // namespace platform::physics
