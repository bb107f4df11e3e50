// One collider moved across another, for every kind of mover and of the other body, trigger or
// solid: trigger pairs begin and end exactly once whatever the bodies are; solid pairs collide
// only when a dynamic body takes part.
#include <string>

#include "platform/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// KinematicMoved and KinematicByVelocity are both kinematic bodies and differ only in how they
// travel: the first is put at a new position before every step, the second gets a velocity once
// and the world moves it.
enum class Mover { StaticCollider, StaticBody, KinematicMoved, KinematicByVelocity, Dynamic };
enum class Other { StaticCollider, StaticBody, Kinematic, Dynamic };
enum class Triggers { Mover, Other, Both, Neither };

// The names only feed the trace text of a failing combination. The return after the switch is
// reached only by a value outside the enumerators, so a new enumerator needs its own case here and
// in crossing().
const char* name(Mover m) {
    switch (m) {
        case Mover::StaticCollider: return "static collider";
        case Mover::StaticBody: return "static body";
        case Mover::KinematicMoved: return "kinematic moved";
        case Mover::KinematicByVelocity: return "kinematic by velocity";
        case Mover::Dynamic: return "dynamic";
    }
    return "";
}
const char* name(Other o) {
    switch (o) {
        case Other::StaticCollider: return "static collider";
        case Other::StaticBody: return "static body";
        case Other::Kinematic: return "kinematic";
        case Other::Dynamic: return "dynamic";
    }
    return "";
}
const char* name(Triggers t) {
    switch (t) {
        case Triggers::Mover: return "mover is trigger";
        case Triggers::Other: return "other is trigger";
        case Triggers::Both: return "both triggers";
        case Triggers::Neither: return "both solid";
    }
    return "";
}

// For a standalone collider `body` stays a default BodyId, so such an object has to be moved
// through `collider`.
struct Placed {
    BodyId body;
    ColliderId collider;
};

// Puts a 1 x 1 box at `at`, either as a collider without a body or on a new body. `type` has no
// effect when `standalone` is true.
Placed place(PhysicsWorld& w, bool standalone, BodyType type, Vec2 at, bool isTrigger, uint64_t owner) {
    Material m = isTrigger ? trigger() : solid();
    if (standalone) return {{}, w.addStaticCollider(ColliderShape::box({1, 1}), at, 0, m, owner)};
    BodyDef d = bodyAt(type, at);
    // bodyAt() gives dynamic bodies a gravity scale of 1; zero keeps the path horizontal whatever
    // gravity the world has.
    d.gravityScale = 0;
    BodyId b = w.createBody(d);
    return {b, w.addBox(b, {1, 1}, {}, 0, m, owner)};
}

// Moves the mover from x = -3 to x = 3 through the other at the origin, 0.2 per step, then rests.
std::vector<ContactKind> crossing(Mover mover, Other other, Triggers triggers) {
    TestWorld t;
    bool moverTrigger = triggers == Triggers::Mover || triggers == Triggers::Both;
    bool otherTrigger = triggers == Triggers::Other || triggers == Triggers::Both;
    // Both static movers map to Static here, but for StaticCollider the value goes unused, because
    // place() returns before it makes a body.
    BodyType moverType = mover == Mover::Dynamic ? BodyType::Dynamic
                         : (mover == Mover::StaticBody || mover == Mover::StaticCollider) ? BodyType::Static
                                                                                            : BodyType::Kinematic;
    BodyType otherType = other == Other::Dynamic     ? BodyType::Dynamic
                         : other == Other::Kinematic ? BodyType::Kinematic
                                                     : BodyType::Static;
    // The other is made before the mover, and the two start with centres 3 apart, which leaves a
    // gap of 2 between the boxes. No pair touches before the first move.
    Placed o = place(t.world, other == Other::StaticCollider, otherType, {0, 0}, otherTrigger, 2);
    Placed m = place(t.world, mover == Mover::StaticCollider, moverType, {-3, 0}, moverTrigger, 1);
    // 10 units/s times the 0.02 s step is 0.2 per step, the same pace as the movers placed by
    // hand; 30 steps cover the 6 units from -3 to 3.
    if (mover == Mover::KinematicByVelocity) t.world.setVelocity(m.body, {10, 0});
    for (int i = 1; i <= 30; ++i) {
        // Computed from `i` and not from the current position, so a push from a contact cannot
        // shift the path. The unit boxes overlap while |x| < 1: they meet edge to edge around i =
        // 10 (x = -1) and part around i = 20 (x = 1).
        Vec2 at{-3 + 0.2f * float(i), 0};
        switch (mover) {
            case Mover::StaticCollider: t.world.setColliderTransform(m.collider, at, 0); break;
            case Mover::StaticBody:
            case Mover::KinematicMoved: t.world.setTransform(m.body, at, 0); break;
            case Mover::Dynamic:
                t.world.setTransform(m.body, at, 0);
                // Clears whatever speed the last contact gave the body; otherwise it would add its
                // own travel to the 0.2 set here.
                t.world.setVelocity(m.body, {0, 0});
                break;
            case Mover::KinematicByVelocity: break;
        }
        t.step();
    }
    // Without this the bar would slide on during the resting steps, unlike the other movers.
    if (mover == Mover::KinematicByVelocity) t.world.setVelocity(m.body, {0, 0});
    // The resting steps give a late or repeated event the chance to show up in the record.
    t.step(5);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(t.messages.empty()) << t.messages.front();
    // Continues are dropped, since their number depends on how long the pair touches; only begins
    // and ends are compared.
    return t.changes(m.collider, o.collider);
}

// Runs all 5 x 4 x 4 = 80 combinations, each in a new world. With a trigger on either side the
// body types make no difference to the expected result; with both solid, 8 of the 20 pairings
// include a dynamic body and must collide, and the other 12 must stay silent.
TEST(ContactTable, EveryBodyPairingReportsItsBeginAndEnd) {
    for (Mover mover : {Mover::StaticCollider, Mover::StaticBody, Mover::KinematicMoved, Mover::KinematicByVelocity,
                        Mover::Dynamic}) {
        for (Other other : {Other::StaticCollider, Other::StaticBody, Other::Kinematic, Other::Dynamic}) {
            for (Triggers triggers : {Triggers::Mover, Triggers::Other, Triggers::Both, Triggers::Neither}) {
                SCOPED_TRACE(std::string(name(mover)) + " across " + name(other) + ", " + name(triggers));
                std::vector<ContactKind> got = crossing(mover, other, triggers);
                bool anyDynamic = mover == Mover::Dynamic || other == Other::Dynamic;
                if (triggers != Triggers::Neither) {
                    // Comparing the whole list also catches a second begin, a missing end or a
                    // swapped order, which separate counts could let through.
                    EXPECT_EQ(got, (std::vector<ContactKind>{ContactKind::TriggerBegin, ContactKind::TriggerEnd}));
                } else if (anyDynamic) {
                    // The dynamic one may be pushed off and met again: each meeting is a begin.
                    ASSERT_FALSE(got.empty());
                    for (ContactKind k : got) EXPECT_EQ(k, ContactKind::CollisionBegin);
                } else {
                    EXPECT_TRUE(got.empty()) << "solid non-moving bodies never collide";
                }
            }
        }
    }
}

}  // namespace
}  // namespace physics_test
