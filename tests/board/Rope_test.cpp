// Ropes: the chain of hinged link copies from the hook to the weight, the weight's own hinge
// below the last link, and a cut that lets the weight fall onto a block.
#include "board/BoardWorld.h"
#include "board/Rope.h"
#include "board/StableStick.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Sprite.h"
#include "platform/services/Log.h"

namespace board_tests {
namespace {

// Checks that a rope builds itself in the first frames and then holds its weight or lets it fall.
// The scene tests make a fresh BoardWorld and a RopeRig, may change the rope's fields before the
// first frame, then run a number of frames and read the scene back. The rig puts the weight where
// the finished chain should hold it, so its resting height follows from the hook, the link length
// and the distance. Short runs look at the joints just made, while longer ones let the weight
// settle or fall.
constexpr Vec2 kHook{0, 5};
constexpr float kLinkLength = 0.4f;  // the fixture's link hangs 0.4 below the body above

/// A hook at (0, 5), a rope there with the fixture's link template (kept active under an
/// inactive holder) and a hanging stick "StableStick" placed where it will hang.
struct RopeRig {
    BoardWorld& w;
    platform::SceneObject& level;
    platform::RigidBody2D& hook;
    platform::SceneObject& link;
    platform::SceneObject& weight;
    board::StableStick& stableStick;
    platform::SceneObject& ropeObject;
    board::Rope& rope;

