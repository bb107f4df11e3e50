// Colliders: shapes on bodies and static colliders of their own, trigger flags, enabling and
// removal.
#include <box2d/box2d.h>

#include <cmath>
#include <optional>

#include "platform/physics/ConvexPieces.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

namespace platform::physics {
namespace {

// The engine's smallest meaningful length: shorter box sides collapse into nothing.
constexpr float kMinSide = b2_linearSlop;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Beyond this the engine's sums of mass and inertia overflow or lose all precision.
bool withinWorld(float v) { return std::fabs(v) <= float(kMaxWorldExtent); }
bool withinWorld(Vec2 v) { return withinWorld(v.x) && withinWorld(v.y); }
std::string tooLarge() { return " is beyond the world's extent of " + text(float(kMaxWorldExtent)); }

// Checks a shape and turns it into geometry in the body's frame: a centre and radius for a circle,
// convex corner lists for the rest. On refusal the result is empty and error holds a phrase
// without the name of the call, which the callers put in front.
std::optional<ResolvedShape> resolve(const ColliderShape& shape, std::string& error) {
    ResolvedShape out;
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            if (!finite(shape.offset) || !std::isfinite(shape.radius) || !(shape.radius > 0)) {
                error = "circle radius " + text(shape.radius) + " must be > 0 (offset " +
                        text(shape.offset) + ")";
                return std::nullopt;
            }
            if (!withinWorld(shape.radius) || !withinWorld(shape.offset)) {
                error = "circle radius " + text(shape.radius) + " or offset " + text(shape.offset) + tooLarge();
                return std::nullopt;
            }
            out.circle = true;
            out.center = shape.offset;
            out.radius = shape.radius;
            return out;
        case ColliderShape::Kind::Box: {
            if (!finite(shape.size) || !finite(shape.offset) || !std::isfinite(shape.angleDegrees)) {
                error = "box size " + text(shape.size) + ", offset " + text(shape.offset) + " or angle " +
                        text(shape.angleDegrees) + " is not finite";
                return std::nullopt;
            }
            // Zero and negative sides are refused here too, so the half axes below never flip and
            // the corner order stays the same.
            if (!(shape.size.x >= kMinSide) || !(shape.size.y >= kMinSide)) {
                error = "box size " + text(shape.size) + " must be at least " + text(kMinSide) +
                        " on each side (offset " + text(shape.offset) + ")";
                return std::nullopt;
            }
            if (!withinWorld(shape.size) || !withinWorld(shape.offset)) {
                error = "box size " + text(shape.size) + " or offset " + text(shape.offset) + tooLarge();
                return std::nullopt;
            }
            // ux and uy run from the box's centre to the middle of two adjacent sides, already
            // turned by the angle. Size (2, 1) at 90 degrees gives ux = (0, 1) and uy = (-0.5, 0),
            // so the corners around a zero offset are (0.5, -1), (0.5, 1), (-0.5, 1), (-0.5, -1),
            // counter-clockwise.
            float a = shape.angleDegrees * kDegToRad;
            Vec2 ux{std::cos(a) * shape.size.x * 0.5f, std::sin(a) * shape.size.x * 0.5f};
            Vec2 uy{-std::sin(a) * shape.size.y * 0.5f, std::cos(a) * shape.size.y * 0.5f};
            Vec2 c = shape.offset;
            out.pieces.push_back({c - ux - uy, c + ux - uy, c + ux + uy, c - ux + uy});
            return out;
        }
        case ColliderShape::Kind::Polygon: {
            // An empty point list passes this loop untouched and is left for splitConvex to judge.
            for (Vec2 p : shape.points)
                if (!finite(p) || !withinWorld(p)) {
                    error = "polygon corner " + text(p) + (finite(p) ? tooLarge() : " is not finite");
                    return std::nullopt;
                }
            // A Box2D polygon holds at most b2_maxPolygonVertices corners, so that limit goes
            // along with the outline. One collider may therefore end up with several pieces.
            ConvexPieces split = splitConvex(shape.points, b2_maxPolygonVertices, kMinSide);
            if (!split.ok()) {
                error = "polygon of " + std::to_string(shape.points.size()) + " points refused: " + split.error;
                return std::nullopt;
            }
            out.pieces = std::move(split.pieces);
            return out;
        }
    }
    // Reached only when kind matches none of the cases, since each of them returns.
    error = "unknown shape kind";
    return std::nullopt;
}

// Zero is allowed for all three values and the upper limits are inclusive. The finite tests come
// first, so NaN and infinity are refused whatever the limits are.
bool validMaterial(const Material& m) {
    return std::isfinite(m.friction) && std::isfinite(m.bounce) && std::isfinite(m.density) && m.friction >= 0 &&
           m.bounce >= 0 && m.density >= 0 && m.friction <= float(kMaxFriction) && m.bounce <= float(kMaxBounce) &&
           m.density <= float(kMaxDensity);
}

// Last stage of each way to add a collider. The caller must already have made sure that the world
// is not stepping and that bodyId names a live body, because it indexes w.bodies directly. Both
// refusals come before anything is changed, so a failed call leaves the body and the collider list
// as they were.
ColliderId attach(WorldImpl& w, BodyId bodyId, const ColliderShape& shape, const Material& material, uint64_t owner,
                  const char* call) {
    std::string error;
    std::optional<ResolvedShape> resolved = resolve(shape, error);
    if (!resolved) {
        w.report(std::string(call) + ": " + error + "; no collider made");
        return {};
    }
    if (!validMaterial(material)) {
        w.report(std::string(call) + ": material friction " + text(material.friction) + ", bounce " +
                 text(material.bounce) + ", density " + text(material.density) +
                 " must be from 0 to " + text(float(kMaxFriction)) + ", " + text(float(kMaxBounce)) + " and " +
                 text(float(kMaxDensity)) + "; no collider made");
        return {};
    }
    // The id is the index the record is about to take: with five entries the new collider is 5.
    // Nothing may be appended between this line and the push_back, and slot 0 must already be
    // taken, since exists() treats 0 as no collider.
    ColliderId id{uint32_t(w.colliders.size())};
    ColliderRecord record;
    record.alive = true;
    record.body = bodyId;
    record.shape = std::move(*resolved);
    record.material = material;
    record.owner = owner;
    w.colliders.push_back(std::move(record));
    // Works on the stored record, because the local one has been moved from.
    w.createFixtures(id, w.colliders.back());

    BodyRecord& body = w.bodies[bodyId.value];
    body.colliders.push_back(id);
    w.applyMass(body);
    w.tracker.addCollider(id, owner, material.isTrigger);
    w.refreshPresence(id);  // absent on a disabled body; else the overlap pass looks at it
    return id;
}

// Shared entry for the four calls that add to an existing body. The call argument carries the
// public method's name, so that a report points at what the caller actually used.
ColliderId attachToBody(WorldImpl& w, BodyId body, const ColliderShape& shape, const Material& material,
                        uint64_t owner, const char* call) {
    if (w.refuseWhileStepping(call)) return {};
    if (!w.liveBody(body, call)) return {};
    return attach(w, body, shape, material, owner, call);
}

}  // namespace

