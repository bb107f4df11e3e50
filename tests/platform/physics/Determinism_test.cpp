// The same calls give bit-identical worlds: twice in one process and in a child process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// A busy little level: a bouncing bird, a rope, a pile, a dragged stick and a spinning bar.
uint64_t runLevel(int steps) {
    // Everything below depends only on constants and the step number, with no clock and no random
    // source, so two runs can differ only through the simulation itself.
    PhysicsWorld w({0, -9.81f});
    w.setMessageSink([](const std::string&) {});
    for (int i = 0; i < 10; ++i) {
        float x = -4.0f + float(i) * 0.9f;
        w.addStaticCollider(ColliderShape::box({0.8f, 0.15f}), {x, -6.0f + float(i % 3)}, float(i * 17), solid(), 1);
    }
    BodyId bird = w.createBody(bodyAt(BodyType::Dynamic, {0, 2}, 0.5f));
    Material bouncy;
    bouncy.bounce = 0.8f;
    w.addCircle(bird, 0.3f, {}, bouncy, 2);
    w.applyImpulse(bird, {2.5f, 2.5f});
    BodyId previous = w.createBody(bodyAt(BodyType::Static, {2, 6}));
    for (int i = 0; i < 5; ++i) {
        BodyId link = w.createBody(bodyAt(BodyType::Dynamic, {2, 5.6f - 0.4f * float(i)}, 0.1f));
        w.addBox(link, {0.1f, 0.4f}, {}, 0, trigger(), 3);
        w.addHinge(HingeDef{link, previous, {0, 0.2f}, {}, true});
        // Each link hangs from the one before it; the first hangs from the static body.
        previous = link;
    }
    for (int i = 0; i < 20; ++i) {
        BodyId box = w.createBody(bodyAt(BodyType::Dynamic, {-2 + 0.05f * float(i % 4), -3 + 0.6f * float(i)}));
        // Offsets that repeat every four boxes and a growing turn keep the pile from being a neat,
        // symmetric stack.
        w.addBox(box, {0.5f, 0.5f}, {}, float(i * 7), solid(), 4);
    }
    ColliderId stick = w.addStaticCollider(ColliderShape::box({1, 0.2f}), {0, 0}, 0, trigger(), 5);
    BodyId bar = w.createBody(bodyAt(BodyType::Kinematic, {1, -2}));
    w.addBox(bar, {2, 0.2f}, {}, 0, solid(), 6);
    w.setAngularVelocityDeg(bar, 90);

    uint64_t events = 0;
    for (int s = 0; s < steps; ++s) {
        w.setColliderTransform(stick, {std::sin(float(s) * 0.05f) * 3, -1}, float(s));
        w.step(kStep);
        for (const ContactEvent& e : w.events())
            events = events * 31 + uint64_t(e.kind) * 7 + e.a.value * 13 + e.b.value;
    }
    // hashWorld() is taken once after the last step, while the event value carries the history of
    // all steps. The multiplier is odd, so different event values stay different after the
    // multiplication.
    return w.hashWorld() ^ (events * 0x9E3779B97F4A7C15ull);
}

TEST(Determinism, SameCallsGiveTheSameWorldTwiceAndInAChildProcess) {
    // 3000 steps of 0.02 s are 60 simulated seconds, time for a tiny difference to grow.
    const int steps = 3000;
    uint64_t first = runLevel(steps);
    EXPECT_EQ(runLevel(steps), first);
    // Guards the two equalities: a hash that ignored the world would pass them but fail here.
    EXPECT_NE(runLevel(steps - 1), first) << "the hash sees a step's difference";

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The child starts with a copy of the parent's memory as it is after the earlier runs.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        uint64_t h = runLevel(steps);
        ssize_t written = write(pipeEnds[1], &h, sizeof h);
        // _exit leaves at once, so the child neither returns into the test runner nor flushes
        // output buffers copied from the parent.
        _exit(written == sizeof h ? 0 : 1);
    }
    // With the parent's write end closed, read() returns 0 if the child dies before writing; left
    // open, it would wait forever.
    close(pipeEnds[1]);
    uint64_t fromChild = 0;
    ssize_t got = read(pipeEnds[0], &fromChild, sizeof fromChild);
    close(pipeEnds[0]);
    int status = 0;
    // Waiting before the checks reaps the child even when the next assertion ends the test.
    waitpid(child, &status, 0);
    ASSERT_EQ(got, ssize_t(sizeof fromChild));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fromChild, first);
}

}  // namespace
}  // namespace physics_test