    // Members are initialised in declaration order and the later ones use the earlier: the level
    // is the parent of the hook, weight and rope, and stableStick is added to weight. Keep the
    // declarations in this order.
    RopeRig(BoardWorld& world, int links, float distance = 0.6f)
        : w(world),
          level(world.scene().createObject("Level")),
          hook(world.scene().createObject("Hook", &level).addComponent<platform::RigidBody2D>()),
          link(*world.rt->instantiate("RopeLink", &world.scene().createObject("Templates", &level))),
          weight(world.scene().createObject("StableStick", &level)),
          stableStick(weight.addComponent<board::StableStick>()),
          ropeObject(world.scene().createObject("Rope", &level)),
          rope(ropeObject.addComponent<board::Rope>()) {
        // Only the holder is switched off. The template keeps its own active flag, so a copy made
        // under the active rope object is active in the tree.
        link.parent()->setActive(false);
        hook.object().setPosition(kHook);
        hook.setBodyType("Static");
        weight.setTag("StableStick");
        // Seven links at 0.6 give y = 5 - 2.8 - 0.6 = 1.6. A count of -3 starts the weight above
        // the hook, at 5 + 1.2 - 0.6 = 5.6.
        weight.setPosition(kHook - Vec2{0, links * kLinkLength + distance});
        weight.addComponent<platform::RigidBody2D>();
        weight.addComponent<platform::BoxCollider2D>().size = {2, 0.3f};
        stableStick.distanceFromChainEnd = distance;
        ropeObject.setPosition(kHook);
        // These are set after the component is added but before any frame runs, so the rope finds
        // them when it builds.
        rope.hook = &hook;
        rope.linkPrefab = &link;
        rope.weigth = &stableStick;
        rope.links = links;
    }
    std::vector<platform::SceneObject*> links() const {
        std::vector<platform::SceneObject*> out;
        // Child order is the order from the hook down; the joint walk and the cut by index both
        // depend on it.
        for (size_t i = 0; i < ropeObject.childCount(); ++i) out.push_back(ropeObject.child(i));
        return out;
    }
    // Null until the rope has added the joint, since the rig gives the weight none.
    platform::HingeJoint2D* weightJoint() const { return weight.getComponent<platform::HingeJoint2D>(); }
};

TEST(Rope, SevenLinksWhenTheSceneSetsNoCount) {
    EXPECT_EQ(board::Rope{}.links, 7);
    EXPECT_FLOAT_EQ(board::StableStick{}.distanceFromChainEnd, 0.6f);
}

class RopeLinks : public ::testing::TestWithParam<int> {};

TEST_P(RopeLinks, EachLinkHangsFromTheBodyAboveAndTheWeightFromTheLast) {
    const int n = GetParam();
    BoardWorld w;
    RopeRig r(w, n);
    w.frames(2);  // created, then the joints are made in the next physics step
    auto links = r.links();
    ASSERT_EQ(links.size(), size_t(n));
    // Moves down the chain: it starts at the hook, and after the loop it is the last link's body,
    // which the weight must hang from.
    const platform::RigidBody2D* above = &r.hook;
    for (platform::SceneObject* l : links) {
        EXPECT_EQ(l->name(), "Link");
        EXPECT_TRUE(l->activeInTree());
        auto* joint = l->getComponent<platform::HingeJoint2D>();
        EXPECT_EQ(joint->connectedBody.get(), above);
        EXPECT_TRUE(joint->isJoined());
        above = l->getComponent<platform::RigidBody2D>();
    }
    platform::HingeJoint2D* hang = r.weightJoint();
    ASSERT_NE(hang, nullptr);
    EXPECT_EQ(hang->connectedBody.get(), above);
    EXPECT_FALSE(hang->autoConfigureConnectedAnchor);
    EXPECT_EQ(hang->anchor, (Vec2{0, 0}));
    // The weight's own centre is held 0.6 below the last link's origin; with automatic
    // configuration off, this offset stays as the rope set it.
    EXPECT_EQ(hang->connectedAnchor, (Vec2{0, -0.6f}));
    EXPECT_TRUE(hang->isJoined());

    w.frames(180);  // three seconds to settle
    // One link gives 5 - 0.4 - 0.6 = 4, seven give 1.6.
    const float restY = kHook.y - n * kLinkLength - 0.6f;
    EXPECT_NEAR(r.weight.position().y, restY, 0.1f) << "hangs where the chain ends";
    EXPECT_NEAR(r.weight.position().x, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ropes, RopeLinks, ::testing::Values(1, 7),
                         [](const auto& info) { return std::to_string(info.param) + "Links"; });

TEST(Rope, NoLinksBuildsNothingAndTheWeightFalls) {
    for (int n : {0, -3}) {
        BoardWorld w;
        RopeRig r(w, n);
        w.frames(60);
        EXPECT_EQ(r.ropeObject.childCount(), 0u) << n;
        EXPECT_EQ(r.weightJoint(), nullptr) << n;
        // The bound is 1.4, so the weight starting at 4.4 must drop 3 units and the one starting
        // at 5.6 must drop 4.2.
        EXPECT_LT(r.weight.position().y, kHook.y - 0.6f - 3) << n << ": a second of falling";
    }
}

TEST(Rope, TheWeightHangsItsOwnDistanceBelowTheLastLink) {
    BoardWorld w;
    // A distance other than the default shows that the value is read from the weight: 5 - 0.8 -
    // 1.5 = 2.7, where 0.6 would give 3.6.
    RopeRig r(w, 2, 1.5f);
    w.frames(180);
    EXPECT_EQ(r.weightJoint()->connectedAnchor, (Vec2{0, -1.5f}));
    EXPECT_NEAR(r.weight.position().y, kHook.y - 2 * kLinkLength - 1.5f, 0.1f);
}

TEST(Rope, ALinkTemplateWithoutAJointBuildsNoRopeAndSaysWhy) {
    BoardWorld w;
    RopeRig r(w, 3);
    platform::SceneObject& bare = w.scene().createObject("BareLink", r.link.parent());
    r.rope.linkPrefab = &bare;
    w.frames(2);
    // The template is refused before anything is built, so no half-made chain is left behind.
    EXPECT_EQ(r.ropeObject.childCount(), 0u);
    EXPECT_EQ(r.weightJoint(), nullptr);
    bool said = false;
    for (const std::string& l : w.rt->log().lines()) said |= l.find("linkPrefab") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST(Rope, CutByRemovingALinkTheHangingStickFallsOntoAWoodenBlockAndBecomesALooseStick) {
    BoardWorld w;
    RopeRig r(w, 7);
    w.piece("BreakableWood", "Breakable", {0, -3}, {3, 1}, true, &r.level);
    w.frames(120);
    ASSERT_NEAR(r.weight.position().y, 1.6f, 0.1f);
    // The fourth of seven links goes: three stay on the hook, and three are left between the gap
    // and the weight.
    r.links()[3]->destroy();
    w.frames(90);  // about 4.6 units of fall take under a second
    EXPECT_EQ(w.scene().findByName("StableStick"), nullptr) << "the hanging stick is gone";
    platform::SceneObject* loose = w.scene().findByName("Stick");
    ASSERT_NE(loose, nullptr) << "replaced by the loose stick template";
    EXPECT_EQ(loose->parent(), &r.level);
    // The block's top is at -3 + 0.5 = -2.5, and half the stick's height of 0.3 brings its centre
    // to -2.35.
    EXPECT_NEAR(loose->position().y, -2.35f, 0.2f) << "where the stick landed on the block's top";
    EXPECT_EQ(loose->getComponent<platform::Sprite>()->drawOrder, 3);
    EXPECT_EQ(w.scene().findByName("BreakableWood"), nullptr);
    // A hanging stick plays the ice sound even for wood; only the effect follows the block's name.
    EXPECT_EQ(w.plays("IceBreak"), 1);
    EXPECT_EQ(w.plays("WoodBreak"), 0);
    EXPECT_EQ(w.scene().allNamed("WoodAnimation").size(), 1u) << "the wood effect";
}

}  // namespace
}  // namespace board_tests
