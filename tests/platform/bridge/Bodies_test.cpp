// Rigid bodies, joints and queries through their components.
#include <gtest/gtest.h>

#include "BridgeWorld.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"

using namespace bridge_test;

namespace {

TEST(Bodies, AnImpulseChangesVelocityByImpulseOverMass) {
    BridgeWorld w;
    // With gravity off, the impulse is the only cause of motion: 5 / 2 = 2.5 units per second on
    // each axis, and 60 frames, one second, carry the bird about 2.5 units.
    w.load(R"({"objects":[{"name":"bird","components":[{"type":"RigidBody2D","mass":2,"gravityScale":0},
        {"type":"CircleCollider2D"}]}]})");
    auto* rb = w.obj("bird")->getComponent<RigidBody2D>();
    rb->addImpulse({5, 5});
    EXPECT_FLOAT_EQ(rb->velocity().x, 2.5f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 2.5f);
    w.frames(60);
    EXPECT_NEAR(w.obj("bird")->position().x, 2.5f, 0.05f);
}

TEST(Bodies, RestUntilImpulseHoldsTheBirdThenGravityActs) {
    BridgeWorld w;
    w.load(R"({"objects":[{"name":"bird","position":[0,2],"components":[{"type":"RigidBody2D","restUntilImpulse":true},
        {"type":"CircleCollider2D"}]}]})");
    w.frames(60);
    EXPECT_FLOAT_EQ(w.obj("bird")->position().y, 2);
    // The impulse is purely sideways, so the drop checked below can only come from gravity
    // starting to act.
    w.obj("bird")->getComponent<RigidBody2D>()->addImpulse({1, 0});
    w.frames(30);
    EXPECT_LT(w.obj("bird")->position().y, 1.5f);
}

TEST(Bodies, FreezeHoldsStillAndReleaseLetsItMove) {
    BridgeWorld w;
    w.load(R"({"objects":[{"name":"bird","position":[0,2],"components":[{"type":"RigidBody2D"},{"type":"CircleCollider2D"}]}]})");
    w.frames(10);
    auto* rb = w.obj("bird")->getComponent<RigidBody2D>();
    rb->setFrozen(true);
    // Read after the freeze, so the comparison covers just the frozen frames. Freezing also has to
    // report zero velocity, although the bird was falling.
    float y = w.obj("bird")->position().y;
    w.frames(30);
    EXPECT_FLOAT_EQ(w.obj("bird")->position().y, y);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    rb->setFrozen(false);
    w.frames(30);
    EXPECT_LT(w.obj("bird")->position().y, y - 0.5f);
}

// The hook is static at y 5, the four links hang at 4.5, 4.0, 3.5 and 3.0, and the weight at 2.5.
// Each joint is anchored 0.25 above its body's centre, which for a link 0.5 long is its upper end,
// and names the body above it.
TEST(Bodies, AHingeChainHoldsAWeightAndFallsWhenALinkGoes) {
    BridgeWorld w;
    std::string objs = R"({"id":"hook","name":"hook","position":[0,5],"components":[{"type":"RigidBody2D","bodyType":"Static"}]})";
    std::string prev = "hook";
    for (int i = 0; i < 4; ++i) {
        std::string id = "link" + std::to_string(i);
        // The links are triggers, so neighbours that touch do not push each other apart and only
        // the joints carry the load.
        objs += ",{\"id\":\"" + id + "\",\"name\":\"" + id + "\",\"position\":[0," + std::to_string(4.5 - i * 0.5) +
                "],\"components\":[{\"type\":\"RigidBody2D\",\"mass\":0.1},{\"type\":\"BoxCollider2D\",\"size\":[0.1,0.5],\"isTrigger\":true},"
                "{\"type\":\"HingeJoint2D\",\"connectedBody\":\"" + prev + "\",\"anchor\":[0,0.25]}]}";
        // The next link, or finally the weight, connects to this one by its id.
        prev = id;
    }
    objs += ",{\"name\":\"weight\",\"position\":[0,2.5],\"components\":[{\"type\":\"RigidBody2D\",\"mass\":1},"
            "{\"type\":\"BoxCollider2D\",\"size\":[1,0.2]},{\"type\":\"HingeJoint2D\",\"connectedBody\":\"" + prev +
            "\",\"anchor\":[0,0.25]}]}";
    w.load("{\"objects\":[" + objs + "]}");
    w.frames(120);
    float held = w.obj("weight")->position().y;
    EXPECT_NEAR(held, 2.5f, 0.3f);
    // Removing the third link cuts the chain: the fourth link and the weight lose their support,
    // while the first two stay on the hook.
    w.obj("link2")->destroy();
    w.frames(60);
    EXPECT_LT(w.obj("weight")->position().y, held - 2);
    EXPECT_NEAR(w.obj("link0")->position().y, 4.5f, 0.3f);  // the part on the hook still hangs
}

