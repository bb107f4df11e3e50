// The physics world against the bare engine it runs on:
// - one step of a level-like world (a bouncing ball among 30 static boxes), ours and bare;
// - the overlap pass: a step with N static trigger colliders moved by the caller, ours and bare
//   (the bare world moves the same static bodies; the difference is the pass, per moved collider);
// - a step of 200 dynamic bodies in a box, ours (with its contact events) and bare.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;
using namespace platform::physics;

constexpr float kStep = 0.02f;

// at is the centre, size the full width and height, and angle is in degrees. The bare worlds
// convert these for Box2D, which takes half extents and radians.
struct Box {
    Vec2 at, size;
    float angle;
};

// The board's four walls and 26 sticks on grid points at assorted angles.
std::vector<Box> levelBoxes() {
    // The inner faces of the walls lie at x = -4 and 4 and y = -8 and 7: the floor, for example,
    // is centred at -8.5 and is 1 thick.
    std::vector<Box> boxes{{{0, -8.5f}, {10, 1}, 0}, {{0, 7.5f}, {10, 1}, 0}, {{-4.5f, 0}, {1, 17}, 0},
                           {{4.5f, 0}, {1, 17}, 0}};
    // Seven columns one unit apart, rows 3.5 apart, odd sticks raised by 1. Stick 10 is in column
    // 3, row 1: x = 0, y = 3.5 - 6 = -2.5, angle 370 % 180 = 10 degrees.
    for (int i = 0; i < 26; ++i) {
        float x = float(i % 7) - 3.0f;
        float y = float(i / 7) * 3.5f - 6.0f + float(i % 2);
        boxes.push_back({{x, y}, {1.0f, 0.2f}, float((i * 37) % 180)});
    }
    return boxes;
}

const Vec2 kBallStart{0.3f, 5.0f};
// A speed of 5, so the ball covers about 0.1 units in one step of 0.02 s, a third of its radius.
const Vec2 kBallVelocity{4.0f, 3.0f};
constexpr float kBallRadius = 0.3f;

// BM_LevelStep_Bare sets the same restitution and friction by hand on its fixture; change both
// together or the two runs no longer compare.
Material ballMaterial() {
    Material m;
    m.bounce = 1.0f;  // keeps bouncing for as long as the benchmark runs
    m.friction = 0.0f;
    return m;
}

// --- level step ------------------------------------------------------------------------------

