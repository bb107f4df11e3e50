#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace platform {

namespace {
float absf(float v) { return v < 0 ? -v : v; }
Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
/// The collider's shape scaled by its object's scale (mirroring does not change a shape's size).
physics::ColliderShape scaledShape(const Collider2D& c) {
    physics::ColliderShape s = c.localShape();
    Vec3 sc = c.object().lossyScale();
    Vec2 k{absf(sc.x), absf(sc.y)};
    s.size = {s.size.x * k.x, s.size.y * k.y};
    s.offset = {s.offset.x * sc.x, s.offset.y * sc.y};
    s.radius *= std::max(k.x, k.y);
    for (auto& p : s.points) p = {p.x * sc.x, p.y * sc.y};
    // A mirrored outline turns the other way round; the world accepts either winding.
    return s;
}
/// Where a part of a body lies in the body's frame: its offset and its turn in degrees.
struct PlaceInBody {
    Vec2 offset;
    float angle;
};
PlaceInBody placeInBody(const SceneObject& part, const SceneObject& body) {
    return {rotate(part.position().xy() - body.position().xy(), -body.rotationZ()), part.rotationZ() - body.rotationZ()};
}
}  // namespace

PhysicsSystem::PhysicsSystem(SceneContext& context)
    : context_(context), world_(std::make_unique<physics::PhysicsWorld>()) {
    world_->setMessageSink([&context](const std::string& m) { context.warn("physics: " + m); });
}

PhysicsSystem::~PhysicsSystem() {
    for (auto* b : bodies_) b->system_ = nullptr;
    for (auto* c : colliders_) c->system_ = nullptr;
    for (auto* c : pendingColliders_) c->system_ = nullptr;
    for (auto* j : joints_) j->system_ = nullptr;
    for (auto* j : pendingJoints_) j->system_ = nullptr;
}

PhysicsSystem* PhysicsSystem::of(SceneContext& context) { return context.subsystem<PhysicsSystem>(); }
PhysicsSystem* PhysicsSystem::of(Scene& scene) { return scene.context() ? of(*scene.context()) : nullptr; }
PhysicsSystem* PhysicsSystem::current() {
    Scene* scene = Scene::current();
    return scene ? of(*scene) : nullptr;
}

// --- bodies -------------------------------------------------------------------------------------

void PhysicsSystem::bodyEnabled(RigidBody2D& b) {
    SceneObject& o = b.object();
    physics::BodyDef d;
    d.type = b.resting_ ? physics::BodyType::Kinematic : b.typeValue();
    d.position = o.position().xy();
    d.angleDegrees = o.rotationZ();
    d.mass = b.mass > 0 ? b.mass : 1;
    d.gravityScale = b.gravityScale;
    d.linearDrag = b.drag;
    d.angularDrag = b.angularDrag;
    d.fixedRotation = b.freezeRotation;
    b.body_ = world_->createBody(d);
    b.system_ = this;
    b.syncedVersion_ = o.transformVersion();
    if (b.frozen_) world_->setFrozen(b.body_, true);
    bodies_.push_back(&b);
    if (b.resting_ && !rebuilding_) {
        // A body waiting for its first push is a new round of play (the bird of a new level):
        // the world and the step clock start afresh, so a board plays the same way whatever
        // was simulated before it.
        rebuildPending_ = true;
        context_.restartPhysicsClock();
    }
    // What game code asked of the body before it existed.
    if (b.pendingVelocity_ != Vec2{}) world_->setVelocity(b.body_, b.pendingVelocity_);
    if (b.pendingAngular_ != 0) world_->setAngularVelocityDeg(b.body_, b.pendingAngular_);
    if (b.pendingImpulse_ != Vec2{}) world_->applyImpulse(b.body_, b.pendingImpulse_);
    b.pendingVelocity_ = {};
    b.pendingAngular_ = 0;
    b.pendingImpulse_ = {};
    // Colliders of this object and its subtree attach to the new body.
    for (Collider2D* c : colliders_) {
        if (bodyFor(c->object()) == &b) {
            colliderDisabled(*c);
            pendingColliders_.push_back(c);
            c->system_ = this;
        }
    }
}

