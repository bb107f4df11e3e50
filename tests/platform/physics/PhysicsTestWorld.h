#pragma once
// A tiny world for physics tests: no gravity unless asked, misuse messages captured, and the
// events of every step kept with the step's number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace physics_test {

using namespace platform;
using namespace platform::physics;

constexpr float kStep = 0.02f;

struct Recorded {
    int step;
    ContactEvent event;
};

class TestWorld {
public:
    explicit TestWorld(Vec2 gravity = {0, 0}) : world(gravity) {
        world.setMessageSink([this](const std::string& m) { messages.push_back(m); });
    }

    /// Steps `n` times, keeping every event.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.step(kStep);
            ++steps;
            for (const ContactEvent& e : world.events()) recorded.push_back({steps, e});
        }
    }

    /// Events of `kind` for the pair of `a` and `b` (either order), recorded so far.
    int count(ContactKind kind, ColliderId a, ColliderId b) const {
        int n = 0;
        for (const Recorded& r : recorded)
            if (r.event.kind == kind && isPair(r.event, a, b)) ++n;
        return n;
    }
    /// All recorded kinds for the pair, in order.
    std::vector<ContactKind> kinds(ColliderId a, ColliderId b) const {
        std::vector<ContactKind> out;
        for (const Recorded& r : recorded)
            if (isPair(r.event, a, b)) out.push_back(r.event.kind);
        return out;
    }
    /// Kinds for the pair, without the continues.
    std::vector<ContactKind> changes(ColliderId a, ColliderId b) const {
        std::vector<ContactKind> out;
        for (ContactKind k : kinds(a, b))
            if (k != ContactKind::CollisionContinue) out.push_back(k);
        return out;
    }
    void forget() { recorded.clear(); }

    static bool isPair(const ContactEvent& e, ColliderId a, ColliderId b) {
        return (e.a == a && e.b == b) || (e.a == b && e.b == a);
    }

    PhysicsWorld world;
    std::vector<std::string> messages;
    std::vector<Recorded> recorded;
    int steps = 0;
};

inline Material solid() { return Material{}; }
inline Material trigger() {
    Material m;
    m.isTrigger = true;
    return m;
}

inline BodyDef bodyAt(BodyType type, Vec2 position, float mass = 1) {
    BodyDef d;
    d.type = type;
    d.position = position;
    d.mass = mass;
    d.gravityScale = type == BodyType::Dynamic ? 1.0f : 0.0f;
    return d;
}

}  // namespace physics_test
