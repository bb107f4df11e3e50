// Rope weights striking blocks: the hanging stick replaced by the loose stick its name chooses,
// the hanging axe breaking open the block it hits, the hanging block breaking itself open; with
// their sounds, effects and removals, and at most one replacement or copy per weight.
#include "board/BoardWorld.h"
#include "board/StableStick.h"
#include "bird/BirdMovement.h"
#include "platform/render/Sprite.h"

namespace board_tests {
namespace {

/// A level root with the weight and blocks built in code; collisions are handed to the
/// weight's handler directly, as the physics bridge would after a step.
struct Strike : BoardWorld {
    // The BoardWorld base is built before this member, so the scene already exists here. Weights
    // and blocks all go under this root, which lets tests tell it from the bird's level.
    platform::SceneObject& level = scene().createObject("Level");

    // The tag selects the kind of weight and the name refines it, so both are set before any
    // strike. No body or collider is added, because the handler is called directly and physics
    // plays no part.
    platform::SceneObject& weight(const std::string& name, const std::string& tag, Vec2 at = {1, 2}, float angle = 0) {
        platform::SceneObject& o = scene().createObject(name, &level);
        o.setTag(tag);
        o.setPosition(at);
        o.setEulerAngles({0, 0, angle});
        o.addComponent<board::StableStick>();
        return o;
    }
    /// A block, optionally with a child 0 (the part that comes out when it breaks open).
    platform::SceneObject& block(const std::string& name, const std::string& tag, Vec2 at = {1, 0}, bool withPart = false) {
        platform::SceneObject& o = scene().createObject(name, &level);
        o.setTag(tag);
        o.setPosition(at);
        if (withPart) part(o, "Key");
        return o;
    }
    // The offset and draw order differ on purpose from what a copy must get. A block at (-1.5,
    // 0.5) has its own part at (-1.25, 0.5) with order 1, while the copy belongs at (-1.5, 0.5)
    // with order 3.
    platform::SceneObject& part(platform::SceneObject& owner, const std::string& name) {
        platform::SceneObject& p = scene().createObject(name, &owner);
        p.setLocalPosition({0.25f, 0});
        p.addComponent<platform::Sprite>().drawOrder = 1;
        return p;
    }
    // The first argument must come from weight(), as the component is used without a null check.
    // No frame runs here, so struck objects are only marked for removal and can still be
    // inspected.
    static void hit(platform::SceneObject& w, platform::SceneObject& other) {
        w.getComponent<board::StableStick>()->onCollisionBegin(other);
    }
    // Objects waiting for removal still count until a frame runs, so a broken block's own part is
    // included in the totals.
    size_t count(const std::string& name) { return scene().allNamed(name).size(); }
    /// "I" ice, "W" wood, "U" unbreakable ice: the break effects shown, in that order.
    std::string effects() {
        // Letters are grouped by kind and not by time of creation: one ice and one unbreakable ice
        // effect read "IU" whichever came first.
        return std::string(count("IceAnimation"), 'I') + std::string(count("WoodAnimation"), 'W') +
               std::string(count("Unbr_Ice_Animation"), 'U');
    }
    std::string sounds() { return "ice " + std::to_string(plays("IceBreak")) + ", wood " + std::to_string(plays("WoodBreak")); }
};

// --- the loose stick a hanging stick turns into --------------------------------------------------

TEST(HangingStick, ThePrefixesAreTestedRedBlueGreenStableInThatOrder) {
    // RedBlueStable gives the red stick because the first matching test wins, and StableRed gives
    // the plain one because only the start of the name counts.
    const std::pair<const char*, const char*> cases[] = {
        {"RedStick", "RedBtnStick"},    {"BlueStick", "BlueBtnStick"}, {"GreenStick", "GreenBtnStick"},
        {"StableStick3", "Stick"},      {"RedBlueStable", "RedBtnStick"}, {"BlueRed", "BlueBtnStick"},
        {"StableRed", "Stick"},         {"Hanging", ""},                {"redStick", ""},
        {"Re", ""},
    };
    for (auto [name, path] : cases) EXPECT_EQ(board::StableStick::looseStickFor(name), path) << name;
}

TEST(HangingStick, OnAnUnbreakableBlockItIsReplacedInPlaceAngleAndParentDrawnAtThree) {
    Strike w;
    // Place and angle are unlike the defaults of weight(), so a replacement left at a default
    // place or unrotated would fail the checks below.
    platform::SceneObject& s = w.weight("RedHanging", "StableStick", {1.5f, 2.25f}, 30);
    platform::SceneObject& wall = w.block("Wall", "Unbreakable");
    Strike::hit(s, wall);
    // Found without running a frame: the handler creates the replacement during the strike itself.
    platform::SceneObject* loose = w.scene().findByName("RedBtnStick");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), &w.level);
    expectAt(*loose, {1.5f, 2.25f, 0});
    EXPECT_NEAR(loose->rotationZ(), 30, 1e-3f);
    EXPECT_EQ(loose->getComponent<platform::Sprite>()->drawOrder, 3);
    EXPECT_TRUE(s.isDestroyPending());
    // An unbreakable block still triggers the replacement, but it stays in the scene and makes no
    // sound.
    EXPECT_FALSE(wall.isDestroyPending());
    EXPECT_EQ(w.sounds(), "ice 0, wood 0");
    EXPECT_EQ(w.effects(), "");
}

