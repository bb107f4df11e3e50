// Bodies: impulses against the mass as set, freezing, type changes, and misuse that must not
// reach the engine.
#include <cmath>

#include "platform/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// The body's mass is 0.5, so an impulse of 2.5 changes the velocity by 2.5 / 0.5 = 5. The two
// circles differ 400 times in area; if mass came from area and density, the results would differ
// as much.
TEST(Impulse, ChangesVelocityByImpulseOverTheMassAsSetWhateverTheShape) {
    // Same mass, very different areas and densities: same velocity change.
    for (float radius : {0.1f, 2.0f}) {
        SCOPED_TRACE(radius);
        TestWorld t;
        BodyId bird = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}, 0.5f));
        Material heavy;
        heavy.density = 40;
        t.world.addCircle(bird, radius, {}, heavy, 1);
        EXPECT_FLOAT_EQ(t.world.mass(bird), 0.5f);
        t.world.applyImpulse(bird, {2.5f, -2.5f});
        EXPECT_FLOAT_EQ(t.world.velocity(bird).x, 5.0f);
        EXPECT_FLOAT_EQ(t.world.velocity(bird).y, -5.0f);
        t.step();
        EXPECT_NEAR(t.world.position(bird).x, 5.0f * kStep, 1e-5f);
    }
}

// With a mass of 2, each impulse of 5 adds 2.5 on its own axis, and the second leaves the first's
// share untouched.
TEST(Impulse, AddsUpAndIsIgnoredByNonDynamicBodies) {
    TestWorld t;
    BodyId bird = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}, 2));
    t.world.addCircle(bird, 0.3f, {}, solid(), 1);
    t.world.applyImpulse(bird, {0, 5});
    t.world.applyImpulse(bird, {5, 0});
    EXPECT_FLOAT_EQ(t.world.velocity(bird).x, 2.5f);
    EXPECT_FLOAT_EQ(t.world.velocity(bird).y, 2.5f);

    BodyId mover = t.world.createBody(bodyAt(BodyType::Kinematic, {0, 0}));
    t.world.applyImpulse(mover, {5, 0});
    EXPECT_EQ(t.world.velocity(mover), Vec2(0, 0));
}

// After one second the wheel should stand at 90 degrees. That is short of half a turn, so the
// check does not depend on how angles wrap, and a mix-up with radians would be far off.
TEST(AngularVelocity, IsInDegreesPerSecond) {
    TestWorld t;
    BodyId wheel = t.world.createBody(bodyAt(BodyType::Kinematic, {0, 0}));
    t.world.setAngularVelocityDeg(wheel, 90);
    EXPECT_NEAR(t.world.angularVelocityDeg(wheel), 90, 1e-4f);
    t.step(50);  // one second
    EXPECT_NEAR(t.world.angleDegrees(wheel), 90, 1e-2f);
}

TEST(Freeze, HoldsStillUnderGravityStopsOthersAndReleasesFromRest) {
    TestWorld t({0, -9.81f});
    BodyId bird = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId birdCollider = t.world.addBox(bird, {1, 1}, {}, 0, solid(), 1);
    t.world.setVelocity(bird, {3, 1});
    t.world.setAngularVelocityDeg(bird, 45);
    t.world.setFrozen(bird, true);
    EXPECT_TRUE(t.world.isFrozen(bird));
    // Freezing does not show in the reported type: callers still see the type that was set.
    EXPECT_EQ(t.world.type(bird), BodyType::Dynamic);

    BodyId stone = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 3}));
    ColliderId stoneCollider = t.world.addCircle(stone, 0.3f, {}, solid(), 2);
    t.world.applyImpulse(bird, {10, 0});   // ignored while frozen
    t.world.setVelocity(bird, {10, 0});    // ignored while frozen
    t.step(100);
    EXPECT_EQ(t.world.position(bird), Vec2(0, 0));
    EXPECT_EQ(t.world.angleDegrees(bird), 0);
    // The box reaches 0.5 above its centre and the stone's radius is 0.3, so the stone's centre
    // rests at 0.8. Falling 2.2 units takes about 0.67 s, well inside the 100 steps (2 s).
    EXPECT_NEAR(t.world.position(stone).y, 0.8f, 0.02f) << "the stone rests on the frozen body";
    EXPECT_GE(t.count(ContactKind::CollisionBegin, birdCollider, stoneCollider), 1);

    t.world.setFrozen(bird, false);
    // Neither the velocity from before the freeze, (3, 1), nor the ones asked for during it come
    // back on release.
    EXPECT_EQ(t.world.velocity(bird), Vec2(0, 0));
    t.step(25);
    // 25 steps are half a second, in which free fall covers about 1.2 units, so -0.5 leaves a wide
    // margin.
    EXPECT_LT(t.world.position(bird).y, -0.5f) << "released, it falls again";
    EXPECT_NEAR(t.world.position(bird).x, 0, 1e-4f);
}

// The new type is held back until release: the body then stays put under gravity as a static one.
TEST(Freeze, ATypeSetWhileFrozenIsTakenOnRelease) {
    TestWorld t({0, -9.81f});
    BodyId b = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    t.world.addCircle(b, 0.3f, {}, solid(), 1);
    t.world.setFrozen(b, true);
    t.world.setType(b, BodyType::Static);
    t.world.setFrozen(b, false);
    t.step(10);
    EXPECT_EQ(t.world.position(b), Vec2(0, 0));
    EXPECT_EQ(t.world.type(b), BodyType::Static);
    t.world.setType(b, BodyType::Dynamic);
    // The mass must survive the spell as a static body, for which the engine itself keeps no mass.
    EXPECT_FLOAT_EQ(t.world.mass(b), 1.0f);
    t.step(10);
    EXPECT_LT(t.world.position(b).y, 0);
}

TEST(Poses, ListMovingEnabledBodiesAfterEachStep) {
    TestWorld t({0, -10});
    BodyId wall = t.world.createBody(bodyAt(BodyType::Static, {5, 0}));
    BodyId ball = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    t.world.addCircle(ball, 0.3f, {}, solid(), 1);
    BodyId bar = t.world.createBody(bodyAt(BodyType::Kinematic, {1, 0}));
    BodyId off = t.world.createBody(bodyAt(BodyType::Dynamic, {2, 0}));
    t.world.setEnabled(off, false);
    t.step();
    // Four bodies exist and two are listed: the static wall and the disabled body are left out.
    // The bar is listed although its velocity is zero, so being kinematic is enough.
    ASSERT_EQ(t.world.poses().size(), 2u);
    EXPECT_EQ(t.world.poses()[0].body, ball);
    EXPECT_EQ(t.world.poses()[0].position, t.world.position(ball));
    EXPECT_EQ(t.world.poses()[1].body, bar);
    (void)wall;
}

// Each case makes one bad call and expects exactly one message containing its "what" text, so that
// text is both the label and the thing searched for. The body and its circle are valid, which
// leaves the bad argument as the only cause of a refusal.
TEST(Misuse, BadValuesAndDeadIdsAreRefusedWithAMessage) {
    TestWorld t;
    const float nan = std::nanf("");
    BodyId b = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId c = t.world.addCircle(b, 0.5f, {}, solid(), 1);

    struct Case {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"createBody", [&] { EXPECT_FALSE(t.world.createBody(bodyAt(BodyType::Dynamic, {nan, 0}))); }},
        {"setTransform", [&] { t.world.setTransform(b, {nan, 1}, 0); }},
        {"setVelocity", [&] { t.world.setVelocity(b, {INFINITY, 0}); }},
        {"applyImpulse", [&] { t.world.applyImpulse(b, {0, nan}); }},
        {"setMass", [&] { t.world.setMass(b, 0); }},
        {"addCircle", [&] { EXPECT_FALSE(t.world.addCircle(b, 0, {}, solid(), 1)); }},
        {"addBox", [&] { EXPECT_FALSE(t.world.addBox(b, {1, 0}, {}, 0, solid(), 1)); }},
        {"addBox", [&] { EXPECT_FALSE(t.world.addBox(b, {1, 1}, {}, nan, solid(), 1)); }},
        {"friction -1", [&] {
             Material m;
             m.friction = -1;
             EXPECT_FALSE(t.world.addCircle(b, 1, {}, m, 1));
         }},
        // Past the world's extent the engine's mass sums overflow (a radius of 2^70 once asserted).
        {"circle radius 1.18059e+21 or offset (0, 0) is beyond", [&] { EXPECT_FALSE(t.world.addCircle(b, 0x1p70f, {}, solid(), 1)); }},
        {"box size (1, 1) or offset (2e+06, 0) is beyond", [&] { EXPECT_FALSE(t.world.addBox(b, {1, 1}, {2e6f, 0}, 0, solid(), 1)); }},
        {"polygon corner (0, 3e+07) is beyond", [&] {
             // Only the last corner lies too far out, and the message has to name that one.
             std::vector<Vec2> tall{{0, 0}, {1, 0}, {0, 3e7f}};
             EXPECT_FALSE(t.world.addPolygon(b, tall, solid(), 1));
         }},
        {"density 1e+30", [&] {
             Material m;
             // The value is finite, so a check for NaN and infinity alone would let it through.
             m.density = 1e30f;
             EXPECT_FALSE(t.world.addCircle(b, 1, {}, m, 1));
         }},
        {"must not cross itself", [&] {
             // In this order the edge from (0, 0) to (1, 1) crosses the one from (1, 0) to (0, 1)
             // at (0.5, 0.5).
             std::vector<Vec2> bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
             EXPECT_FALSE(t.world.addPolygon(b, bowTie, solid(), 1));
         }},
        {"addStaticCollider",
         [&] { EXPECT_FALSE(t.world.addStaticCollider(ColliderShape::box({1, 1}), {nan, 0}, 0, solid(), 1)); }},
        {"setColliderTransform", [&] { t.world.setColliderTransform(c, {1, 1}, 0); }},  // has a body
        {"addHinge", [&] { EXPECT_FALSE(t.world.addHinge(HingeDef{BodyId{}, b})); }},
        {"addHinge", [&] { EXPECT_FALSE(t.world.addHinge(HingeDef{b, b})); }},
        {"step", [&] { t.world.step(nan); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        t.messages.clear();
        k.call();
        ASSERT_EQ(t.messages.size(), 1u);
        EXPECT_NE(t.messages[0].find(k.what), std::string::npos) << t.messages[0];
    }
    // After all the refused calls the body is where it began and at rest, so none of them was
    // applied in part.
    EXPECT_EQ(t.world.position(b), Vec2(0, 0));
    EXPECT_EQ(t.world.velocity(b), Vec2(0, 0));

    // Dead ids: every call refuses with a message and returns nothing.
    t.world.destroyBody(b);
    t.messages.clear();
    t.world.setTransform(b, {1, 1}, 0);
    t.world.destroyBody(b);
    t.world.setTrigger(c, true);
    t.world.destroyCollider(c);
    EXPECT_EQ(t.world.position(b), Vec2(0, 0));
    EXPECT_FALSE(t.world.exists(b));
    EXPECT_FALSE(t.world.exists(c));
    // Five calls complain: setTransform, destroyBody, setTrigger, destroyCollider and position.
    // The two exists calls stay silent, as asking about a dead id is allowed.
    EXPECT_EQ(t.messages.size(), 5u);
    t.step();
}

TEST(Mass, ASmallColliderFarFromTheCentreNeverReachesTheEnginesInertiaCheck) {
    // The engine's own mass sums round the inertia of such a body to zero and assert; the world
    // sets the mass itself, whatever colliders come and go.
    TestWorld t({0, -9.81f});
    BodyId b = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}, 2));
    // A circle's inertia per unit of mass is r²/2 = 0.00005 about its own centre, but about 90000
    // about the body's origin, 300 away. A float keeps some seven digits, so subtracting one large
    // sum from another loses the small part entirely.
    ColliderId small = t.world.addCircle(b, 0.01f, {300, 0}, solid(), 1);
    ColliderId big = t.world.addBox(b, {1, 1}, {}, 0, solid(), 2);
    ASSERT_TRUE(small);
    t.world.setAngularVelocityDeg(b, 90);
    t.step(5);
    // With the box gone, only the far circle is left to work the mass out from, the worst case.
    // The toggles and type changes that follow are further moments at which the engine could
    // recompute it.
    t.world.destroyCollider(big);
    t.world.setColliderEnabled(small, false);
    t.world.setColliderEnabled(small, true);
    t.world.setType(b, BodyType::Kinematic);
    t.world.setType(b, BodyType::Dynamic);
    t.step(5);
    EXPECT_FLOAT_EQ(t.world.mass(b), 2);
    EXPECT_TRUE(std::isfinite(t.world.position(b).x));
    EXPECT_TRUE(t.messages.empty());
}

// The second body is created right after the first is destroyed, when a freed slot is most likely
// to be taken again. Were the id handed out twice, an old copy of it would silently act on the new
// body.
TEST(Ids, AreNeverReused) {
    TestWorld t;
    BodyId first = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId c1 = t.world.addCircle(first, 0.5f, {}, solid(), 1);
    t.world.destroyBody(first);
    BodyId second = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId c2 = t.world.addCircle(second, 0.5f, {}, solid(), 1);
    EXPECT_NE(first, second);
    EXPECT_NE(c1, c2);
    EXPECT_FALSE(t.world.exists(first));
    EXPECT_TRUE(t.world.exists(second));
}

}  // namespace
}  // namespace physics_test