void BM_LevelStep_Ours(benchmark::State& state) {
    PhysicsWorld world;
    for (const Box& b : levelBoxes()) world.addStaticCollider(ColliderShape::box(b.size), b.at, b.angle, Material{}, 1);
    BodyDef def;
    def.position = kBallStart;
    BodyId ball = world.createBody(def);
    world.addCircle(ball, kBallRadius, {}, ballMaterial(), 2);
    world.setVelocity(ball, kBallVelocity);
    size_t events = 0;
    for (auto _ : state) {
        world.step(kStep);
        events += world.events().size();
    }
    // An average over the whole run. Reading the event list is part of the timed loop, a cost the
    // bare version doesn't have.
    state.counters["events_per_step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_LevelStep_Ours);

void BM_LevelStep_Bare(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    world.SetAllowSleeping(false);
    for (const Box& b : levelBoxes()) {
        b2BodyDef bd;
        bd.position.Set(b.at.x, b.at.y);
        bd.angle = b.angle * kDegToRad;
        b2PolygonShape shape;
        // Box2D wants half extents: the 10 by 1 floor becomes 5 by 0.5.
        shape.SetAsBox(b.size.x / 2, b.size.y / 2);
        world.CreateBody(&bd)->CreateFixture(&shape, 0);
    }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(kBallStart.x, kBallStart.y);
    bd.linearVelocity.Set(kBallVelocity.x, kBallVelocity.y);
    b2Body* ball = world.CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = kBallRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.restitution = 1.0f;
    fd.friction = 0.0f;
    fd.density = 1;
    ball->CreateFixture(&fd);
    // Gives the ball mass 1 and the inertia of a solid disc, half m r squared = 0.045, in place of
    // the mass of about 0.28 that density 1 yields. This has to follow CreateFixture, which
    // recomputes the mass from the density.
    b2MassData md{1.0f, b2Vec2(0, 0), 0.5f * kBallRadius * kBallRadius};
    ball->SetMassData(&md);
    for (auto _ : state) world.Step(kStep, 8, 3);
}
BENCHMARK(BM_LevelStep_Bare);

// --- overlap pass ----------------------------------------------------------------------------

// Where moved collider `i` sits at step `s`: over a candy of its own, jittering as a dragged
// stick does, some of them near the level's boxes.
Vec2 stickAt(int i, int64_t s) {
    // Five columns 1.6 apart, rows 2.5 apart: collider 7 sits in column 2, row 1, at x = 0 and y =
    // -2.5, give or take the jitter. Going from an even step to an odd one shifts it by 0.02.
    float jitter = (s % 2 == 0) ? 0.01f : -0.01f;
    return {float(i % 5) * 1.6f - 3.2f + jitter, float(i / 5) * 2.5f - 5.0f};
}

void BM_OverlapPass_Ours(benchmark::State& state) {
    // The run with 0 moved colliders is the base line: it times the step with the boxes and
    // candies alone.
    const int moved = int(state.range(0));
    PhysicsWorld world;
    for (const Box& b : levelBoxes()) world.addStaticCollider(ColliderShape::box(b.size), b.at, b.angle, Material{}, 1);
    Material candy;
    candy.isTrigger = true;
    // Each candy is centred 0.4 to the right of a stick's place. A stick reaches 0.5 from its
    // centre and a candy 0.3, so they overlap by about 0.4, and a jitter of 0.02 never parts them.
    for (int i = 0; i < 20; ++i)
        world.addStaticCollider(ColliderShape::circle(0.3f), stickAt(i, 0) + Vec2{0.4f, 0}, 0, candy, 3);
    std::vector<ColliderId> sticks;
    for (int i = 0; i < moved; ++i)
        sticks.push_back(world.addStaticCollider(ColliderShape::box({1, 0.2f}), stickAt(i, 0), 0, candy, 4));
    // An untimed step, so that the first sight of all the new colliders isn't measured.
    world.step(kStep);
    int64_t s = 0;
    for (auto _ : state) {
        // Counted up before use: the sticks were placed for step 0, so the first timed pass uses
        // step 1 and every pass really moves them.
        ++s;
        for (int i = 0; i < moved; ++i) world.setColliderTransform(sticks[size_t(i)], stickAt(i, s), 0);
        world.step(kStep);
    }
}
BENCHMARK(BM_OverlapPass_Ours)->Arg(0)->Arg(1)->Arg(5)->Arg(20);

void BM_OverlapPass_Bare(benchmark::State& state) {
    const int moved = int(state.range(0));
    b2World world(b2Vec2(0, -9.81f));
    world.SetAllowSleeping(false);
    // CreateFixture copies the shape, so one candy or stick shape can serve many bodies and a
    // shape local to a loop may go out of scope. The body is returned for the sticks, which are
    // moved later.
    auto addStatic = [&world](const b2Shape& shape, Vec2 at, float angleDeg, bool sensor) {
        b2BodyDef bd;
        bd.position.Set(at.x, at.y);
        bd.angle = angleDeg * kDegToRad;
        b2Body* body = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        body->CreateFixture(&fd);
        return body;
    };
    for (const Box& b : levelBoxes()) {
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x / 2, b.size.y / 2);
        addStatic(shape, b.at, b.angle, false);
    }
    b2CircleShape candy;
    candy.m_radius = 0.3f;
    for (int i = 0; i < 20; ++i) addStatic(candy, stickAt(i, 0) + Vec2{0.4f, 0}, 0, true);
    b2PolygonShape stick;
    stick.SetAsBox(0.5f, 0.1f);
    std::vector<b2Body*> sticks;
    for (int i = 0; i < moved; ++i) sticks.push_back(addStatic(stick, stickAt(i, 0), 0, true));
    world.Step(kStep, 8, 3);
    int64_t s = 0;
    for (auto _ : state) {
        ++s;
        for (int i = 0; i < moved; ++i) {
            Vec2 at = stickAt(i, s);
            sticks[size_t(i)]->SetTransform(b2Vec2(at.x, at.y), 0);
        }
        // Box2D makes no contacts between two static bodies, sensors included, so this step does
        // not look for stick and candy overlaps.
        world.Step(kStep, 8, 3);
    }
}
BENCHMARK(BM_OverlapPass_Bare)->Arg(0)->Arg(1)->Arg(5)->Arg(20);

// --- 200 dynamic bodies ----------------------------------------------------------------------

constexpr int kPile = 200;

// Rows of ten, 0.7 apart both ways: body 23 starts at x = -1.1, y = -3.6. The widest body is a
// circle 0.6 across, so neighbours start without touching.
Vec2 pileStart(int i) { return {float(i % 10) * 0.7f - 3.2f, float(i / 10) * 0.7f - 5.0f}; }

void BM_Pile200_Ours(benchmark::State& state) {
    PhysicsWorld world;
    for (const Box& b : levelBoxes()) {
        if (b.angle == 0) world.addStaticCollider(ColliderShape::box(b.size), b.at, 0, Material{}, 1);  // walls only
    }
    for (int i = 0; i < kPile; ++i) {
        BodyDef def;
        def.position = pileStart(i);
        BodyId b = world.createBody(def);
        // Odd bodies are circles and even ones boxes, 100 of each; the bare world must choose in
        // the same way.
        if (i % 2) world.addCircle(b, 0.3f, {}, Material{}, uint64_t(i));
        else world.addBox(b, {0.5f, 0.5f}, {}, 0, Material{}, uint64_t(i));
    }
    for (int i = 0; i < 100; ++i) world.step(kStep);  // let the pile form
    size_t events = 0;
    for (auto _ : state) {
        world.step(kStep);
        events += world.events().size();
    }
    state.counters["events_per_step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_Pile200_Ours)->Unit(benchmark::kMicrosecond);

void BM_Pile200_Bare(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    // With sleeping allowed, bodies that come to rest would drop out of the simulation and the
    // loop would time a mostly idle world.
    world.SetAllowSleeping(false);
    for (const Box& b : levelBoxes()) {
        if (b.angle != 0) continue;
        b2BodyDef bd;
        bd.position.Set(b.at.x, b.at.y);
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x / 2, b.size.y / 2);
        world.CreateBody(&bd)->CreateFixture(&shape, 0);
    }
    for (int i = 0; i < kPile; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(pileStart(i).x, pileStart(i).y);
        b2Body* body = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.density = 1;
        fd.friction = 0.4f;
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.25f);
        // Both arms are cast to the base class because pointers to two different shape classes
        // have no common type for the conditional.
        fd.shape = (i % 2) ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
        body->CreateFixture(&fd);
        // Scales the mass to 1 and the inertia by the same factor, which keeps the shape's own
        // distribution. A 0.5 by 0.5 box of density 1 weighs 0.25, so scale is 4 and its inertia
        // goes from about 0.0104 to 0.0417.
        b2MassData md;
        body->GetMassData(&md);
        float scale = 1.0f / md.mass;
        md.I *= scale;
        md.mass = 1;
        body->SetMassData(&md);
    }
    // The same 100 steps, 2 simulated seconds, as in BM_Pile200_Ours, so both loops begin equally
    // far into the fall.
    for (int i = 0; i < 100; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
}
BENCHMARK(BM_Pile200_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