struct BreakableCase {
    const char* block;
    // Whether the block is active when struck. The sound and the removal are expected either way;
    // only the effect may differ.
    bool active;
    const char* effects;
};

class HangingStickOnBreakable : public ::testing::TestWithParam<BreakableCase> {};

TEST_P(HangingStickOnBreakable, PlaysIceBreakForEveryKindShowsTheEffectOfItsNameAndRemovesIt) {
    const BreakableCase& c = GetParam();
    Strike w;
    platform::SceneObject& s = w.weight("StableStick", "StableStick");
    platform::SceneObject& b = w.block(c.block, "Breakable");
    // Set before the strike. Physics is bypassed, so the handler can be given an inactive block.
    b.setActive(c.active);
    Strike::hit(s, b);
    EXPECT_EQ(w.count("Stick"), 1u);
    EXPECT_TRUE(s.isDestroyPending());
    EXPECT_TRUE(b.isDestroyPending());
    // The same sound is expected for wood, ice and a plain plank, so the block's name has no say
    // in it.
    EXPECT_EQ(w.sounds(), "ice 1, wood 0");
    EXPECT_EQ(w.effects(), c.effects);
}

INSTANTIATE_TEST_SUITE_P(Blocks, HangingStickOnBreakable,
                         ::testing::Values(BreakableCase{"BreakableWood", true, "W"},
                                           BreakableCase{"IceBlock", true, "I"},
                                           BreakableCase{"IceUnusual", true, "I"},
                                           BreakableCase{"Plank", true, ""},
                                           BreakableCase{"BreakableWood", false, ""},
                                           BreakableCase{"IceBlock", false, ""}),
                         [](const auto& info) {
                             // BreakableWood and IceBlock each appear twice, and the test
                             // framework needs unique names, hence the suffix.
                             return std::string(info.param.block) + (info.param.active ? "" : "Inactive");
                         });

TEST(HangingStick, OnAnythingElseNothingHappens) {
    Strike w;
    platform::SceneObject& s = w.weight("StableStick", "StableStick");
    // One stick serves for the whole loop. That works only because each of these strikes leaves it
    // unchanged.
    for (const char* tag : {"Stick", "StableStick", "Bird", "Candy", "Untagged"}) {
        platform::SceneObject& other = w.block("Other", tag);
        Strike::hit(s, other);
        EXPECT_FALSE(s.isDestroyPending()) << tag;
        EXPECT_FALSE(other.isDestroyPending()) << tag;
    }
    EXPECT_EQ(w.count("Stick"), 0u);
    // The flag must stay down, or a later strike on a real block would be ignored as a second one.
    EXPECT_FALSE(s.getComponent<board::StableStick>()->childCreated());
}

