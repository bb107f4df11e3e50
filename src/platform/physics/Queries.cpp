// Geometric questions asked of the engine: which colliders contain a point, and which
// non-moving trigger pairs overlap (the overlap pass's question).
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

namespace platform::physics {
namespace {

// createFixtures stores the collider's id in the fixture's user data, so the several pieces of a
// concave collider all give the same id here. Callers must merge those repeats themselves.
ColliderId idOf(b2Fixture* f) { return ColliderId{uint32_t(f->GetUserData().pointer)}; }

// Calls `fn` for each fixture whose (fattened) box meets `box`.
template <class Fn>
void forEachFixtureIn(b2World& world, const b2AABB& box, Fn fn) {
    struct Callback final : b2QueryCallback {
        Fn& fn;
        explicit Callback(Fn& f) : fn(f) {}
        bool ReportFixture(b2Fixture* fixture) override {
            fn(fixture);
            // Returning true keeps the tree query going; false would end it at the first fixture.
            // A plain return inside `fn` therefore skips one fixture, not the rest.
            return true;
        }
    } callback(fn);
    world.QueryAABB(&callback, box);
}

}  // namespace

// Solid colliders and triggers both count. The ids come back ascending and without repeats.
std::vector<ColliderId> PhysicsWorld::queryPoint(Vec2 point) const {
    std::vector<ColliderId> found;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return found;
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    // The slop only gives the tree a box with some size. TestPoint below still decides on the
    // exact point, so the answer does not grow by it.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    forEachFixtureIn(*impl_->world, box, [&](b2Fixture* f) {
        if (f->TestPoint(p)) found.push_back(idOf(f));
    });
    // A point on the seam between two pieces of one collider is found twice. std::unique drops
    // only neighbouring repeats, so the sort must come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The lowest id wins, not the nearest or the last drawn; a default id means nothing was hit.
ColliderId PhysicsWorld::firstAtPoint(Vec2 point) const {
    std::vector<ColliderId> found = queryPoint(point);
    return found.empty() ? ColliderId{} : found.front();
}

// Distances run from the point to the outline, and are 0 inside it. A circle of radius 1 whose
// centre is 3 away is returned with distance 2 for a reach of 2.5, and left out for a reach of
// 1.5. The result is ordered by id, not by distance.
std::vector<PhysicsWorld::Nearby> PhysicsWorld::queryNear(Vec2 point, float reach) const {
    std::vector<Nearby> found;
    // Written as !(reach >= 0) so that NaN is turned away along with negative values; a reach of 0
    // is allowed.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !(reach >= 0) || !std::isfinite(reach)) return found;
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(reach + b2_linearSlop, reach + b2_linearSlop);
    box.upperBound = p + b2Vec2(reach + b2_linearSlop, reach + b2_linearSlop);
    // The point as a shape of its own, for the engine's distance between two convex shapes.
    b2CircleShape dot;
    dot.m_radius = 0;
    dot.m_p = p;
    b2Transform identity;
    identity.SetIdentity();
    forEachFixtureIn(*impl_->world, box, [&](b2Fixture* f) {
        float d = 0;
        if (!f->TestPoint(p)) {
            b2DistanceInput in;
            // Index 0 is enough because createFixtures makes only circles and polygons, which have
            // a single child each.
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(&dot, 0);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB = identity;
            // Takes the shapes' radii off the distance. Without it a circle would be measured from
            // its centre. The dot's own radius is 0 and takes nothing off.
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as its starting guess, so the count must be zeroed before
            // the call.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            d = out.distance;
        }
        // The box is wider than the round reach at its corners: with reach 1, a spot at offset
        // (0.9, 0.9) is in the box but about 1.27 away.
        if (d > reach) return;
        // A concave outline is several convex pieces: the nearest piece speaks for it.
        const ColliderId id = idOf(f);
        for (Nearby& n : found)
            if (n.collider == id) return void(n.distance = std::min(n.distance, d));
        found.push_back({id, d});
    });
    std::sort(found.begin(), found.end(), [](const Nearby& a, const Nearby& b) { return a.collider < b.collider; });
    return found;
}

// Returns false when the collider cannot be asked: unknown, dead, without fixtures, or on a body
// that is disabled or dynamic. True with nothing added means it was asked and overlaps nothing.
// `out` is added to, not cleared.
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
            // At least one side must be a trigger; two solid shapes on non-moving bodies are not
            // reported.
            if (!mine->IsSensor() && !other->IsSensor()) return;
            ColliderId otherId = idOf(other);
            // Pieces of either collider can meet more than once, but one hit settles the pair.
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

