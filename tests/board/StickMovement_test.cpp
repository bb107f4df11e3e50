// Draggable sticks: the board borders, the drag with its grab offset, the snap on release, the
// no-drop rule, the swap of two sticks, the colliders switched while held, and the phone's touch
// steps.
#include "board/BoardWorld.h"
#include "platform/physics/PhysicsSystem.h"

namespace board_tests {
namespace {

bool isTrigger(platform::SceneObject& o) { return o.getComponent<platform::Collider2D>()->trigger(); }

// --- board borders -------------------------------------------------------------------------------

struct BorderCase {
    const char* name;
    Vec3 at, afterOneFrame, afterTwoFrames;
};

class Borders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(Borders, AtMostOneAxisIsBroughtInPerFrameWithTheOtherRoundedHalfToEven) {
    const BorderCase& c = GetParam();
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", c.at);
    w.frames(1);
    expectAt(s, c.afterOneFrame, "after one frame");
    w.frames(1);
    expectAt(s, c.afterTwoFrames, "after two frames");
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, Borders,
    ::testing::Values(BorderCase{"OnTheLeftLimit", {-4, 3.4f, 0}, {-4, 3.4f, 0}, {-4, 3.4f, 0}},
                      BorderCase{"OnTheTopRightCorner", {4, 7, 0}, {4, 7, 0}, {4, 7, 0}},
                      BorderCase{"InsideWithDepthKept", {1.3f, 2.7f, 5}, {1.3f, 2.7f, 5}, {1.3f, 2.7f, 5}},
                      BorderCase{"JustPastTheLeft", {-4.01f, 2.5f, 0}, {-4, 2, 0}, {-4, 2, 0}},
                      BorderCase{"PastTheRight", {4.2f, -3.5f, 1}, {4, -4, 0}, {4, -4, 0}},
                      BorderCase{"BelowTheBottom", {0.5f, -8.2f, 0}, {0, -8, 0}, {0, -8, 0}},
                      BorderCase{"AboveTheTopDepthCleared", {-1.5f, 7.1f, 2}, {-2, 7, 0}, {-2, 7, 0}},
                      BorderCase{"BeyondTheTopRightCorner", {5.2f, 9.4f, 0}, {4, 9, 0}, {4, 7, 0}},
                      BorderCase{"BeyondTheBottomLeftCorner", {-4.5f, -9.5f, 0}, {-4, -10, 0}, {-4, -8, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- drag and release ----------------------------------------------------------------------------

struct DropCase {
    const char* name;
    Vec2 releasedAt;
    Vec3 settlesAt;
};

class Release : public ::testing::TestWithParam<DropCase> {};

TEST_P(Release, SnapsToTheNearestGridPointHalvesToEvenAndRestsThere) {
    const DropCase& c = GetParam();
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.frames(1);
    w.drag({0, 0}, c.releasedAt);
    expectAt(s, c.settlesAt);
    Vec3 rest = w.mover(s).restingPosition();
    EXPECT_EQ(rest, c.settlesAt);
    EXPECT_FALSE(isTrigger(s)) << "solid again once let go";
}

INSTANTIATE_TEST_SUITE_P(Sticks, Release,
                         ::testing::Values(DropCase{"HalvesUpAndDown", {1.5f, -0.5f}, {2, 0, 0}},
                                           DropCase{"HalvesToTheEvenBelow", {0.5f, 2.5f}, {0, 2, 0}},
                                           DropCase{"NegativeHalves", {-2.5f, 3.5f}, {-2, 4, 0}},
                                           DropCase{"Quarters", {1.25f, -1.75f}, {1, -2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, FollowsTheInputAtTheGrabOffsetWithoutSnappingUntilLetGo) {
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.frames(1);
    board::StickMovement& m = w.mover(s);
    w.pointerDown({0.5f, 0.125f});  // grabbed right of and above its centre
    EXPECT_TRUE(m.isTouchedOnStick);
    EXPECT_TRUE(isTrigger(s));
    expectAt(s, {0, 0, 0}, "a press alone does not move it");
    w.pointerMove({2.75f, 3.375f});
    expectAt(s, {2.25f, 3.25f, 0}, "under the input at the grab offset");
    w.pointerMove({6.5f, 1.25f});
    expectAt(s, {4, 1, 0}, "dragged past the right border it slides along it, y rounded");
    w.pointerMove({2.5f, -1.125f});
    expectAt(s, {2, -1.25f, 0});
    w.pointerUp({2.5f, -1.125f});
    EXPECT_FALSE(m.isTouchedOnStick);
    expectAt(s, {2, -1, 0});
}

TEST(Drag, APressAndReleaseWithoutMovingLeavesTheStickOnItsGridPoint) {
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {1, 2, 0});
    w.frames(1);
    w.script("tap Stick\nframes 2");
    expectAt(s, {1, 2, 0});
    EXPECT_EQ(w.mover(s).restingPosition(), (Vec3{1, 2, 0}));
    EXPECT_FALSE(isTrigger(s));
    EXPECT_FALSE(w.mover(s).isTouchedOnStick);
}

TEST(Drag, GetWorldPositionOnPlaneMeetsThePlaneAtAnyDepthEvenBehindTheCamera) {
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    const board::StickMovement& m = w.mover(s);
    Vec2 screen = BoardWorld::screenOf({1.5f, -2});
    EXPECT_EQ(m.GetWorldPositionOnPlane({screen.x, screen.y, 0}, 0), (Vec3{1.5f, -2, 0}));
    EXPECT_EQ(m.GetWorldPositionOnPlane({screen.x, screen.y, 4}, 3), (Vec3{1.5f, -2, 3}));
    EXPECT_EQ(m.GetWorldPositionOnPlane({screen.x, screen.y, 0}, -20), (Vec3{1.5f, -2, -20}))
        << "the camera is at z = -10: the plane lies behind it";
}

// --- colliders switched while held --------------------------------------------------------------

TEST(HeldColliders, TheNameChoosesTheKindAndOnlyAnUnbreakableFirstChildFollows) {
    BoardWorld w;
    // Each stick and part carries both kinds: only the one the stick's name calls for may
    // switch. The parts sit on the sticks' right ends; the presses land on the left ends.
    auto both = [](platform::SceneObject& o) {
        if (!o.getComponent<platform::PolygonCollider2D>()) o.addComponent<platform::PolygonCollider2D>().points = {{0, 0}, {0.1f, 0}, {0, 0.1f}};
        if (!o.getComponent<platform::BoxCollider2D>()) o.addComponent<platform::BoxCollider2D>().size = {0.1f, 0.1f};
    };
    platform::SceneObject& plain = w.stick("Stick", {-2, 0, 0});
    platform::SceneObject& bump = w.stick("BumpStick", {2, 0, 0});
    platform::SceneObject& plainPart = w.piece("Part", "Unbreakable", {-1.25f, 0}, {0.5f, 0.5f}, true, &plain);
    platform::SceneObject& bumpPart = w.piece("Part", "Unbreakable", {2.75f, 0}, {0.5f, 0.5f}, true, &bump);
    platform::SceneObject& secondChild = w.piece("Second", "Unbreakable", {-1.25f, 0}, {0.5f, 0.5f}, true, &plain);
    platform::SceneObject& other = w.stick("Stick2", {0, 4, 0});
    platform::SceneObject& decor = w.piece("Decor", "Untagged", {0.75f, 4}, {0.5f, 0.5f}, true, &other);
    for (platform::SceneObject* o : {&plain, &bump, &plainPart, &bumpPart, &other, &decor}) both(*o);
    w.frames(1);

    auto flags = [](platform::SceneObject& o) {
        return std::string(o.getComponent<platform::BoxCollider2D>()->trigger() ? "B" : "b") +
               (o.getComponent<platform::PolygonCollider2D>()->trigger() ? "P" : "p");
    };
    auto held = [&](platform::SceneObject& stick, Vec2 at) {
        w.pointerDown(at);
        std::string f = flags(stick) + "/" + flags(*stick.child(0));
        w.pointerUp(at);
        return f;
    };
    EXPECT_EQ(held(plain, {-2.75f, 0}), "Bp/Bp");
    EXPECT_FALSE(secondChild.getComponent<platform::Collider2D>()->trigger()) << "only child 0 follows";
    EXPECT_EQ(held(bump, {1.25f, 0}), "bP/bP");
    EXPECT_EQ(held(other, {-0.75f, 4}), "Bp/bp") << "a first child with another tag keeps its collider";
    for (platform::SceneObject* o : {&plain, &bump, &plainPart, &bumpPart})
        EXPECT_EQ(flags(*o), "bp") << o->name() << ": solid again once let go";
}

TEST(HeldColliders, AStickIsNotRefusedOverItsOwnUnbreakablePart) {
    // The part overlaps its stick, and both are triggers while held: that overlap is the
    // stick's own, not a no-drop piece under it.
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.piece("Spikes", "Unbreakable", {0.5f, 0}, {1, 0.5f}, true, &s);
    w.frames(1);
    w.drag({-0.5f, 0}, {1.5f, 3});
    expectAt(s, {2, 3, 0});
    EXPECT_TRUE(w.mover(s).mayBeDropped());
}

// --- no-drop pieces ------------------------------------------------------------------------------

class DropOn : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(DropOn, APieceWithANoDropTagSendsTheStickBackOthersLetItSettle) {
    const auto [tag, refused] = GetParam();
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {-2, -3, 0});
    w.piece("Piece", tag, {2, 1});
    w.frames(1);
    w.drag({-2, -3}, {2, 1});
    expectAt(s, refused ? Vec3{-2, -3, 0} : Vec3{2, 1, 0});
    EXPECT_TRUE(w.mover(s).mayBeDropped()) << "a refused release allows the next drop at once";
    w.frames(3);
    EXPECT_TRUE(w.mover(s).mayBeDropped());
    EXPECT_EQ(w.mover(s).restingPosition(), (refused ? Vec3{-2, -3, 0} : Vec3{2, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Tags, DropOn,
    ::testing::Values(std::pair{"Bird", true}, std::pair{"Candy", true}, std::pair{"Breakable", true},
                      std::pair{"Unbreakable", true}, std::pair{"StableStick", true}, std::pair{"RedUnbreakable", true},
                      std::pair{"BlueUnbreakable", true}, std::pair{"GreenUnbreakable", true},
                      std::pair{"WormHole", true}, std::pair{"TNT_Key", true}, std::pair{"TNT", true},
                      std::pair{"Magnet", true}, std::pair{"End", false}, std::pair{"Rope", false},
                      std::pair{"RedColoredBtn", false}, std::pair{"Untagged", false}),
    [](const auto& info) { return std::string(info.param.first); });

TEST(DropOn, LeavingOneOfTwoOverlappedPiecesClearsTheFlagAndTheStickIsPlaced) {
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {-2, -3, 0});
    w.piece("Candy", "Candy", {2, 0});
    w.piece("Magnet", "Magnet", {3.5f, 0});
    w.frames(1);
    board::StickMovement& m = w.mover(s);
    w.pointerDown({-2, -3});
    w.pointerMove({2.75f, 0});  // spans 1.75 … 3.75: over both
    EXPECT_FALSE(m.mayBeDropped());
    w.pointerMove({1, 0});  // spans 0 … 2: the magnet is left, the candy still overlapped
    EXPECT_TRUE(m.mayBeDropped()) << "one flag, not a count";
    w.pointerUp({1, 0});
    expectAt(s, {1, 0, 0});
}

TEST(DropOn, AResolidifiedStickRestingOverACandyStillHearsIt) {
    // The rule acts on every reported contact, held or not: a candy pulled under a resting stick.
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    platform::SceneObject& candy = w.piece("Candy", "Candy", {5, 5});
    w.frames(2);
    candy.setPosition({0.5f, 0});
    w.frames(2);
    EXPECT_FALSE(w.mover(s).mayBeDropped());
    candy.setPosition({5, 5});
    w.frames(2);
    EXPECT_TRUE(w.mover(s).mayBeDropped());
}

// --- two sticks ----------------------------------------------------------------------------------

class SwapOrder : public ::testing::TestWithParam<bool> {};

TEST_P(SwapOrder, TheHeldAndTheRestingStickTradePlacesWhicheverHandlerRunsFirst) {
    const bool heldFirst = GetParam();
    BoardWorld w;
    platform::SceneObject& held = w.stick("Held", {-2, 0, 0});
    platform::SceneObject& resting = w.stick("Resting", {2, 0, 0});
    w.frames(1);
    board::StickMovement& h = w.mover(held);
    board::StickMovement& r = w.mover(resting);
    held.setPosition({1.25f, 0.5f});  // where the drag has brought it

    if (heldFirst) {
        h.onTriggerBegin(resting);
        r.onTriggerBegin(held);
    } else {
        r.onTriggerBegin(held);
        h.onTriggerBegin(resting);
    }
    expectAt(resting, {-2, 0, 0}, "sent to the held stick's resting place");
    expectAt(held, {2, 0, 0}, "put at the resting stick's place");
    EXPECT_EQ(h.swapTarget(), (Vec2{2, 0}));
    EXPECT_EQ(r.swapTarget(), (Vec2{1.25f, 0.5f}));
    for (board::StickMovement* m : {&h, &r}) {
        EXPECT_TRUE(m->inStickContact());
        EXPECT_FALSE(m->followsInput());
    }

    h.onTriggerEnd(resting);
    r.onTriggerEnd(held);
    EXPECT_EQ(h.restingPosition(), (Vec3{2, 0, 0}));
    EXPECT_EQ(r.restingPosition(), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(h.followsInput());
    EXPECT_FALSE(h.inStickContact());
}

INSTANTIATE_TEST_SUITE_P(Sticks, SwapOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HeldFirst" : "RestingFirst"; });

TEST(Swap, AReleaseDuringTheContactGoesToTheOtherSticksPlaceEvenOverANoDropPiece) {
    BoardWorld w;
    platform::SceneObject& held = w.stick("Held", {-2, 0, 0});
    platform::SceneObject& resting = w.stick("Resting", {2, 0, 0});
    platform::SceneObject& candy = w.piece("Candy", "Candy", {6, 6});
    w.frames(1);
    board::StickMovement& h = w.mover(held);
    held.setPosition({1.5f, 0.25f});
    h.onTriggerBegin(candy);
    h.onTriggerBegin(resting);
    held.setPosition({0.75f, 0.25f});
    h.onPointerRelease();
    expectAt(held, {2, 0, 0});
    EXPECT_FALSE(h.inStickContact());
    EXPECT_FALSE(h.mayBeDropped()) << "the candy's contact has not ended";
    EXPECT_EQ(h.restingPosition(), (Vec3{-2, 0, 0})) << "kept until the stick contact ends";
}

TEST(Swap, DraggingOneStickOntoAnotherSwapsThem) {
    BoardWorld w;
    platform::SceneObject& a = w.stick("A", {-2, 0, 0});
    platform::SceneObject& b = w.stick("B", {2, 0, 0});
    w.frames(1);
    w.drag({-2, 0}, {2, 0}, 10);
    w.frames(2);
    expectAt(a, {2, 0, 0});
    expectAt(b, {-2, 0, 0});
    EXPECT_EQ(w.mover(a).restingPosition(), (Vec3{2, 0, 0}));
    EXPECT_EQ(w.mover(b).restingPosition(), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(w.mover(a).followsInput());
    EXPECT_TRUE(w.mover(b).followsInput());
}

// --- phone touch steps ---------------------------------------------------------------------------

// The mouse is held down on empty board first, so the touches below drive only the touch steps
// (the first touch drives the pointer only while the pointer is free).
struct PhoneBoard : BoardWorld {
    platform::SceneObject& s;
    PhoneBoard() : s(stick("Stick", {0, 0, 0})) {
        rt->setPhone(true);
        frames(1);
        pointerDown({-6, -7});
    }
    void touch(Kind kind, Vec2 at) { send(kind, at); }
};

TEST(Touch, BeganPicksUpMovedDragsAndOnlyCanceledLetsGo) {
    PhoneBoard w;
    board::StickMovement& m = w.mover(w.s);
    w.touch(Kind::TouchDown, {0.5f, 0});
    EXPECT_TRUE(isTrigger(w.s)) << "began: picked up";
    EXPECT_FALSE(m.isTouchedOnStick) << "only the pointer sets it";
    w.touch(Kind::TouchMove, {0.75f, 0.125f});
    expectAt(w.s, {0.25f, 0.125f, 0}, "moved: dragged at the grab offset");
    w.frames(2);
    expectAt(w.s, {0.25f, 0.125f, 0}, "stationary: nothing");
    w.touch(Kind::TouchCancel, {0.75f, 0.125f});
    EXPECT_FALSE(isTrigger(w.s)) << "canceled: let go";
    expectAt(w.s, {0, 0, 0});
}

TEST(Touch, ATouchThatEndsNormallyDoesNotLetGo) {
    PhoneBoard w;
    w.touch(Kind::TouchDown, {0, 0});
    w.touch(Kind::TouchMove, {0.375f, 0.125f});
    w.touch(Kind::TouchUp, {0.375f, 0.125f});
    w.frames(2);
    EXPECT_TRUE(isTrigger(w.s));
    expectAt(w.s, {0.375f, 0.125f, 0}, "not snapped");
}

TEST(Touch, ATouchOffTheStickOrOffAPhoneDoesNothing) {
    {
        PhoneBoard w;
        w.touch(Kind::TouchDown, {3, 3});
        EXPECT_FALSE(isTrigger(w.s));
    }
    {
        PhoneBoard w;
        w.rt->setPhone(false);
        w.touch(Kind::TouchDown, {0, 0});
        EXPECT_FALSE(isTrigger(w.s)) << "the touch steps run on phones only";
    }
}

TEST(Touch, AMoveOntoAnotherObjectsColliderIsNotThisSticksDrag) {
    PhoneBoard w;
    platform::SceneObject& candy = w.piece("Candy", "Candy", {3, 0});
    w.frames(1);
    w.touch(Kind::TouchDown, {0, 0});
    w.touch(Kind::TouchMove, {3, 0});  // the point query finds the candy, not the stick
    expectAt(w.s, {0, 0, 0});
    EXPECT_EQ(platform::PhysicsSystem::of(*w.rt)->colliderAt({3, 0}), &candy);
}

}  // namespace
}  // namespace board_tests
