// Hinge joints: a chain of links from a fixed hook holds a weight; destroying a link drops
// everything below it and takes its joints with it.
#include "platform/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

struct Rope : TestWorld {
    static constexpr int kLinks = 7;
    static constexpr float kLinkLength = 0.4f;

    Rope() : TestWorld({0, -9.81f}) {
        hook = world.createBody(bodyAt(BodyType::Static, {0, 5}));
        BodyId previous = hook;
        Vec2 at{0, 5};
        for (int i = 0; i < kLinks; ++i) {
            at.y -= kLinkLength;
            BodyId link = world.createBody(bodyAt(BodyType::Dynamic, at, 0.1f));
            world.addBox(link, {0.1f, kLinkLength}, {}, 0, trigger(), uint64_t(10 + i));
            // The link's top end holds on to the body above.
            joints.push_back(world.addHinge(HingeDef{link, previous, {0, kLinkLength / 2}, {}, true}));
            links.push_back(link);
            previous = link;
        }
        weight = world.createBody(bodyAt(BodyType::Dynamic, at - Vec2{0, 0.6f}, 1));
        world.addBox(weight, {1.5f, 0.2f}, {}, 0, solid(), 99);
        // Hung 0.6 below the last link's origin, given in the link's frame.
        joints.push_back(world.addHinge(HingeDef{weight, previous, {0, 0}, {0, -0.6f}, false}));
        restY = at.y - 0.6f;
    }

    BodyId hook, weight;
    std::vector<BodyId> links;
    std::vector<JointId> joints;
    float restY = 0;
};

TEST(HingeChain, HoldsTheWeightWhereItHangs) {
    Rope t;
    t.step(250);  // five seconds
    EXPECT_NEAR(t.world.position(t.weight).y, t.restY, 0.1f);
    EXPECT_NEAR(t.world.position(t.weight).x, 0, 0.05f);
    EXPECT_TRUE(t.messages.empty());
}

TEST(HingeChain, DestroyingALinkBreaksTheChainThereAndTheWeightFalls) {
    Rope t;
    t.step(50);
    BodyId cut = t.links[3];
    t.world.destroyBody(cut);
    EXPECT_FALSE(t.world.exists(t.joints[3])) << "the cut link's own joint went with it";
    EXPECT_FALSE(t.world.exists(t.joints[4])) << "so did the joint of the link below";
    EXPECT_TRUE(t.world.exists(t.joints[2]));
    EXPECT_TRUE(t.world.exists(t.joints[5]));
    t.step(50);  // one second of falling: about 4.9 units
    EXPECT_LT(t.world.position(t.weight).y, t.restY - 3.0f);
    EXPECT_NEAR(t.world.position(t.links[2]).y, 5 - 3 * Rope::kLinkLength, 0.1f) << "the upper part still hangs";
    t.world.destroyJoint(t.joints[3]);
    EXPECT_EQ(t.messages.size(), 1u) << "destroying a joint that went with its body is refused";
}

TEST(Hinge, ToTheWorldWithAnAnchorThatStartsSatisfied) {
    TestWorld t({0, -9.81f});
    BodyId arm = t.world.createBody(bodyAt(BodyType::Dynamic, {2, 0}));
    t.world.addBox(arm, {2, 0.2f}, {}, 0, solid(), 1);
    // Pinned at its left end to the world: it swings down about (1, 0).
    t.world.addHinge(HingeDef{arm, BodyId{}, {-1, 0}, {}, true});
    t.step(100);
    Vec2 p = t.world.position(arm);
    EXPECT_NEAR((p - Vec2{1, 0}).length(), 1.0f, 0.02f);
    EXPECT_LT(p.y, 0);
}

}  // namespace
}  // namespace physics_test
