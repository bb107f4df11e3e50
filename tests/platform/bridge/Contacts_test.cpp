// Contacts reach both objects' components after the step that found them, for every pair the
// game meets: moving bodies, dragged colliders without a body, kinematic movers, trigger flags
// switched while overlapping, objects destroyed while touching.
#include <gtest/gtest.h>

#include "BridgeWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"

using namespace bridge_test;

std::vector<std::string>* ContactLog::sink = nullptr;

namespace {

std::string piece(const std::string& name, const std::string& body, bool trigger, float x) {
    std::string comps = "{\"type\":\"ContactLog\"},{\"type\":\"BoxCollider2D\",\"isTrigger\":" +
                        std::string(trigger ? "true" : "false") + "}";
    if (!body.empty()) comps += ",{\"type\":\"RigidBody2D\",\"bodyType\":\"" + body + "\",\"gravityScale\":0}";
    return "{\"name\":\"" + name + "\",\"position\":[" + std::to_string(x) + ",0],\"components\":[" + comps + "]}";
}

struct PairCase {
    const char* mover;  // body type of the moved object ("" = a collider with no body)
    bool moverTrigger;
    const char* still;
    bool stillTrigger;
    const char* begin;  // expected hook on the still object, or "" for none
    const char* end;
};

class BodyPairs : public ::testing::TestWithParam<PairCase> {};

// The mover is placed over the still piece by game code (as a drag does), then taken away.
TEST_P(BodyPairs, MovingOneAcrossTheOtherReportsBeginAndEnd) {
    const PairCase& c = GetParam();
    BridgeWorld w;
    w.load("{\"objects\":[" + piece("still", c.still, c.stillTrigger, 0) + "," +
           piece("mover", c.mover, c.moverTrigger, -5) + "]}");
    w.frames(3);
    EXPECT_TRUE(w.take().empty());
    w.obj("mover")->setPosition({0.3f, 0, 0});
    w.frames(3);
    auto during = w.take();
    w.obj("mover")->setPosition({5, 0, 0});
    w.frames(3);
    auto after = w.take();
    auto has = [](const std::vector<std::string>& v, const std::string& e) {
        return std::find(v.begin(), v.end(), e) != v.end();
    };
    if (*c.begin) {
        EXPECT_TRUE(has(during, std::string("still ") + c.begin + " mover")) << ::testing::PrintToString(during);
        EXPECT_TRUE(has(during, std::string("mover ") + c.begin + " still"));
    } else {
        EXPECT_TRUE(during.empty()) << ::testing::PrintToString(during);
    }
    if (*c.end) {
        EXPECT_TRUE(has(after, std::string("still ") + c.end + " mover")) << ::testing::PrintToString(after);
    }
    EXPECT_FALSE(has(after, "still triggerBegin mover"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BodyPairs,
    ::testing::Values(
        // A dragged stick (no body, trigger while held) over static pieces.
        PairCase{"", true, "", true, "triggerBegin", "triggerEnd"},
        PairCase{"", true, "", false, "triggerBegin", "triggerEnd"},
        PairCase{"", false, "", true, "triggerBegin", "triggerEnd"},
        PairCase{"", false, "", false, "", ""},  // two solid static pieces: nothing to report
        PairCase{"Kinematic", true, "Static", true, "triggerBegin", "triggerEnd"},
        PairCase{"Kinematic", false, "", true, "triggerBegin", "triggerEnd"},
        PairCase{"Dynamic", false, "", true, "triggerBegin", "triggerEnd"},
        PairCase{"Dynamic", true, "Static", false, "triggerBegin", "triggerEnd"},
        PairCase{"Dynamic", false, "Kinematic", true, "triggerBegin", "triggerEnd"},
        PairCase{"Dynamic", false, "Static", false, "collisionBegin", ""}));

TEST(Contacts, TriggerFlagSwitchedWhileOverlappingReportsTheNewKind) {
    BridgeWorld w;
    // A stick resting against a block: two solid static pieces, nothing to report.
    w.load("{\"objects\":[" + piece("block", "", false, 0) + "," + piece("stick", "", false, 0.2f) + "]}");
    w.frames(3);
    EXPECT_TRUE(w.take().empty());
    // Picked up: its collider becomes a trigger while still overlapping the block.
    w.obj("stick")->getComponent<BoxCollider2D>()->setTrigger(true);
    w.frames(3);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"block triggerBegin stick", "stick triggerBegin block"}));
    // Put down again in place: solid again, the trigger contact ends.
    w.obj("stick")->getComponent<BoxCollider2D>()->setTrigger(false);
    w.frames(3);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"block triggerEnd stick", "stick triggerEnd block"}));
}