void PhysicsSystem::bodyDisabled(RigidBody2D& b, bool) {
    b.object().setDrawnOffset({}, 0);  // drawn where it is from now on
    b.stepped_ = false;
    // Colliders on the body go first (their ends are sent), then the body.
    std::vector<Collider2D*> attached;
    for (Collider2D* c : colliders_)
        if (c->bodyObject_ == b.object().id()) attached.push_back(c);
    for (Collider2D* c : attached) {
        colliderDisabled(*c);
        if (c->isActive()) {
            pendingColliders_.push_back(c);  // stays, as a static collider, if its object lives on
            c->system_ = this;
        }
    }
    if (b.body_) world_->destroyBody(b.body_);
    b.body_ = {};
    std::erase(bodies_, &b);

    sendEndsNow();
}

RigidBody2D* PhysicsSystem::bodyFor(const SceneObject& o) const {
    for (const SceneObject* a = &o; a; a = a->parent()) {
        RigidBody2D* rb = a->getComponent<RigidBody2D>();
        if (rb && rb->body_) return rb;
    }
    return nullptr;
}

// --- colliders ----------------------------------------------------------------------------------

void PhysicsSystem::colliderEnabled(Collider2D& c) {
    c.system_ = this;
    if (std::find(pendingColliders_.begin(), pendingColliders_.end(), &c) == pendingColliders_.end())
        pendingColliders_.push_back(&c);
}

void PhysicsSystem::colliderDisabled(Collider2D& c) {
    std::erase(pendingColliders_, &c);
    if (c.id_) {
        world_->destroyCollider(c.id_);
        c.id_ = {};
        std::erase(colliders_, &c);
    
        sendEndsNow();
    }
}

void PhysicsSystem::createCollider(Collider2D& c) {
    physics::Material m{c.friction, c.bounce, c.density, c.isTrigger};
    physics::ColliderShape shape = scaledShape(c);
    uint64_t owner = c.object().id().packed();
    RigidBody2D* rb = bodyFor(c.object());
    if (rb) {
        // Place the shape in the body's frame.
        SceneObject& bo = rb->object();
        const auto [rel, relAngle] = placeInBody(c.object(), bo);
        if (shape.kind == physics::ColliderShape::Kind::Polygon) {
            for (auto& p : shape.points) p = rel + rotate(p, relAngle);
        } else {
            shape.offset = rel + rotate(shape.offset, relAngle);
            shape.angleDegrees += relAngle;
        }
        c.id_ = world_->addCollider(rb->body_, shape, m, owner);
        c.bodyObject_ = bo.id();
        c.bodyOffset_ = rel;
        c.bodyAngle_ = relAngle;
    } else {
        c.id_ = world_->addStaticCollider(shape, c.object().position().xy(), c.object().rotationZ(), m, owner);
        c.bodyObject_ = {};
    }
    c.syncedVersion_ = c.object().transformVersion();
    if (c.id_) colliders_.push_back(&c);
}

// --- joints -------------------------------------------------------------------------------------

void PhysicsSystem::jointEnabled(HingeJoint2D& j) {
    j.system_ = this;
    if (std::find(pendingJoints_.begin(), pendingJoints_.end(), &j) == pendingJoints_.end()) pendingJoints_.push_back(&j);
}

void PhysicsSystem::jointDisabled(HingeJoint2D& j) {
    std::erase(pendingJoints_, &j);
    std::erase(joints_, &j);
    if (j.id_ && world_->exists(j.id_)) world_->destroyJoint(j.id_);
    j.id_ = {};
}

void PhysicsSystem::createJoint(HingeJoint2D& j) {
    RigidBody2D* own = j.object().getComponent<RigidBody2D>();
    if (!own || !own->body_) return;
    physics::HingeDef d;
    d.bodyA = own->body_;
    Vec3 sc = j.object().lossyScale();
    d.anchorA = {j.anchor.x * sc.x, j.anchor.y * sc.y};
    RigidBody2D* other = j.connectedBody.get();
    if (other && other->body_) {
        d.bodyB = other->body_;
        Vec3 osc = other->object().lossyScale();
        d.anchorB = {j.connectedAnchor.x * osc.x, j.connectedAnchor.y * osc.y};
    } else {
        d.anchorB = j.connectedAnchor;  // a world point
    }
    d.autoConfigureAnchorB = j.autoConfigureConnectedAnchor;
    j.id_ = world_->addHinge(d);
    if (j.id_) joints_.push_back(&j);
}