ColliderId PhysicsWorld::addCollider(BodyId body, const ColliderShape& shape, const Material& material,
                                     uint64_t owner) {
    return attachToBody(*impl_, body, shape, material, owner, "addCollider");
}

ColliderId PhysicsWorld::addBox(BodyId body, Vec2 size, Vec2 offset, float angleDegrees, const Material& material,
                                uint64_t owner) {
    return attachToBody(*impl_, body, ColliderShape::box(size, offset, angleDegrees), material, owner, "addBox");
}

ColliderId PhysicsWorld::addCircle(BodyId body, float radius, Vec2 offset, const Material& material, uint64_t owner) {
    return attachToBody(*impl_, body, ColliderShape::circle(radius, offset), material, owner, "addCircle");
}

ColliderId PhysicsWorld::addPolygon(BodyId body, std::span<const Vec2> points, const Material& material,
                                    uint64_t owner) {
    // The span's points are copied into the shape, so the caller's array need only last for this
    // call.
    return attachToBody(*impl_, body, ColliderShape::polygon({points.begin(), points.end()}), material, owner,
                        "addPolygon");
}

ColliderId PhysicsWorld::addStaticCollider(const ColliderShape& shape, Vec2 position, float angleDegrees,
                                           const Material& material, uint64_t owner) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("addStaticCollider")) return {};
    if (!finite(position) || !std::isfinite(angleDegrees)) {
        w.report("addStaticCollider: position " + text(position) + " or angle " + text(angleDegrees) +
                 " is not finite; no collider made");
        return {};
    }
    std::string error;
    // This result is only a test and is thrown away, as attach resolves the shape again. Testing
    // first means that a bad shape never costs a body; a bad material shows up only in attach and
    // is undone below.
    if (!resolve(shape, error)) {
        w.report("addStaticCollider: " + error + "; no collider made");
        return {};
    }
    // Each such collider gets a static body of its own, so moving it moves nothing else.
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position.Set(position.x, position.y);
    bd.angle = angleDegrees * kDegToRad;
    // As with colliders, the id is the index of the record pushed below. Box2D keeps the same
    // number in the body's user data, which leads from an engine body back to its record.
    BodyId host{uint32_t(w.bodies.size())};
    bd.userData.pointer = host.value;
    BodyRecord record;
    record.body = w.world->CreateBody(&bd);
    record.type = BodyType::Static;
    // This flag is what later lets setColliderTransform move the body, makes enabling and
    // destroying act on the whole body, and hides the body from bodyOf.
    record.hostsStaticCollider = true;
    w.bodies.push_back(std::move(record));
    ColliderId id = attach(w, host, shape, material, owner, "addStaticCollider");
    // Only the engine body is undone. The record stays in w.bodies with a null body, because
    // removing it would shift the indices that serve as ids.
    if (!id) {
        w.world->DestroyBody(w.bodies[host.value].body);
        w.bodies[host.value].body = nullptr;
    }
    return id;
}

