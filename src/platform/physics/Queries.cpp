// Geometric questions asked of the engine: which colliders contain a point, and which
// non-moving trigger pairs overlap (the overlap pass's question).
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

namespace platform::physics {
namespace {

ColliderId idOf(b2Fixture* f) { return ColliderId{uint32_t(f->GetUserData().pointer)}; }

// Calls `fn` for each fixture whose (fattened) box meets `box`.
template <class Fn>
void forEachFixtureIn(b2World& world, const b2AABB& box, Fn fn) {
    struct Callback final : b2QueryCallback {
        Fn& fn;
        explicit Callback(Fn& f) : fn(f) {}
        bool ReportFixture(b2Fixture* fixture) override {
            fn(fixture);
            return true;
        }
    } callback(fn);
    world.QueryAABB(&callback, box);
}

}  // namespace

std::vector<ColliderId> PhysicsWorld::queryPoint(Vec2 point) const {
    std::vector<ColliderId> found;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return found;
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    forEachFixtureIn(*impl_->world, box, [&](b2Fixture* f) {
        if (f->TestPoint(p)) found.push_back(idOf(f));
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

ColliderId PhysicsWorld::firstAtPoint(Vec2 point) const {
    std::vector<ColliderId> found = queryPoint(point);
    return found.empty() ? ColliderId{} : found.front();
}

bool WorldImpl::overlapsOf(ColliderId id, std::vector<ColliderId>& out) {
    if (id.value == 0 || id.value >= colliders.size()) return false;
    const ColliderRecord& c = colliders[id.value];
    if (!c.alive || c.fixtures.empty()) return false;
    const b2Body* body = bodies[c.body.value].body;
    if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) return false;

    for (b2Fixture* mine : c.fixtures) {
        b2AABB box;
        mine->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        forEachFixtureIn(*world, box, [&](b2Fixture* other) {
            const b2Body* otherBody = other->GetBody();
            // Pairs with a dynamic body are the solver's; a body's own colliders never pair.
            if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return;
            if (!mine->IsSensor() && !other->IsSensor()) return;
            ColliderId otherId = idOf(other);
            if (std::find(out.begin(), out.end(), otherId) != out.end()) return;
            // The tree holds fattened boxes: a tight box test spares most exact tests.
            b2AABB otherBox;
            other->GetShape()->ComputeAABB(&otherBox, otherBody->GetTransform(), 0);
            if (!b2TestOverlap(box, otherBox)) return;
            // Always test in id order so that both sides of a pair get the same answer.
            const b2Fixture* first = id < otherId ? mine : other;
            const b2Fixture* second = id < otherId ? other : mine;
            if (b2TestOverlap(first->GetShape(), 0, second->GetShape(), 0, first->GetBody()->GetTransform(),
                              second->GetBody()->GetTransform()))
                out.push_back(otherId);
        });
    }
    return true;
}

}  // namespace platform::physics