// --- the step -----------------------------------------------------------------------------------

void PhysicsSystem::sync() {
    // Game code moved objects: bodies and static colliders follow.
    for (RigidBody2D* b : bodies_) {
        SceneObject& o = b->object();
        if (o.transformVersion() != b->syncedVersion_) {
            world_->setTransform(b->body_, o.position().xy(), o.rotationZ());
            b->syncedVersion_ = o.transformVersion();
        }
    }
    std::vector<Collider2D*> replaced;
    for (Collider2D* c : colliders_) {
        SceneObject& o = c->object();
        if (o.transformVersion() == c->syncedVersion_) continue;
        c->syncedVersion_ = o.transformVersion();
        if (!c->bodyObject_) {
            world_->setColliderTransform(c->id_, o.position().xy(), o.rotationZ());
            continue;
        }
        // A part of a body (a candy inside a hanging block) moved by code, not with its body:
        // its shape is laid on the body again where the part now is.
        SceneObject* bo = context_.scene().get(c->bodyObject_);
        if (!bo || bo == &o) continue;
        const auto [rel, angle] = placeInBody(o, *bo);
        float turn = std::remainder(angle - c->bodyAngle_, 360.0f);
        if (absf(rel.x - c->bodyOffset_.x) > 1e-4f || absf(rel.y - c->bodyOffset_.y) > 1e-4f || absf(turn) > 1e-2f)
            replaced.push_back(c);
    }
    for (Collider2D* c : replaced) {
        colliderDisabled(*c);
        if (c->isActive() && !c->id_) createCollider(*c);
    }
    if (!pendingColliders_.empty()) {
        std::vector<Collider2D*> p;
        p.swap(pendingColliders_);
        for (Collider2D* c : p)
            if (c->isActive() && !c->id_) createCollider(*c);
    }
    if (!pendingJoints_.empty()) {
        std::vector<HingeJoint2D*> p;
        p.swap(pendingJoints_);
        for (HingeJoint2D* j : p)
            if (j->isActive() && !j->id_) createJoint(*j);
    }
}

void PhysicsSystem::rebuildWorld() {
    // Everything that lives is made again in scene order, in a world of its own: the same
    // board then plays the same way whatever was simulated before it.
    std::vector<RigidBody2D*> bodies = bodies_;
    std::vector<Collider2D*> colliders = colliders_;
    std::vector<HingeJoint2D*> joints = joints_;
    auto bySeq = [](auto* a, auto* b) { return a->sequenceNumber() < b->sequenceNumber(); };
    std::sort(bodies.begin(), bodies.end(), bySeq);
    std::sort(colliders.begin(), colliders.end(), bySeq);
    std::sort(joints.begin(), joints.end(), bySeq);
    struct Motion {
        Vec2 v;
        float w;
    };
    std::vector<Motion> motion;
    for (RigidBody2D* b : bodies) motion.push_back({world_->velocity(b->body_), world_->angularVelocityDeg(b->body_)});
    world_ = std::make_unique<physics::PhysicsWorld>();
    world_->setMessageSink([this](const std::string& m) { context_.warn("physics: " + m); });
    rebuilding_ = true;
    bodies_.clear();
    colliders_.clear();
    joints_.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        RigidBody2D* b = bodies[i];
        b->body_ = {};
        bodyEnabled(*b);
        if (!b->frozen_) {
            world_->setVelocity(b->body_, motion[i].v);
            world_->setAngularVelocityDeg(b->body_, motion[i].w);
        }
    }
    // Colliders and joints still waiting to be made keep waiting: sync makes them next.
    for (Collider2D* c : colliders) {
        c->id_ = {};
        createCollider(*c);
    }
    for (HingeJoint2D* j : joints) {
        j->id_ = {};
        createJoint(*j);
    }
    rebuilding_ = false;
}