TEST(HangingStick, WithoutATemplateForItsNameNothingElseOfTheStrikeHappens) {
    Strike w;
    // This name starts with none of Red, Blue, Green or Stable, so no loose stick can be chosen
    // for it.
    platform::SceneObject& s = w.weight("HangingStick", "StableStick");
    platform::SceneObject& wood = w.block("BreakableWood", "Breakable");
    Strike::hit(s, wood);
    Strike::hit(s, w.block("Wall", "Unbreakable"));
    EXPECT_FALSE(s.isDestroyPending());
    // The replacement is settled before the block is touched. If the order were reversed, the wood
    // would be broken while the stick stayed hanging.
    EXPECT_FALSE(wood.isDestroyPending());
    EXPECT_EQ(w.sounds(), "ice 0, wood 0");
    EXPECT_EQ(w.effects(), "");
}

TEST(HangingStick, ASecondStrikeBeforeItsRemovalCreatesNothingAndBreaksNothing) {
    Strike w;
    platform::SceneObject& s = w.weight("GreenStick", "StableStick");
    // This strike creates the loose stick and marks the hanging one for removal, but the object
    // and its handler live on until the next frame.
    Strike::hit(s, w.block("Wall", "Unbreakable"));
    platform::SceneObject& wood = w.block("BreakableWood", "Breakable");
    Strike::hit(s, wood);
    EXPECT_EQ(w.count("GreenBtnStick"), 1u);
    EXPECT_FALSE(wood.isDestroyPending());
    EXPECT_EQ(w.sounds(), "ice 0, wood 0");
    // The frame carries out the removal, and the wood is still there afterwards, so the second
    // strike did not mark it late.
    w.frames(1);
    EXPECT_EQ(w.scene().findByName("GreenStick"), nullptr);
    EXPECT_NE(w.scene().findByName("BreakableWood"), nullptr);
}

// --- hanging axe ---------------------------------------------------------------------------------

struct AxeCase {
    const char* block;
    // Either tag lets the axe break a block; the sound and effect come from the block's name.
    // IceWall and IceBlock differ in tag but give the same result.
    const char* tag;
    const char* sounds;
    const char* effects;
};

class AxeOn : public ::testing::TestWithParam<AxeCase> {};

TEST_P(AxeOn, TheBlocksPartComesOutUnderTheBirdsLevelAndBlockAndAxeAreRemoved) {
    const AxeCase& c = GetParam();
    Strike w;
    // The bird sits in another root than the blocks: the part joins the bird's level.
    platform::SceneObject& birdLevel = w.scene().createObject("7");
    // The copy is expected under this object's parent, "7", and not under the level that holds the
    // block and axe.
    w.scene().createObject("Bird", &birdLevel).addComponent<bird::BirdMovement>();
    platform::SceneObject& axe = w.weight("AxeHanging", "Unbreakable");
    platform::SceneObject& b = w.block(c.block, c.tag, {-1.5f, 0.5f}, true);
    Strike::hit(axe, b);
    auto all = w.scene().allNamed("Key");
    ASSERT_EQ(all.size(), 2u) << "the block's own part and its copy";
    // The block still exists here, so its child 0 identifies the original and the other one is the
    // copy, whatever order the search returns.
    platform::SceneObject* copy = all[0] == b.child(0) ? all[1] : all[0];
    EXPECT_EQ(copy->parent(), &birdLevel);
    // The copy takes the block's own position; the original part sits 0.25 further right.
    expectAt(*copy, {-1.5f, 0.5f, 0}, "at the block's place");
    EXPECT_EQ(copy->getComponent<platform::Sprite>()->drawOrder, 3);
    EXPECT_TRUE(b.isDestroyPending());
    EXPECT_TRUE(axe.isDestroyPending());
    EXPECT_EQ(w.sounds(), c.sounds);
    EXPECT_EQ(w.effects(), c.effects);
}

// An IceUn name shows the unbreakable ice effect and other ice names the plain one, both with the
// ice sound. Wood gets the wood sound here, unlike under a hanging stick.
INSTANTIATE_TEST_SUITE_P(Blocks, AxeOn,
                         ::testing::Values(AxeCase{"IceUnWall", "Unbreakable", "ice 1, wood 0", "U"},
                                           AxeCase{"IceWall", "Unbreakable", "ice 1, wood 0", "I"},
                                           AxeCase{"IceBlock", "Breakable", "ice 1, wood 0", "I"},
                                           AxeCase{"BreakableWood", "Breakable", "ice 0, wood 1", "W"},
                                           AxeCase{"Wall", "Unbreakable", "ice 0, wood 0", ""}),
                         [](const auto& info) { return std::string(info.param.block) + info.param.tag; });

