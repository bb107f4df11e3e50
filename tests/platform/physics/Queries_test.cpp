// Point queries: triggers are found, results come by ascending id, disabled and removed
// colliders are not found, and a moved static collider is found where it went.
#include "platform/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// No test here calls step(), so queries have to see creations, moves and switches at once. At
// (0.5, 0.05) the point is inside both the stick, 0.1 to either side of its axis, and the bird's
// circle of 0.3. The stick was made first and has the lower id, so it leads the list and is the
// one firstAtPoint() gives.
TEST(QueryPoint, FindsTriggersAndSolidsByAscendingId) {
    TestWorld t;
    ColliderId held = t.world.addStaticCollider(ColliderShape::box({2, 0.2f}), {0, 0}, 0, trigger(), 1);
    BodyId bird = t.world.createBody(bodyAt(BodyType::Dynamic, {0.5f, 0}));
    ColliderId birdCollider = t.world.addCircle(bird, 0.3f, {}, solid(), 2);
    std::vector<ColliderId> expected{held, birdCollider};
    EXPECT_EQ(t.world.queryPoint({0.5f, 0.05f}), expected);
    EXPECT_EQ(t.world.firstAtPoint({0.5f, 0.05f}), held);
    EXPECT_EQ(t.world.queryPoint({-0.9f, 0}), std::vector<ColliderId>{held});
    // A default ColliderId stands for "nothing there".
    EXPECT_EQ(t.world.firstAtPoint({0, 3}), ColliderId{});
}

TEST(QueryPoint, FollowsMovesAndSkipsDisabledOrRemovedColliders) {
    TestWorld t;
    ColliderId stick = t.world.addStaticCollider(ColliderShape::box({1, 1}), {0, 0}, 0, solid(), 1);
    t.world.setColliderTransform(stick, {3, 0}, 45);
    EXPECT_EQ(t.world.firstAtPoint({0, 0}), ColliderId{});
    // Half the diagonal of a unit square is about 0.707, so 0.65 is inside only if the turn was
    // applied; unturned, the box reaches 0.5.
    EXPECT_EQ(t.world.firstAtPoint({3, 0.65f}), stick) << "turned by 45 degrees, its corner reaches up";
    t.world.setColliderEnabled(stick, false);
    EXPECT_EQ(t.world.firstAtPoint({3, 0}), ColliderId{});
    t.world.setColliderEnabled(stick, true);
    // Disabling keeps the collider: the same id is found again, at the moved position.
    EXPECT_EQ(t.world.firstAtPoint({3, 0}), stick);
    t.world.destroyCollider(stick);
    EXPECT_EQ(t.world.firstAtPoint({3, 0}), ColliderId{});
}

TEST(QueryPoint, ConcavePolygonIsOneColliderWithItsNotch) {
    TestWorld t;
    // An L: the notch at the top right is empty.
    std::vector<Vec2> outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    BodyId b = t.world.createBody(bodyAt(BodyType::Static, {0, 0}));
    ColliderId l = t.world.addPolygon(b, outline, solid(), 1);
    // Stops here if the outline was refused, since the queries below need a real id.
    ASSERT_TRUE(l);
    // This point lies in the corner that both arms of the L share, yet the id must come back only
    // once.
    EXPECT_EQ(t.world.queryPoint({0.5f, 0.5f}), std::vector<ColliderId>{l});
    EXPECT_EQ(t.world.queryPoint({1.5f, 0.5f}), std::vector<ColliderId>{l});
    EXPECT_EQ(t.world.queryPoint({0.5f, 1.5f}), std::vector<ColliderId>{l});
    // Inside the bounding box of the L but in its notch, so a test against the bounds alone would
    // fail here.
    EXPECT_TRUE(t.world.queryPoint({1.5f, 1.5f}).empty());
}

}  // namespace
}  // namespace physics_test