TEST(Contacts, ATouchingSolidPairTurnedTriggerBeginsATriggerContact) {
    BridgeWorld w;
    w.load(R"({"objects":[
      {"name":"stick","position":[0,-1],"components":[{"type":"ContactLog"},{"type":"BoxCollider2D","size":[4,0.4]}]},
      {"name":"ball","position":[0,-0.5],"components":[{"type":"ContactLog"},{"type":"RigidBody2D"},
        {"type":"CircleCollider2D","radius":0.3}]}]})");
    w.frames(20);
    EXPECT_EQ(w.count("ball collisionBegin stick"), 1u);
    w.take();
    w.obj("stick")->getComponent<BoxCollider2D>()->setTrigger(true);
    w.frames(2);
    EXPECT_EQ(w.count("ball triggerBegin stick"), 1u);
}

TEST(Contacts, CollisionContinueEveryStepWhileTouchingThenStops) {
    BridgeWorld w;
    w.load(R"({"objects":[
      {"name":"floor","position":[0,-1],"components":[{"type":"ContactLog"},{"type":"BoxCollider2D","size":[10,1]}]},
      {"name":"ball","position":[0,-0.01],"components":[{"type":"ContactLog"},{"type":"RigidBody2D"},
        {"type":"CircleCollider2D","radius":0.5}]}]})");
    w.frames(30);  // 0.5 s: the ball rests on the floor
    EXPECT_EQ(w.count("ball collisionBegin floor"), 1u);
    size_t continues = w.count("ball collisionContinue floor");
    EXPECT_GE(continues, 20u);
    EXPECT_EQ(w.count("floor collisionContinue ball"), continues);
    w.take();
    w.obj("ball")->setPosition({0, 5, 0});  // lifted away
    w.frames(3);
    w.take();
    w.frames(3);
    EXPECT_EQ(w.count("ball collisionContinue floor"), 0u);
}

TEST(Contacts, DestroyInsideAContactHookSendsOneEndThenNothing) {
    BridgeWorld w;
    w.load(R"({"objects":[
      {"name":"candy","components":[{"type":"ContactLog"},{"type":"CircleCollider2D","isTrigger":true}]},
      {"name":"bird","position":[0,3],"components":[{"type":"ContactLog","destroyOtherOnBegin":true},
        {"type":"RigidBody2D"},{"type":"CircleCollider2D","radius":0.3}]}]})");
    w.frames(90);
    EXPECT_EQ(w.scene().findByName("candy"), nullptr);
    EXPECT_EQ(w.count("bird triggerBegin candy"), 1u);
    EXPECT_EQ(w.count("candy triggerEnd bird"), 1u);
    EXPECT_EQ(w.count("bird triggerEnd candy"), 1u);
    EXPECT_LT(w.obj("bird")->position().y, -3);  // went on falling through
}

TEST(Contacts, DeactivatingATouchingObjectSendsAnEnd) {
    BridgeWorld w;
    w.load("{\"objects\":[" + piece("candy", "", true, 0) + "," + piece("stick", "", false, 0.2f) + "]}");
    w.frames(3);
    w.take();
    w.obj("candy")->setActive(false);
    EXPECT_EQ(w.take(), (std::vector<std::string>{"candy triggerEnd stick", "stick triggerEnd candy"}));
    w.frames(3);
    EXPECT_TRUE(w.take().empty());
}

}  // namespace