TEST(Axe, ABlockWithoutAPartOrOfAnotherTagStopsNothing) {
    Strike w;
    platform::SceneObject& axe = w.weight("Axe", "Unbreakable");
    // With a part inside, this block would break with sound and effect, as in the cases above.
    // Without one the axe leaves it alone and stays in the scene itself.
    platform::SceneObject& bare = w.block("IceUnWall", "Unbreakable");
    // The reverse case: it has a part, but its tag is not one the axe breaks.
    platform::SceneObject& stick = w.block("Stick", "Stick", {1, 0}, true);
    Strike::hit(axe, bare);
    Strike::hit(axe, stick);
    EXPECT_FALSE(axe.isDestroyPending());
    EXPECT_FALSE(bare.isDestroyPending());
    EXPECT_FALSE(stick.isDestroyPending());
    // The one left is the stick's own part; nothing was copied.
    EXPECT_EQ(w.count("Key"), 1u);
    EXPECT_EQ(w.sounds(), "ice 0, wood 0");
}

TEST(Axe, ASecondStrikeCopiesNoSecondPartButStillBreaksWhatItHits) {
    Strike w;
    platform::SceneObject& axe = w.weight("Axe2", "Unbreakable");
    Strike::hit(axe, w.block("BreakableA", "Breakable", {0, 0}, true));
    platform::SceneObject& second = w.block("BreakableB", "Breakable", {2, 0}, true);
    // No frame has run, so the axe is already marked for removal but can still strike. Only the
    // copying is limited to once; breaking is not, whereas a hanging stick ignores its second
    // strike altogether.
    Strike::hit(axe, second);
    EXPECT_EQ(w.count("Key"), 3u) << "two blocks' own parts and one copy";
    EXPECT_TRUE(second.isDestroyPending());
    // One wood sound for each block, as both names begin with Breakable.
    EXPECT_EQ(w.sounds(), "ice 0, wood 2");
}

TEST(Axe, WithNoBirdInTheSceneThePartStaysInTheBlocksLevel) {
    Strike w;
    platform::SceneObject& axe = w.weight("Axe", "Unbreakable");
    platform::SceneObject& b = w.block("Wall", "Unbreakable", {0, 0}, true);
    Strike::hit(axe, b);
    // The search also returns the part still inside the block, so that one is passed over.
    for (platform::SceneObject* k : w.scene().allNamed("Key"))
        if (k != b.child(0)) {
            EXPECT_EQ(k->parent(), &w.level);
        }
}

// --- hanging block -------------------------------------------------------------------------------

TEST(HangingBlock, AnIceUnBlockOnAnIceBlockPlaysIceBreakTwiceAndShowsBothEffects) {
    Strike w;
    // The tag is the axe's, but the name does not begin with Axe, so this weight breaks itself
    // open instead of opening the block it hits.
    platform::SceneObject& hanging = w.weight("IceUnHanging", "Unbreakable", {2, 3});
    w.part(hanging, "Candy");
    platform::SceneObject& ice = w.block("IceBlock", "Breakable");
    Strike::hit(hanging, ice);
    EXPECT_EQ(w.sounds(), "ice 2, wood 0");
    EXPECT_EQ(w.effects(), "IU");
    EXPECT_TRUE(hanging.isDestroyPending());
    EXPECT_TRUE(ice.isDestroyPending());
    platform::SceneObject* copy = nullptr;
    for (platform::SceneObject* c : w.scene().allNamed("Candy"))
        if (c != hanging.child(0)) copy = c;
    ASSERT_NE(copy, nullptr);
    // An axe moves the part to the bird's level, but a hanging block's part goes to the parent of
    // the hanging block.
    EXPECT_EQ(copy->parent(), &w.level) << "its own parent";
    // The weight's position, not the part's, which is at (2.25, 3).
    expectAt(*copy, {2, 3, 0}, "at its own place");
    EXPECT_EQ(copy->getComponent<platform::Sprite>()->drawOrder, 3);
}