void PhysicsSystem::physicsStep(SceneContext& context) {
    unloading_ = false;
    // A whole board went away (the next level of a theme): start the world afresh.
    if (rebuildPending_) {
        rebuildPending_ = false;
        rebuildWorld();
    }
    sync();
    world_->step(context.scene().clock().fixedStep);
    writeBack();
    dispatch(world_->events());
}

void PhysicsSystem::writeBack() {
    std::unordered_map<uint32_t, RigidBody2D*> byId;
    for (RigidBody2D* b : bodies_) byId[b->body_.value] = b;
    for (const physics::BodyPose& pose : world_->poses()) {
        {
            auto it = byId.find(pose.body.value);
            if (it == byId.end()) continue;
            RigidBody2D* b = it->second;
            SceneObject& o = b->object();
            Vec3 p = o.position();
            b->stepFrom_ = p.xy();
            b->stepTo_ = pose.position;
            b->angleOfStep_ = pose.angleDegrees;
            b->turnOfStep_ = 0;
            b->stepped_ = true;
            if (p.x != pose.position.x || p.y != pose.position.y) o.setPosition({pose.position.x, pose.position.y, p.z});
            if (!b->freezeRotation) {
                Vec3 e = o.eulerAngles();
                float z = pose.angleDegrees;
                float cur = e.z > 180 ? e.z - 360 : e.z;
                b->turnOfStep_ = std::remainder(z - cur, 360.0f);
                if (std::fabs(cur - z) > 1e-4f) o.setEulerAngles({e.x, e.y, z});
            }
        }
    }
    for (RigidBody2D* b : bodies_) b->syncedVersion_ = b->object().transformVersion();
    for (Collider2D* c : colliders_) c->syncedVersion_ = c->object().transformVersion();
}

void PhysicsSystem::lateFrame(SceneContext& context) {
    // Each body moved by the steps is drawn between its last two places, by the part of a step
    // that the time is past the last one: smooth at any frame rate, a step behind. Where game
    // code moved or turned it since (a wormhole, the bird facing its way), it is drawn as it is.
    const float behind = 1 - context.scene().clock().stepFraction;
    for (RigidBody2D* b : bodies_) {
        SceneObject& o = b->object();
        if (!b->stepped_) continue;
        const Vec2 at = o.position().xy();
        const bool placed = at == b->stepTo_;
        const bool turned = !b->freezeRotation && std::fabs(std::remainder(o.rotationZ() - b->angleOfStep_, 360.0f)) < 1e-3f;
        o.setDrawnOffset(placed ? (b->stepFrom_ - b->stepTo_) * behind : Vec2{},
                         placed && turned ? -b->turnOfStep_ * behind : 0.0f);
    }
}

void PhysicsSystem::dispatch(const std::vector<physics::ContactEvent>& events) {
    if (events.empty()) return;
    std::vector<physics::ContactEvent> copy = events;  // hooks may change the world
    Scene& scene = context_.scene();
    for (const auto& e : copy) {
        SceneObject* a = scene.get(ObjectId::unpack(e.ownerA));
        SceneObject* b = scene.get(ObjectId::unpack(e.ownerB));
        if (!a || !b) continue;
        ObjectId ia = a->id(), ib = b->id();
        switch (e.kind) {
            case physics::ContactKind::TriggerBegin:
            case physics::ContactKind::TriggerEnd: {
                bool begin = e.kind == physics::ContactKind::TriggerBegin;
                scene.dispatchTrigger(*a, *b, begin);
                if (scene.get(ia) && scene.get(ib)) scene.dispatchTrigger(*b, *a, begin);
                break;
            }
            case physics::ContactKind::CollisionBegin:
            case physics::ContactKind::CollisionContinue: {
                bool begin = e.kind == physics::ContactKind::CollisionBegin;
                scene.dispatchCollision(*a, *b, begin);
                if (scene.get(ia) && scene.get(ib)) scene.dispatchCollision(*b, *a, begin);
                break;
            }
        }
    }
}

