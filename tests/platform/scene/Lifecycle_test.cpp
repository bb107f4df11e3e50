// The component lifecycle and the frame order, pinned by recording hook calls.
#include <gtest/gtest.h>

#include "platform/scene/Subsystem.h"
#include "TestComponents.h"

using namespace testing_support;

// Runs small scenes frame by frame and compares the strings that Recorder hooks push into one
// shared list. This static pointer leads to that list: a Trace sets it and clears it again, so
// hooks are noted just while a Trace lives, and it must be made before the load whose setup calls
// matter. Tests call take() between phases, so each comparison covers the calls since the previous
// one. The lookup and transform tests at the end check scene state directly and record nothing.
std::vector<std::string>* Recorder::sink = nullptr;

namespace {

// Only one may live at a time, since a second would redirect the sink and then clear it for both.
// Declared after the TestWorld, it is destroyed first, so hooks that run during the world's
// teardown are not noted.
struct Trace {
    std::vector<std::string> calls;
    Trace() { Recorder::sink = &calls; }
    ~Trace() { Recorder::sink = nullptr; }
    // Hands over the calls so far and leaves an empty vector in the same place, so the sink stays
    // valid.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

/// Notes each frame stage that a subsystem sees.
struct StageProbe : Subsystem {
    // Borrowed from the Trace, so stage names and component hooks land in one list and their
    // relative order can be checked.
    std::vector<std::string>* out;
    explicit StageProbe(std::vector<std::string>* o) : out(o) {}
    void collectInput(SceneContext&) override { out->push_back("input"); }
    void physicsStep(SceneContext&) override { out->push_back("world step"); }
    void pointer(SceneContext&) override { out->push_back("pointer"); }
    void endOfFrame(SceneContext&) override { out->push_back("end"); }
};

// Early is registered with order -10, so b runs before a in the creation, physics and frame stages
// although a comes first in the file. Setup and enabled ignore that order and follow the file.
TEST(Lifecycle, FrameOrderAndExecutionOrderBetweenTypes) {
    TestWorld w;
    Trace t;
    StageProbe probe(&t.calls);
    w.rt->addSubsystem(&probe);
    ASSERT_TRUE(w.load(R"({"objects":[
        {"name":"a","components":[{"type":"Recorder"}]},
        {"name":"b","components":[{"type":"Early"}]}]})").ok);
    // Setup and enabled at load, in scene order.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"a.setup", "a.enabled", "b.setup", "b.enabled"}));
    // First frame of 1/60 s: no physics step is due yet (0.0167 < 0.02); creation by type order.
    w.frame();
    EXPECT_EQ(t.take(), (std::vector<std::string>{"input", "pointer", "b.create", "a.create", "b.frame", "a.frame", "end"}));
    // Second frame: the accumulator holds one step now.
    w.frame();
    // Two frames make 0.0333 s, which pays for one step of 0.02 s and leaves 0.0133 s. Component
    // physics hooks come before the subsystem's world step, and creation does not repeat.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"input", "b.physics", "a.physics", "world step", "pointer", "b.frame",
                                                  "a.frame", "end"}));
    // The probe was declared after the world and is destroyed before it, so the runtime must let
    // go of its address first.
    w.rt->removeSubsystem(&probe);
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    TestWorld w;
    Trace t;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"a","components":[{"type":"Recorder"}]}]})").ok);
    w.frame(60);  // one second: exactly 50 steps of 0.02 s
    EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), "a.physics"), 50);
    EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), "a.frame"), 60);
    // A stall: one long frame catches up at most maxStepsPerFrame steps.
    t.take();
    w.rt->frame(1.0f);
    // One second is worth 50 steps of 0.02 s. Comparing with the runtime's own limit keeps the
    // test valid if that limit changes, as long as it stays at or below 50.
    EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), "a.physics"), w.rt->maxStepsPerFrame);
}