namespace platform::physics {
namespace {

/// A convex outline moved inward by `d` along its edges' normals (a thinner copy, same corners).
std::vector<b2Vec2> inset(const std::vector<Vec2>& piece, float d) {
    const size_t n = piece.size();
    std::vector<b2Vec2> out(n);
    // Winding decides which side is inside.
    float area = 0;
    // Shoelace sum, twice the signed area: the corners (0,0), (1,0), (1,1), (0,1) give 2, and the
    // reverse order gives -2.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = piece[i], b = piece[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float inward = area >= 0 ? 1.0f : -1.0f;
    auto normalOf = [&](Vec2 a, Vec2 b) {
        b2Vec2 e(b.x - a.x, b.y - a.y);
        e.Normalize();
        return b2Vec2(-e.y * inward, e.x * inward);  // points inside
    };
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 n1 = normalOf(piece[(i + n - 1) % n], piece[i]);
        const b2Vec2 n2 = normalOf(piece[i], piece[(i + 1) % n]);
        // Dividing by 1 + n1·n2 makes the corner travel exactly `d` along both normals. At a
        // square corner the normals are (1,0) and (0,1), k is 1 and the move is (d, d). Near a
        // needle-sharp tip k approaches 0 and the move would shoot off, so one normal is used
        // instead.
        const float k = 1.0f + b2Dot(n1, n2);
        const b2Vec2 move = k > 1e-3f ? (d / k) * (n1 + n2) : d * n2;
        out[i] = b2Vec2(piece[i].x, piece[i].y) + move;
    }
    return out;
}

}  // namespace

// A what-if test: the body stays where it is. Unlike overlapsOf it accepts dynamic bodies on both
// sides and counts solid pairs too.
std::vector<ColliderId> PhysicsWorld::overlapsIfMoved(ColliderId id, Vec2 shift, float skin) const {
    std::vector<ColliderId> found;
    if (id.value == 0 || id.value >= impl_->colliders.size() || !std::isfinite(shift.x) || !std::isfinite(shift.y))
        return found;
    const ColliderRecord& c = impl_->colliders[id.value];
    if (!c.alive || c.fixtures.empty()) return found;
    const b2Body* body = impl_->bodies[c.body.value].body;
    if (!body || !body->IsEnabled()) return found;
    // A copy, so the shift does not reach the body. The shift is along world axes and the angle
    // stays as it is.
    b2Transform xf = body->GetTransform();
    xf.p += b2Vec2(shift.x, shift.y);

    // The query's own shapes, thinned by the skin so that mere touching does not count.
    std::vector<b2CircleShape> circles;
    std::vector<b2PolygonShape> polygons;
    if (c.shape.circle) {
        b2CircleShape s;
        s.m_p.Set(c.shape.center.x, c.shape.center.y);
        // The floor keeps a circle with a positive radius when the skin is as large as the circle.
        s.m_radius = std::max(c.shape.radius - skin, 0.001f);
        circles.push_back(s);
    } else {
        for (const auto& piece : c.shape.pieces) {
            std::vector<b2Vec2> corners = inset(piece, skin);
            b2PolygonShape s;
            s.Set(corners.data(), int(corners.size()));
            // A polygon shape starts with the engine's own small radius, which would give back
            // part of the thinning.
            s.m_radius = 0;
            polygons.push_back(s);
        }
    }
    // Pointers are taken only after both vectors are full; a later push_back could move the shapes
    // and leave them dangling.
    std::vector<const b2Shape*> shapes;
    for (const auto& s : circles) shapes.push_back(&s);
    for (const auto& s : polygons) shapes.push_back(&s);

    for (const b2Shape* mine : shapes) {
        b2AABB box;
        mine->ComputeAABB(&box, xf, 0);
        forEachFixtureIn(*impl_->world, box, [&](b2Fixture* other) {
            const b2Body* otherBody = other->GetBody();
            // Colliders of the same body would move along, so they are no obstacle.
            if (otherBody == body) return;
            b2AABB otherBox;
            other->GetShape()->ComputeAABB(&otherBox, otherBody->GetTransform(), 0);
            if (!b2TestOverlap(box, otherBox)) return;
            if (b2TestOverlap(mine, 0, other->GetShape(), 0, xf, otherBody->GetTransform())) found.push_back(idOf(other));
        });
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Gives one world point per convex piece, or the centre of a circle. It reads the stored outline
// rather than the fixtures, so a disabled collider still has its points.
std::vector<Vec2> PhysicsWorld::insidePoints(ColliderId id) const {
    std::vector<Vec2> out;
    if (id.value == 0 || id.value >= impl_->colliders.size()) return out;
    const ColliderRecord& c = impl_->colliders[id.value];
    if (!c.alive) return out;
    const b2Body* body = impl_->bodies[c.body.value].body;
    if (!body) return out;
    const b2Transform& xf = body->GetTransform();
    auto world = [&](Vec2 local) {
        b2Vec2 w = b2Mul(xf, b2Vec2(local.x, local.y));
        return Vec2{w.x, w.y};
    };
    if (c.shape.circle) {
        out.push_back(world(c.shape.center));
        return out;
    }
    for (const auto& piece : c.shape.pieces) {
        Vec2 sum{};
        for (Vec2 v : piece) sum += v;
        // The average of a convex piece's corners lies within it: (0,0), (4,0), (4,2), (0,2) give
        // (2,1). The average of a whole concave outline could fall outside, hence one point per
        // piece.
        if (!piece.empty()) out.push_back(world(sum * (1.0f / float(piece.size()))));
    }
    return out;
}

}  // namespace platform::physics