struct BlockCase {
    const char* hanging;
    const char* other;
    const char* tag;
    // True for the Breakable rows only. The hanging block itself is removed in every row.
    bool otherRemoved;
    const char* sounds;
    const char* effects;
};

class HangingBlockOn : public ::testing::TestWithParam<BlockCase> {};

TEST_P(HangingBlockOn, BreaksItselfOpenAndOnlyABreakableItHitsWithIt) {
    const BlockCase& c = GetParam();
    Strike w;
    platform::SceneObject& hanging = w.weight(c.hanging, "Unbreakable");
    w.part(hanging, "Coin");
    platform::SceneObject& other = w.block(c.other, c.tag);
    Strike::hit(hanging, other);
    EXPECT_TRUE(hanging.isDestroyPending());
    // The part inside the hanging block plus its copy; the original is still there because no
    // frame has run.
    EXPECT_EQ(w.count("Coin"), 2u);
    EXPECT_EQ(other.isDestroyPending(), c.otherRemoved);
    EXPECT_EQ(w.sounds(), c.sounds);
    EXPECT_EQ(w.effects(), c.effects);
}

// Sounds add up from both blocks. IceUnCrate brings its own ice sound even on a plain wall, while
// IceCrate adds nothing: the single ice sound in its row is the IceBlock's.
INSTANTIATE_TEST_SUITE_P(Blocks, HangingBlockOn,
                         ::testing::Values(BlockCase{"Crate", "Wall", "Unbreakable", false, "ice 0, wood 0", ""},
                                           BlockCase{"IceUnCrate", "Wall", "Unbreakable", false, "ice 1, wood 0", "U"},
                                           BlockCase{"Crate", "BreakableWood", "Breakable", true, "ice 0, wood 1", "W"},
                                           BlockCase{"Crate", "Plank", "Breakable", true, "ice 0, wood 0", ""},
                                           BlockCase{"IceCrate", "IceBlock", "Breakable", true, "ice 1, wood 0", "I"}),
                         [](const auto& info) { return std::string(info.param.hanging) + "On" + info.param.other; });

TEST(HangingBlock, OnAStickNothingHappensAndASecondStrikeCopiesNothingMore) {
    Strike w;
    platform::SceneObject& hanging = w.weight("Crate", "Unbreakable");
    w.part(hanging, "Coin");
    // A strike that is ignored must not use up the single copy, which the wall below then gets.
    Strike::hit(hanging, w.block("Stick", "Stick"));
    EXPECT_FALSE(hanging.isDestroyPending());
    EXPECT_EQ(w.count("Coin"), 1u);
    Strike::hit(hanging, w.block("Wall", "Unbreakable"));
    Strike::hit(hanging, w.block("Wall2", "Unbreakable"));
    // Two walls were struck, yet there is one original and one copy.
    EXPECT_EQ(w.count("Coin"), 2u);
    EXPECT_TRUE(hanging.getComponent<board::StableStick>()->childCreated());
}

TEST(HangingBlock, WithoutAPartItStillBreaksOpen) {
    Strike w;
    platform::SceneObject& hanging = w.weight("Crate", "Unbreakable");
    platform::SceneObject& wood = w.block("BreakableWood", "Breakable");
    Strike::hit(hanging, wood);
    // A missing part does not stop a hanging block, though a block without one does stop an axe.
    EXPECT_TRUE(hanging.isDestroyPending());
    EXPECT_TRUE(wood.isDestroyPending());
    // The flag records that a copy was made, not that a strike took place.
    EXPECT_FALSE(hanging.getComponent<board::StableStick>()->childCreated());
}

TEST(Weight, OfAnyOtherTagDoesNothing) {
    Strike w;
    // The name alone would choose a loose stick, so only the tag can be what stops it.
    platform::SceneObject& s = w.weight("StableStick", "Untagged");
    // Unbreakable and with a part inside: a hanging stick, an axe or a hanging block would each
    // react to it.
    platform::SceneObject& wall = w.block("Wall", "Unbreakable", {0, 0}, true);
    Strike::hit(s, wall);
    EXPECT_FALSE(s.isDestroyPending());
    EXPECT_FALSE(wall.isDestroyPending());
    EXPECT_EQ(w.count("Key"), 1u);
}

}  // namespace
}  // namespace board_tests