TEST(Lifecycle, InactiveSubtreeIsSetUpAndCreatedOnceWhenFirstActivated) {
    TestWorld w;
    Trace t;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"root","active":false,"children":[
        {"name":"stick","components":[{"type":"Recorder"}]}]}]})").ok);
    w.frame(2);
    EXPECT_TRUE(t.take().empty());
    // findByName skips inactive objects, so the switched-off root has to be fetched through
    // allNamed.
    SceneObject* root = w.scene().allNamed("root")[0];
    root->setActive(true);
    // Setup and enabled run inside setActive itself, while creation waits for the next frame.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"stick.setup", "stick.enabled"}));
    w.frame();
    // In this third frame the accumulator reaches 0.0133 + 0.0167 = 0.03 s and a step is due, yet
    // stick gets no physics call: steps come before the creation stage, and it was not created
    // yet.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"stick.create", "stick.frame"}));
    root->setActive(false);
    root->setActive(true);
    w.frame();
    // Setup and creation never run twice; enabled and disabled follow every change.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"stick.disabled", "stick.enabled", "stick.physics", "stick.frame"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    TestWorld w;
    Trace t;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"piece","tag":"Candy","components":[{"type":"Recorder"}],
        "children":[{"name":"child"}]}]})").ok);
    w.frame();
    SceneObject* piece = w.scene().findByName("piece");
    // The ids are taken now because the pointers are no longer valid after the flush; a handle can
    // still be asked and then yields null.
    ObjectId id = piece->id();
    ObjectId childId = piece->child(0)->id();
    piece->destroy();
    // Still found for the rest of the frame.
    EXPECT_EQ(w.scene().findByName("piece"), piece);
    EXPECT_EQ(w.scene().findByTag("Candy"), piece);
    t.take();
    // Flushing directly, without running a frame, keeps frame and physics calls out of the trace.
    w.scene().flushDestroys();
    EXPECT_EQ(t.take(), (std::vector<std::string>{"piece.disabled", "piece.destroy"}));
    EXPECT_EQ(w.scene().get(id), nullptr);
    EXPECT_EQ(w.scene().get(childId), nullptr);
    EXPECT_EQ(w.scene().findByName("piece"), nullptr);
    // The slot is reused with a new generation: the old handle stays empty.
    SceneObject& fresh = w.scene().createObject("fresh");
    // Two slots were freed, the piece's and its child's, and either may be handed out next.
    EXPECT_EQ(fresh.id().index == id.index || fresh.id().index == childId.index, true);
    EXPECT_EQ(ObjectRef(id).get(), nullptr);
}

TEST(Lifecycle, DestroyDuringAFrameStillRunsTheRestOfThatFrame) {
    TestWorld w;
    Trace t;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"a","components":[{"type":"Recorder"}]},
        {"name":"b","components":[{"type":"Recorder"}]}]})").ok);
    w.frame();
    t.take();
    w.scene().findByName("b")->destroy();
    // This is the second frame, so one physics step is due and appears in the trace.
    w.frame();
    // b was marked before the frame: it still takes its steps, then goes at the end.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"a.physics", "b.physics", "a.frame", "b.frame", "b.disabled", "b.destroy"}));
}

TEST(Lifecycle, ManyDestroysAtOnceLeaveEveryListAsOneByOneWould) {
    TestWorld w;
    Trace t;
    SceneObject& parent = w.scene().createObject("parent");
    std::vector<ObjectId> kept;
    std::vector<SceneObject*> gone;
    // Odd numbers go and even ones stay, 150 each. Every third object is tagged Candy, and each
    // one has an inner child that must vanish together with its parent.
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = w.scene().createObject(i % 2 ? "odd" : "even", &parent);
        o.setTag(i % 3 ? "Stick" : "Candy");
        o.addComponent<Recorder>().label = std::to_string(i);
        w.scene().createObject("inner", &o);
        if (i % 2)
            gone.push_back(&o);
        else
            kept.push_back(o.id());
    }
    w.frame();
    for (SceneObject* o : gone) o->destroy();
    t.take();
    w.scene().flushDestroys();
    EXPECT_EQ(t.calls.size(), 2 * gone.size());  // each: disabled, destroy

    ASSERT_EQ(parent.childCount(), kept.size());
    // The survivors must keep their original order, not just their number.
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(parent.child(i)->id(), kept[i]);
    EXPECT_TRUE(w.scene().allNamed("odd").empty());
    EXPECT_EQ(w.scene().allNamed("even").size(), 150u);
    EXPECT_EQ(w.scene().allNamed("inner").size(), 150u);
    // Candy survivors are the multiples of both 2 and 3: 0, 6, up to 294, which makes 50.
    EXPECT_EQ(w.scene().findAllByTag("Candy").size(), 50u);
    EXPECT_EQ(w.scene().findAllComponents<Recorder>().size(), 150u);
    // The parent, 150 kept objects and their 150 inner children.
    EXPECT_EQ(w.scene().objectCount(), 1u + 300u);
    w.frame();
    EXPECT_EQ(std::count_if(t.calls.begin(), t.calls.end(), [](auto& c) { return c.ends_with(".frame"); }), 150);
}

// Destroyer has order -20, so its creation step removes the victim while the victim's own creation
// is still pending. The witness shows that the pass goes on correctly past the gap.
TEST(Lifecycle, AnObjectDestroyedByAnEarlierCreationStepGetsNoneOfItsOwn) {
    TestWorld w;
    Trace t;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"killer","components":[{"type":"Destroyer","target":"victim"}]},
        {"name":"victim","components":[{"type":"Recorder"}]},{"name":"witness","components":[{"type":"Recorder"}]}]})").ok);
    t.take();
    w.frame();
    EXPECT_EQ(t.take(), (std::vector<std::string>{"victim.disabled", "victim.destroy", "witness.create", "witness.frame"}));
    EXPECT_EQ(w.scene().findByName("victim"), nullptr);
    w.scene().unloadAllButKept();
    EXPECT_EQ(w.scene().objectCount(), 0u);
}

TEST(Lookups, SeeActiveObjectsOnly) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[
        {"name":"1","active":false,"children":[{"name":"TempBird","tag":"Candy","components":[{"type":"Holder","count":1}]}]},
        {"name":"2","children":[{"name":"TempBird","tag":"Candy","components":[{"type":"Holder","count":2}]}]}]})").ok);
    // The first TempBird is not switched off itself; its inactive parent is what hides it.
    EXPECT_EQ(w.scene().findByName("TempBird")->parent()->name(), "2");
    EXPECT_EQ(w.scene().findAllByTag("Candy").size(), 1u);
    EXPECT_EQ(w.scene().findComponent<Holder>()->count, 2);
    w.scene().allNamed("1")[0]->setActive(true);
    w.scene().allNamed("2")[0]->setActive(false);
    EXPECT_EQ(w.scene().findComponent<Holder>()->count, 1);
    EXPECT_EQ(w.scene().findByName("TempBird")->parent()->name(), "1");
    // An object is found by name or tag again after a rename or retag.
    SceneObject* b = w.scene().findByName("TempBird");
    b->setName("Bird");
    b->setTag("Bird");
    EXPECT_EQ(w.scene().findByName("Bird"), b);
    EXPECT_EQ(w.scene().findByTag("Bird"), b);
    // One bird was retagged and the other sits under the now inactive "2", so no active Candy is
    // left.
    EXPECT_EQ(w.scene().findAllByTag("Candy").size(), 0u);
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
    TestWorld w;
    Scene& s = w.scene();
    SceneObject& parent = s.createObject("p");
    parent.setPosition({2, 3, 0});
    parent.setLocalRotation(Quat::fromZ(90));
    parent.setLocalScale({2, 2, 1});
    SceneObject& child = s.createObject("c", &parent);
    child.setLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1,0) becomes (2,0), a quarter turn makes it (0,2), and
    // adding (2,3) gives (2,5).
    Vec3 wp = child.position();
    EXPECT_NEAR(wp.x, 2, 1e-5);
    EXPECT_NEAR(wp.y, 5, 1e-5);
    EXPECT_NEAR(child.rotationZ(), 90, 1e-3);
    // Without a parent the local values must take over what the parent contributed, so the local
    // scale becomes 2 and the rotation stays 90.
    child.setParent(nullptr);
    EXPECT_NEAR(child.position().x, 2, 1e-5);
    EXPECT_NEAR(child.position().y, 5, 1e-5);
    EXPECT_NEAR(child.localScale().x, 2, 1e-5);
    EXPECT_NEAR(child.rotationZ(), 90, 1e-3);
    // A half turn about the vertical axis mirrors: a point to the right lands on the left.
    SceneObject& m = s.createObject("m");
    m.setEulerAngles({0, 180, 0});
    EXPECT_NEAR(m.transformPoint({1, 0, 0}).x, -1, 1e-5);
    EXPECT_NEAR(m.eulerAngles().y, 180, 1e-3);
}

}  // namespace