TEST(Queries, APointQueryFindsTriggersAndPrefersTheTopDrawOrder) {
    BridgeWorld w;
    w.load(R"({"objects":[
      {"name":"candy","components":[{"type":"CircleCollider2D","isTrigger":true},{"type":"Sprite","drawOrder":1}]},
      {"name":"block","components":[{"type":"BoxCollider2D","size":[3,3]},{"type":"Sprite","drawOrder":0}]}]})");
    // This point lies in both colliders. The candy wins with draw order 1 over 0, although it is a
    // trigger. At x 1.2 only the block remains, whose half width is 1.5.
    EXPECT_EQ(w.physics().colliderAt({0.1f, 0}), w.obj("candy"));
    EXPECT_EQ(w.physics().colliderAt({1.2f, 0}), w.obj("block"));
    EXPECT_EQ(w.physics().colliderAt({3, 3}), nullptr);
    // Moved by game code: the query sees the new place at once.
    w.obj("candy")->setPosition({-5, 0, 0});
    // No frame runs between the move and this query, so the query itself must take in the new
    // position.
    EXPECT_EQ(w.physics().colliderAt({-5, 0}), w.obj("candy"));
}

TEST(Determinism, TheSameSceneGivesBitIdenticalWorlds) {
    // The world is created inside the lambda, so the two runs share no state. A tilted, bouncy
    // floor and twelve bouncing balls make many contacts over 3000 frames, where a small
    // difference would grow and change the hash.
    auto runOnce = [] {
        BridgeWorld w;
        std::string objs = R"({"name":"floor","position":[0,-4],"rotation":8,"components":[{"type":"BoxCollider2D","size":[10,1],"bounce":0.5}]})";
        for (int i = 0; i < 12; ++i)
            objs += ",{\"name\":\"b" + std::to_string(i) + "\",\"position\":[" + std::to_string(i * 0.37 - 2) + "," +
                    std::to_string(i * 0.8) + "],\"components\":[{\"type\":\"RigidBody2D\"},{\"type\":\"CircleCollider2D\",\"radius\":0.3,\"bounce\":0.6}]}";
        w.load("{\"objects\":[" + objs + "]}");
        w.frames(3000);
        return w.physics().hashWorld();
    };
    EXPECT_EQ(runOnce(), runOnce());
}

}  // namespace

namespace {

// A board with a resting ball: the same flight whatever the world simulated before it.
std::string restingBoard() {
    std::string objs = R"({"name":"ball","position":[-2,3],"components":[{"type":"RigidBody2D","restUntilImpulse":true},
        {"type":"CircleCollider2D","radius":0.3,"bounce":0.6}]})";
    // Eight tilted boxes stand at x -3 to 4, their heights cycling through -2, -1 and 0 and their
    // angles growing by 17 degrees, so the ball's path depends on a varied set of bounces.
    for (int i = 0; i < 8; ++i)
        objs += ",{\"name\":\"box" + std::to_string(i) + "\",\"position\":[" + std::to_string(-3 + i) + "," +
                std::to_string(-2 + (i % 3)) + "],\"rotation\":" + std::to_string(i * 17) +
                ",\"components\":[{\"type\":\"BoxCollider2D\",\"size\":[1.5,0.3],\"bounce\":0.7}]}";
    return "{\"objects\":[" + objs + "]}";
}

// Needs a world with the resting board loaded. The ball waits 3 frames, is kicked, and its height
// is recorded after each of 400 frames, so two flights can be compared step by step.
std::vector<float> flight(BridgeWorld& w) {
    w.frames(3);
    w.obj("ball")->getComponent<RigidBody2D>()->addImpulse({3, 2});
    std::vector<float> ys;
    for (int i = 0; i < 400; ++i) {
        w.frames(1);
        ys.push_back(w.obj("ball")->position().y);
    }
    return ys;
}

TEST(Determinism, ANewRoundOfPlayIgnoresWhatWasSimulatedBefore) {
    // The reference flight comes from a world that has simulated nothing before.
    BridgeWorld fresh;
    fresh.load(restingBoard());
    std::vector<float> expected = flight(fresh);

    BridgeWorld used;
    // An earlier board: bodies and colliders made, played and thrown away.
    std::string earlier = R"({"objects":[)";
    // Thirty boxes in rows of six, x from -3 to 2 and y from 0 to 4, give the earlier board many
    // bodies and contacts to leave traces of.
    for (int i = 0; i < 30; ++i)
        earlier += std::string(i ? "," : "") + "{\"name\":\"old" + std::to_string(i) + "\",\"position\":[" + std::to_string(i % 6 - 3) +
                   "," + std::to_string(i / 6) + "],\"components\":[{\"type\":\"RigidBody2D\"},{\"type\":\"BoxCollider2D\",\"size\":[0.5,0.5]}]}";
    used.load(earlier + "]}");
    used.frames(37);  // a step clock left mid-way
    // The boxes are removed before the new board is loaded into the same world, so what could
    // still differ is internal state, such as leftover step time or the order of reused bodies.
    for (int i = 0; i < 30; ++i) used.obj("old" + std::to_string(i))->destroy();
    used.frames(1);
    used.load(restingBoard());
    // The heights are compared as exact floats with no tolerance, so even a tiny drift in one of
    // the 400 frames fails.
    EXPECT_EQ(flight(used), expected);
}

}  // namespace
