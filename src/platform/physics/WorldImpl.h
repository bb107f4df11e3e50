#pragma once
// Inside of PhysicsWorld, shared by its source files only (game code never includes it). The
// engine's types are only declared here; the files that use them include the engine themselves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/OverlapPass.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace platform::physics {

class EngineListener;
struct WorldImpl;

/// Numbers as written in misuse messages ("1.5", "(0, -2)").
std::string text(float v);
std::string text(Vec2 v);

/// Makes the engine report contacts and joint removals to `impl` (EngineListener.cpp).
void installEngineListener(WorldImpl& impl);

struct BodyRecord {
    b2Body* body = nullptr;     // null once destroyed
    BodyType type = BodyType::Dynamic;  // as asked; a frozen body returns to it
    float mass = 1;
    bool frozen = false;
    bool hostsStaticCollider = false;   // made by addStaticCollider, hidden from callers
    std::vector<ColliderId> colliders;
};

/// A collider's outline resolved into the engine's pieces, kept to rebuild them on enable.
struct ResolvedShape {
    bool circle = false;
    Vec2 center{};
    float radius = 0;
    std::vector<std::vector<Vec2>> pieces;  // convex, at most 8 corners each
};

struct ColliderRecord {
    bool alive = false;
    BodyId body;
    ResolvedShape shape;
    Material material;
    uint64_t owner = 0;
    bool enabled = true;
    std::vector<b2Fixture*> fixtures;  // empty while disabled
};

struct JointRecord {
    b2Joint* joint = nullptr;  // null once destroyed
};

struct WorldImpl : OverlapQuery {
    explicit WorldImpl(Vec2 gravity);
    ~WorldImpl() override;

    b2World* world = nullptr;
    std::unique_ptr<EngineListener, void (*)(EngineListener*)> listener{nullptr, nullptr};
    b2Body* ground = nullptr;  // anchor of hinges to the world, made on first need

    std::vector<BodyRecord> bodies{1};       // by id; slot 0 unused
    std::vector<ColliderRecord> colliders{1};
    std::vector<JointRecord> joints{1};
    std::vector<BodyId> movingBodies;        // engine type kinematic or dynamic, ascending

    ContactTracker tracker;
    OverlapPass overlap;
    std::vector<ContactEvent> events;
    std::vector<BodyPose> poses;
    std::function<void(const std::string&)> sink;
    bool stepping = false;

    // --- shared helpers (WorldImpl.cpp) ---
    void report(const std::string& message) const;
    /// True (with a message) while stepping: the caller must return at once.
    bool refuseWhileStepping(const char* call) const;
    /// The record of a live body or collider, or null with a message naming `call`.
    BodyRecord* liveBody(BodyId id, const char* call);
    ColliderRecord* liveCollider(ColliderId id, const char* call);
    /// Sets the mass data from the record's mass, spread by the colliders' densities.
    void applyMass(BodyRecord& record);
    /// Keeps movingBodies in step with the engine type of a body.
    void updateMoving(BodyId id);
    /// Marks the body's colliders for the overlap pass.
    void markCollidersMoved(const BodyRecord& record);
    /// Builds the engine pieces of an enabled collider.
    void createFixtures(ColliderId id, ColliderRecord& record);
    /// Removes the engine pieces of a collider (the engine ends their contacts).
    void destroyFixtures(ColliderRecord& record);
    /// After enabling or disabling a collider or its body: an absent collider's pairs end now,
    /// a present one is looked at again by the overlap pass.
    void refreshPresence(ColliderId id);
    /// Forgets a collider everywhere once its engine pieces are gone.
    void retireCollider(ColliderId id, ColliderRecord& record);
    /// The fixed body at the origin that hinges to the world hold on to.
    b2Body* groundBody();
    /// Makes the engine pair the shapes of a body just made dynamic at the start of the next
    /// step rather than at its end, so that its solver contacts take over from the overlap pass
    /// within one step (no end and begin for a body released inside a trigger).
    void pairAtNextStep();
    /// The engine told that a joint goes with its body.
    void jointGone(JointId id);

    bool overlapsOf(ColliderId collider, std::vector<ColliderId>& out) override;  // Queries.cpp
};

}  // namespace platform::physics