void PhysicsWorld::setColliderTransform(ColliderId id, Vec2 position, float angleDegrees) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setColliderTransform")) return;
    ColliderRecord* c = w.liveCollider(id, "setColliderTransform");
    if (!c) return;
    BodyRecord& host = w.bodies[c->body.value];
    // On a shared body, moving the transform would drag the sibling colliders along, so only a
    // collider with a host of its own may be moved here.
    if (!host.hostsStaticCollider) {
        w.report("setColliderTransform: collider " + std::to_string(id.value) +
                 " belongs to a body; move the body with setTransform instead");
        return;
    }
    if (!finite(position) || !std::isfinite(angleDegrees)) {
        w.report("setColliderTransform: position " + text(position) + " or angle " + text(angleDegrees) +
                 " is not finite; ignored");
        return;
    }
    host.body->SetTransform(b2Vec2(position.x, position.y), angleDegrees * kDegToRad);
    w.overlap.markMoved(id);
}

// Gives the origin of the body that carries the collider, not the centre of its shape: a static
// box placed at (3, 2) with offset (1, 0) still reports (3, 2). An id that is not live yields (0,
// 0), which is also a valid position.
Vec2 PhysicsWorld::colliderPosition(ColliderId id) const {
    ColliderRecord* c = impl_->liveCollider(id, "colliderPosition");
    if (!c) return {};
    const b2Vec2& p = impl_->bodies[c->body.value].body->GetPosition();
    return {p.x, p.y};
}

void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setTrigger")) return;
    ColliderRecord* c = w.liveCollider(id, "setTrigger");
    // Setting the value it already has ends here, so the tracker is not asked to re-judge pairs
    // that did not change.
    if (!c || c->material.isTrigger == isTrigger) return;
    c->material.isTrigger = isTrigger;
    // The engine changes the flag silently; the tracker re-judges the pairs (end of the old kind,
    // begin of the new) and the overlap pass looks again.
    for (b2Fixture* f : c->fixtures) f->SetSensor(isTrigger);
    w.tracker.setTrigger(id, isTrigger);
    w.overlap.markMoved(id);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    ColliderRecord* c = impl_->liveCollider(id, "isTrigger");
    return c && c->material.isTrigger;
}

// A static collider is switched through its private body, which keeps its fixtures. On a shared
// body that would switch the siblings as well, so there the fixtures themselves are removed, and
// made again later from the shape and material kept in the record.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("setColliderEnabled")) return;
    ColliderRecord* c = w.liveCollider(id, "setColliderEnabled");
    if (!c || c->enabled == enabled) return;
    c->enabled = enabled;
    BodyRecord& body = w.bodies[c->body.value];
    if (body.hostsStaticCollider) {
        body.body->SetEnabled(enabled);
    } else if (enabled) {
        w.createFixtures(id, *c);
        // The body's mass depends on the fixtures it carries, so it is worked out again after they
        // have been made or removed, never before.
        w.applyMass(body);
    } else {
        w.destroyFixtures(*c);  // the engine ends its contacts at once
        w.applyMass(body);
    }
    w.refreshPresence(id);
}

bool PhysicsWorld::isColliderEnabled(ColliderId id) const {
    ColliderRecord* c = impl_->liveCollider(id, "isColliderEnabled");
    return c && c->enabled;
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    WorldImpl& w = *impl_;
    if (w.refuseWhileStepping("destroyCollider")) return;
    ColliderRecord* c = w.liveCollider(id, "destroyCollider");
    if (!c) return;
    BodyId bodyId = c->body;
    BodyRecord& body = w.bodies[bodyId.value];
    if (body.hostsStaticCollider) {
        // DestroyBody frees the body's fixtures too. The pointers in c->fixtures dangle from here
        // on and are just dropped; destroying them one by one would free them twice.
        w.world->DestroyBody(body.body);
        body.body = nullptr;
        c->fixtures.clear();
        body.colliders.clear();
    } else {
        w.destroyFixtures(*c);
        // The id leaves the body's list before the mass is worked out, so the list no longer names
        // a collider without fixtures.
        std::erase(body.colliders, id);
        w.applyMass(body);
    }
    // Comes last in both branches, when neither a fixture nor the body's list refers to the
    // collider any more.
    w.retireCollider(id, *c);
}

// The range test has to stand before the index, as the id may come from anywhere. A retired
// collider fails on its alive flag.
bool PhysicsWorld::exists(ColliderId id) const {
    return id.value != 0 && id.value < impl_->colliders.size() && impl_->colliders[id.value].alive;
}

// The private body of a static collider is never handed out: the answer is the same empty id as
// for a collider that is not live.
BodyId PhysicsWorld::bodyOf(ColliderId id) const {
    ColliderRecord* c = impl_->liveCollider(id, "bodyOf");
    if (!c || impl_->bodies[c->body.value].hostsStaticCollider) return {};
    return c->body;
}

// Zero stands for an id that does not exist, and cannot be told from a collider added with owner
// 0.
uint64_t PhysicsWorld::ownerOf(ColliderId id) const {
    return exists(id) ? impl_->colliders[id.value].owner : 0;
}

}  // namespace platform::physics