void PhysicsSystem::sendEndsNow() {
    std::vector<physics::ContactEvent> ends;
    world_->takeEndsOfRemoved(ends);
    // A scene being unloaded hears nothing more.
    if (!unloading_) dispatch(ends);
}

void PhysicsSystem::sceneUnloading(SceneContext&) { unloading_ = true; }

void PhysicsSystem::endOfFrame(SceneContext&) { unloading_ = false; }

// --- queries ------------------------------------------------------------------------------------

std::vector<SceneObject*> PhysicsSystem::collidersAt(Vec2 p) {
    sync();
    std::vector<SceneObject*> out;
    Scene& scene = context_.scene();
    for (physics::ColliderId id : world_->queryPoint(p)) {
        SceneObject* o = scene.get(ObjectId::unpack(world_->ownerOf(id)));
        if (o && o->activeInTree() && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    auto order = [](SceneObject* o) {
        Sprite* s = o->getComponent<Sprite>();
        return s ? s->drawOrder : 0;
    };
    // Ids ascend in the order colliders were made: the last made comes first among equals.
    std::reverse(out.begin(), out.end());
    std::stable_sort(out.begin(), out.end(), [&](SceneObject* a, SceneObject* b) { return order(a) > order(b); });
    return out;
}

std::vector<SceneObject*> PhysicsSystem::collidersNear(Vec2 p, float reach) {
    sync();
    struct Found {
        SceneObject* object;
        float distance;
        int drawOrder;
    };
    std::vector<Found> found;
    Scene& scene = context_.scene();
    for (const physics::PhysicsWorld::Nearby& n : world_->queryNear(p, reach)) {
        SceneObject* o = scene.get(ObjectId::unpack(world_->ownerOf(n.collider)));
        if (!o || !o->activeInTree()) continue;
        auto same = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.object == o; });
        if (same != found.end()) {
            same->distance = std::min(same->distance, n.distance);
            continue;
        }
        Sprite* s = o->getComponent<Sprite>();
        found.push_back({o, n.distance, s ? s->drawOrder.get() : 0});
    }
    // Ids ascend in the order colliders were made: the last made comes first among equals.
    std::reverse(found.begin(), found.end());
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.drawOrder > b.drawOrder;
    });
    std::vector<SceneObject*> out;
    for (const Found& f : found) out.push_back(f.object);
    return out;
}

std::vector<SceneObject*> PhysicsSystem::overlapsIfMoved(const SceneObject& root, Vec2 shift) {
    sync();
    std::vector<Collider2D*> own;
    for (Collider2D* c : colliders_)
        if (c->id_ && c->object().isWithin(root)) own.push_back(c);
    std::vector<physics::ColliderId> ids;
    for (Collider2D* c : own)
        for (physics::ColliderId id : world_->overlapsIfMoved(c->id_, shift)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<SceneObject*> out;
    Scene& scene = context_.scene();
    for (physics::ColliderId id : ids) {
        SceneObject* o = scene.get(ObjectId::unpack(world_->ownerOf(id)));
        if (o && o->activeInTree() && !o->isWithin(root) && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

Vec2 PhysicsSystem::pressPointOf(const SceneObject& o) {
    auto reaches = [&](Vec2 p) {
        const SceneObject* hit = colliderAt(p);
        return hit && hit->isWithin(o);
    };
    const Vec2 origin = o.position().xy();
    if (reaches(origin)) return origin;
    // Its own colliders first, then its parts', in the order they were made.
    std::vector<Collider2D*> own, parts;
    for (Collider2D* c : colliders_) {
        if (&c->object() == &o) own.push_back(c);
        else if (c->object().isWithin(o)) parts.push_back(c);
    }
    own.insert(own.end(), parts.begin(), parts.end());
    for (Collider2D* c : own)
        for (Vec2 p : world_->insidePoints(c->id_))
            if (reaches(p)) return p;
    return origin;
}

SceneObject* PhysicsSystem::colliderAt(Vec2 p) {
    auto all = collidersAt(p);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform
