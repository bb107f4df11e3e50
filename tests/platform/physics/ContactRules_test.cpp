// Contact rules beyond a plain crossing: trigger flags switched while touching, collision
// continue, ends on destroy and disable, freezing inside a trigger, thin triggers, event order.
#include "platform/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using K = ContactKind;
using Kinds = std::vector<ContactKind>;

// A dynamic ball resting on a static floor under gravity: a collision that goes on.
struct BallOnFloor : TestWorld {
    BallOnFloor() : TestWorld({0, -9.81f}) {
        floorBody = world.createBody(bodyAt(BodyType::Static, {0, 0}));
        floor = world.addBox(floorBody, {10, 1}, {}, 0, solid(), 100);
        ball = world.createBody(bodyAt(BodyType::Dynamic, {0, 0.75f}));
        ballCollider = world.addCircle(ball, 0.25f, {}, solid(), 200);
    }
    BodyId floorBody, ball;
    ColliderId floor, ballCollider;
};

TEST(CollisionContinue, BeginOnceThenContinueEveryStepWhileTouching) {
    BallOnFloor t;
    t.step(20);
    Kinds kinds = t.kinds(t.ballCollider, t.floor);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), K::CollisionBegin);
    int begunAt = 0;
    for (const Recorded& r : t.recorded)
        if (r.event.kind == K::CollisionBegin) begunAt = r.step;
    // Exactly one continue on every step after the begin.
    EXPECT_EQ(t.count(K::CollisionBegin, t.ballCollider, t.floor), 1);
    EXPECT_EQ(t.count(K::CollisionContinue, t.ballCollider, t.floor), t.steps - begunAt);
    for (const Recorded& r : t.recorded) {
        EXPECT_EQ(r.event.ownerA, 100u);  // floor made first: lower id, reported as a
        EXPECT_EQ(r.event.ownerB, 200u);
    }

    // Lifted away, the continues stop (there is no collision end).
    t.forget();
    t.world.setTransform(t.ball, {0, 5}, 0);
    t.world.setVelocity(t.ball, {0, 0});
    t.world.setGravityScale(t.ball, 0);
    t.step(5);
    EXPECT_TRUE(t.recorded.empty());
}

TEST(TriggerSwitch, SolidToTriggerWhileTouchingEndsTheCollisionKindAndBeginsATrigger) {
    BallOnFloor t;
    t.step(20);
    t.forget();
    t.world.setTrigger(t.floor, true);
    t.world.setGravityScale(t.ball, 0);
    t.world.setVelocity(t.ball, {0, 0});
    t.step(3);
    EXPECT_EQ(t.kinds(t.ballCollider, t.floor), (Kinds{K::TriggerBegin}));

    t.forget();
    t.world.setTrigger(t.floor, false);
    t.step(2);
    EXPECT_EQ(t.kinds(t.ballCollider, t.floor), (Kinds{K::TriggerEnd, K::CollisionBegin, K::CollisionContinue}));
}

TEST(TriggerSwitch, NonMovingPairSwitchedWhileOverlapping) {
    // A held stick (static collider) over a candy (static trigger): the pass alone sees them.
    TestWorld t;
    ColliderId candy = t.world.addStaticCollider(ColliderShape::circle(0.4f), {0, 0}, 0, trigger(), 1);
    ColliderId stick = t.world.addStaticCollider(ColliderShape::box({2, 0.2f}), {0, 0}, 0, solid(), 2);
    t.step();
    EXPECT_EQ(t.kinds(candy, stick), (Kinds{K::TriggerBegin}));

    // Both solid now: no pair of non-moving solids, so the trigger ends.
    t.world.setTrigger(candy, false);
    t.step();
    EXPECT_EQ(t.kinds(candy, stick), (Kinds{K::TriggerBegin, K::TriggerEnd}));
    // The stick becomes a trigger while still there: begins again, once.
    t.world.setTrigger(stick, true);
    t.step(3);
    EXPECT_EQ(t.kinds(candy, stick), (Kinds{K::TriggerBegin, K::TriggerEnd, K::TriggerBegin}));
}

TEST(TriggerSwitch, BackAndForthBetweenStepsReportsNothing) {
    TestWorld t;
    ColliderId candy = t.world.addStaticCollider(ColliderShape::circle(0.4f), {0, 0}, 0, trigger(), 1);
    BodyId bird = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId birdCollider = t.world.addCircle(bird, 0.3f, {}, solid(), 2);
    t.step(2);
    t.forget();
    t.world.setTrigger(candy, false);
    t.world.setTrigger(candy, true);
    t.step(2);
    EXPECT_TRUE(t.kinds(candy, birdCollider).empty());
}

// A dynamic ball inside a static trigger, and a kinematic bar inside another: ends on removal.
struct Overlapping : TestWorld {
    Overlapping() {
        zone = world.addStaticCollider(ColliderShape::box({2, 2}), {0, 0}, 0, trigger(), 1);
        ball = world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
        ballCollider = world.addCircle(ball, 0.3f, {}, solid(), 2);
        zone2 = world.addStaticCollider(ColliderShape::box({2, 2}), {10, 0}, 0, trigger(), 3);
        bar = world.createBody(bodyAt(BodyType::Kinematic, {10, 0}));
        barCollider = world.addBox(bar, {1, 0.2f}, {}, 0, solid(), 4);
        step(2);
        EXPECT_EQ(count(K::TriggerBegin, zone, ballCollider), 1);
        EXPECT_EQ(count(K::TriggerBegin, zone2, barCollider), 1);
        forget();
    }
    ColliderId zone, ballCollider, zone2, barCollider;
    BodyId ball, bar;
};

TEST(Removal, DestroyingAColliderEndsItsTriggerPairsOnceWithItsOwner) {
    Overlapping t;
    t.world.destroyCollider(t.ballCollider);
    t.world.destroyCollider(t.barCollider);
    t.step(3);
    EXPECT_EQ(t.kinds(t.zone, t.ballCollider), (Kinds{K::TriggerEnd}));
    EXPECT_EQ(t.kinds(t.zone2, t.barCollider), (Kinds{K::TriggerEnd}));
    for (const Recorded& r : t.recorded) EXPECT_EQ(r.step, t.steps - 2);  // all with the first step
    ASSERT_EQ(t.recorded.size(), 2u);
    EXPECT_EQ(t.recorded[0].event.ownerB, 2u);
    EXPECT_FALSE(t.world.exists(t.ballCollider));
}

TEST(Removal, DestroyingABodyEndsItsPairsAndTheOtherSideToo) {
    Overlapping t;
    t.world.destroyBody(t.ball);
    t.world.destroyCollider(t.zone2);  // the trigger side goes this time
    t.step(3);
    EXPECT_EQ(t.kinds(t.zone, t.ballCollider), (Kinds{K::TriggerEnd}));
    EXPECT_EQ(t.kinds(t.zone2, t.barCollider), (Kinds{K::TriggerEnd}));
    EXPECT_EQ(t.recorded.size(), 2u);
}

TEST(Removal, DisablingEndsOnceAndEnablingBeginsAgain) {
    Overlapping t;
    t.world.setEnabled(t.ball, false);
    t.world.setColliderEnabled(t.barCollider, false);
    t.step(3);
    EXPECT_EQ(t.kinds(t.zone, t.ballCollider), (Kinds{K::TriggerEnd}));
    EXPECT_EQ(t.kinds(t.zone2, t.barCollider), (Kinds{K::TriggerEnd}));
    EXPECT_TRUE(t.world.queryPoint({10, 0}) == std::vector<ColliderId>{t.zone2});

    t.forget();
    t.world.setEnabled(t.ball, true);
    t.world.setColliderEnabled(t.barCollider, true);
    t.step(3);
    EXPECT_EQ(t.kinds(t.zone, t.ballCollider), (Kinds{K::TriggerBegin}));
    EXPECT_EQ(t.kinds(t.zone2, t.barCollider), (Kinds{K::TriggerBegin}));
}

TEST(Removal, EndsOfRemovedCollidersCanBeTakenAtOnceAndAreNotRepeated) {
    Overlapping t;
    BodyId other = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId otherCollider = t.world.addCircle(other, 0.3f, {}, solid(), 5);
    BodyId third = t.world.createBody(bodyAt(BodyType::Kinematic, {0, 0}));
    ColliderId thirdCollider = t.world.addCircle(third, 0.3f, {}, solid(), 6);
    t.step();
    t.forget();

    t.world.destroyCollider(t.ballCollider);
    t.world.setEnabled(third, false);
    t.world.setFrozen(other, true);                     // still there: no end
    t.world.setColliderTransform(t.zone2, {0, 20}, 0);  // moved away: the step judges it
    std::vector<ContactEvent> ends;
    t.world.takeEndsOfRemoved(ends);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].kind, K::TriggerEnd);
    EXPECT_TRUE(TestWorld::isPair(ends[0], t.zone, t.ballCollider));
    EXPECT_EQ(ends[1].kind, K::TriggerEnd);
    EXPECT_TRUE(TestWorld::isPair(ends[1], t.zone, thirdCollider));

    t.step(2);
    EXPECT_TRUE(t.kinds(t.zone, t.ballCollider).empty()) << "not reported twice";
    EXPECT_TRUE(t.kinds(t.zone, thirdCollider).empty());
    EXPECT_TRUE(t.kinds(t.zone, otherCollider).empty());
    EXPECT_EQ(t.kinds(t.zone2, t.barCollider), (Kinds{K::TriggerEnd}));
}

TEST(Removal, DestroyingATouchingSolidStopsItsContinuesWithoutFurtherEvents) {
    BallOnFloor t;
    t.step(20);
    t.forget();
    t.world.destroyCollider(t.floor);
    t.step(5);
    EXPECT_TRUE(t.recorded.empty());
}

TEST(Freeze, FreezingInsideATriggerReportsNoEndAndBegin) {
    Overlapping t;
    t.world.setFrozen(t.ball, true);
    t.step(3);
    t.world.setFrozen(t.ball, false);
    t.step(3);
    EXPECT_TRUE(t.kinds(t.zone, t.ballCollider).empty());
}

TEST(KinematicMover, DrivenByVelocityMeetsAStaticTrigger) {
    // A bar sliding by velocity (no transform calls) through a static trigger.
    TestWorld t;
    ColliderId zone = t.world.addStaticCollider(ColliderShape::box({1, 1}), {0, 0}, 0, trigger(), 1);
    BodyId bar = t.world.createBody(bodyAt(BodyType::Kinematic, {-3, 0}));
    ColliderId barCollider = t.world.addBox(bar, {1, 0.2f}, {}, 0, solid(), 2);
    t.world.setVelocity(bar, {5, 0});
    t.step(60);
    EXPECT_EQ(t.changes(zone, barCollider), (Kinds{K::TriggerBegin, K::TriggerEnd}));
}

TEST(ThinTrigger, ATriggerThinnerThanOneStepOfTravelIsCrossedUnseen) {
    // 40 units/s covers 0.8 per step: a 0.1-thick trigger can fall between two steps, a
    // 1.2-thick one cannot. Triggers are made thicker than speed x step for that reason.
    for (float thickness : {0.1f, 1.2f}) {
        SCOPED_TRACE(thickness);
        TestWorld t;
        ColliderId zone = t.world.addStaticCollider(ColliderShape::box({thickness, 4}), {0.8f, 0}, 0, trigger(), 1);
        BodyId bird = t.world.createBody(bodyAt(BodyType::Dynamic, {-2, 0}));
        ColliderId birdCollider = t.world.addCircle(bird, 0.05f, {}, solid(), 2);
        t.world.setVelocity(bird, {40, 0});
        t.step(10);
        Kinds expected = thickness > 40 * kStep ? Kinds{K::TriggerBegin, K::TriggerEnd} : Kinds{};
        EXPECT_EQ(t.kinds(zone, birdCollider), expected);
    }
}

TEST(EventOrder, ChangesComeInTheOrderTheyHappenedNotByIds) {
    TestWorld t;
    ColliderId zoneB = t.world.addStaticCollider(ColliderShape::box({1, 1}), {5, 0}, 0, trigger(), 1);
    ColliderId zoneA = t.world.addStaticCollider(ColliderShape::box({1, 1}), {0, 0}, 0, trigger(), 2);
    BodyId ball = t.world.createBody(bodyAt(BodyType::Dynamic, {0, 0}));
    ColliderId ballCollider = t.world.addCircle(ball, 0.2f, {}, solid(), 3);
    ColliderId stick = t.world.addStaticCollider(ColliderShape::box({0.5f, 0.5f}), {8, 0}, 0, solid(), 4);
    t.step(2);
    t.forget();
    // First the ball's zone goes, then the stick reaches the other zone (lower id) in the step.
    t.world.destroyCollider(zoneA);
    t.world.setColliderTransform(stick, {5, 0}, 0);
    t.step();
    ASSERT_EQ(t.recorded.size(), 2u);
    EXPECT_EQ(t.recorded[0].event.kind, K::TriggerEnd);
    EXPECT_TRUE(TestWorld::isPair(t.recorded[0].event, zoneA, ballCollider));
    EXPECT_EQ(t.recorded[1].event.kind, K::TriggerBegin);
    EXPECT_TRUE(TestWorld::isPair(t.recorded[1].event, zoneB, stick));
}

}  // namespace
}  // namespace physics_test
