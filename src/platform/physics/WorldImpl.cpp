// The world's inside: engine set-up and the bookkeeping shared by bodies, colliders and joints.
#include "platform/physics/WorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::physics {

std::string text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

std::string text(Vec2 v) {
    char buffer[72];
    std::snprintf(buffer, sizeof buffer, "(%g, %g)", double(v.x), double(v.y));
    return buffer;
}

WorldImpl::WorldImpl(Vec2 gravity) {
    world = new b2World(b2Vec2(gravity.x, gravity.y));
    // Sleeping bodies stop updating contacts and moved colliders do not wake them; a level has
    // few bodies, so nothing sleeps.
    world->SetAllowSleeping(false);
    installEngineListener(*this);
}

WorldImpl::~WorldImpl() { delete world; }

void WorldImpl::report(const std::string& message) const {
    if (sink) {
        sink(message);
    } else {
        std::fprintf(stderr, "physics: %s\n", message.c_str());
    }
}

bool WorldImpl::refuseWhileStepping(const char* call) const {
    if (!stepping) return false;
    report(std::string(call) + " was called while the world steps; call it after step() returns");
    return true;
}

BodyRecord* WorldImpl::liveBody(BodyId id, const char* call) {
    if (id.value != 0 && id.value < bodies.size()) {
        BodyRecord& r = bodies[id.value];
        if (r.body && !r.hostsStaticCollider) return &r;
    }
    report(std::string(call) + ": body " + std::to_string(id.value) + " does not exist (destroyed or never made)");
    return nullptr;
}

ColliderRecord* WorldImpl::liveCollider(ColliderId id, const char* call) {
    if (id.value != 0 && id.value < colliders.size() && colliders[id.value].alive) return &colliders[id.value];
    report(std::string(call) + ": collider " + std::to_string(id.value) +
           " does not exist (destroyed or never made)");
    return nullptr;
}

void WorldImpl::applyMass(BodyRecord& record) {
    b2Body* b = record.body;
    if (b->GetType() != b2_dynamicBody) return;  // the engine keeps mass only for dynamic bodies
    // The body's mass is the one asked for; the colliders' densities only decide how it is
    // spread (where the centre lies, how hard it turns). With no density anywhere, spread evenly.
    // The engine's fixtures carry no density (see createFixtures): each collider's own is read.
    auto densityOf = [this](b2Fixture* f) { return colliders[f->GetUserData().pointer].material.density; };
    bool anyDensity = false;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) anyDensity = anyDensity || densityOf(f) > 0;
    float shapeMass = 0, shapeInertia = 0;
    b2Vec2 centre(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        float weight = anyDensity ? densityOf(f) : 1.0f;
        if (weight <= 0) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, weight);
        shapeMass += md.mass;
        centre += md.mass * md.center;
        shapeInertia += md.I;
    }
    b2MassData out;
    out.mass = record.mass;
    out.center.SetZero();
    out.I = 0;
    if (shapeMass > 0 && std::isfinite(shapeMass) && std::isfinite(shapeInertia) && std::isfinite(centre.x) &&
        std::isfinite(centre.y)) {
        centre *= 1.0f / shapeMass;
        float aboutCentre = (shapeInertia - shapeMass * b2Dot(centre, centre)) * (record.mass / shapeMass);
        out.center = centre;
        out.I = aboutCentre + out.mass * b2Dot(centre, centre);
        // The engine takes the inertia back to the centre and insists it stays positive.
        if (!(aboutCentre > 0) || !(out.I - out.mass * b2Dot(out.center, out.center) > 0)) out.I = 0;
    }
    b->SetMassData(&out);
}

void WorldImpl::updateMoving(BodyId id) {
    const BodyRecord& r = bodies[id.value];
    bool moving = r.body && r.body->GetType() != b2_staticBody;
    auto it = std::lower_bound(movingBodies.begin(), movingBodies.end(), id);
    bool listed = it != movingBodies.end() && *it == id;
    if (moving && !listed) movingBodies.insert(it, id);
    if (!moving && listed) movingBodies.erase(it);
}

void WorldImpl::markCollidersMoved(const BodyRecord& record) {
    for (ColliderId c : record.colliders) overlap.markMoved(c);
}

void WorldImpl::createFixtures(ColliderId id, ColliderRecord& record) {
    b2Body* body = bodies[record.body.value].body;
    b2FixtureDef fd;
    fd.friction = record.material.friction;
    fd.restitution = record.material.bounce;
    // The engine would work out the body's mass from fixture densities on every fixture change and
    // assert when rounding leaves the inertia at zero (a small collider far from the body's
    // centre). applyMass sets the mass itself, so the engine's fixtures weigh nothing.
    fd.density = 0;
    fd.isSensor = record.material.isTrigger;
    fd.userData.pointer = id.value;
    if (record.shape.circle) {
        b2CircleShape circle;
        circle.m_p.Set(record.shape.center.x, record.shape.center.y);
        circle.m_radius = record.shape.radius;
        fd.shape = &circle;
        record.fixtures.push_back(body->CreateFixture(&fd));
        return;
    }
    for (const auto& piece : record.shape.pieces) {
        b2Vec2 corners[b2_maxPolygonVertices];
        int count = 0;
        for (const Vec2& v : piece) corners[count++].Set(v.x, v.y);
        b2PolygonShape polygon;
        polygon.Set(corners, count);
        fd.shape = &polygon;
        record.fixtures.push_back(body->CreateFixture(&fd));
    }
}

void WorldImpl::destroyFixtures(ColliderRecord& record) {
    if (record.fixtures.empty()) return;
    b2Body* body = bodies[record.body.value].body;
    for (b2Fixture* f : record.fixtures) body->DestroyFixture(f);
    record.fixtures.clear();
}

void WorldImpl::refreshPresence(ColliderId id) {
    const ColliderRecord& c = colliders[id.value];
    const b2Body* b = bodies[c.body.value].body;
    bool present = c.alive && c.enabled && b && b->IsEnabled();
    tracker.setPresent(id, present);
    if (present) {
        overlap.markMoved(id);
    } else {
        overlap.forget(id, tracker);
    }
}

void WorldImpl::retireCollider(ColliderId id, ColliderRecord& record) {
    overlap.forget(id, tracker);
    tracker.removeCollider(id);
    record = ColliderRecord{};
}

b2Body* WorldImpl::groundBody() {
    if (!ground) {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        ground = world->CreateBody(&bd);
    }
    return ground;
}

void WorldImpl::pairAtNextStep() {
    // Adding any fixture is the engine's only public way to ask for it; this one lives an instant.
    b2CircleShape dot;
    dot.m_radius = b2_linearSlop;
    b2FixtureDef fd;
    fd.shape = &dot;
    fd.isSensor = true;
    fd.density = 0;
    b2Body* g = groundBody();
    g->DestroyFixture(g->CreateFixture(&fd));
}

void WorldImpl::jointGone(JointId id) {
    if (id.value != 0 && id.value < joints.size()) joints[id.value].joint = nullptr;
}

}  // namespace platform::physics
