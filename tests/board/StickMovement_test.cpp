// Draggable sticks: the board borders, the drag with its grab offset, the snap on release, the
// colliders switched while held, the drop judged where the stick comes to rest (refused over a
// no-drop piece, a swap over one stick) whatever the frame rate and the phase of the physics step
// against the frame, by mouse and by touch, and the phone's touch steps.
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

TEST(Drag, ASlowFrameHoldingThePressTheMovesAndTheReleaseStillCarriesTheStickAllTheWay) {
    // One frame of a slow device sees the press, the moves and the release together: the grab
    // is taken where the press was, and the last move still counts before the release.
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {0, 0, 0});
    w.frames(1);
    w.input().push({Kind::PointerDown, BoardWorld::screenOf({0.5f, 0}), 0});
    w.input().push({Kind::PointerMove, BoardWorld::screenOf({1.5f, 1}), 0});
    w.input().push({Kind::PointerMove, BoardWorld::screenOf({2.5f, 2}), 0});
    w.input().push({Kind::PointerUp, BoardWorld::screenOf({2.5f, 2}), 0});
    w.frames(1);
    expectAt(s, {2, 2, 0});
    EXPECT_EQ(w.mover(s).restingPosition(), (Vec3{2, 2, 0}));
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
    EXPECT_EQ(w.mover(s).restingPosition(), (Vec3{2, 3, 0}));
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
    const Vec3 rest = refused ? Vec3{-2, -3, 0} : Vec3{2, 1, 0};
    expectAt(s, rest);
    EXPECT_EQ(w.mover(s).restingPosition(), rest);
    EXPECT_FALSE(w.mover(s).isHeld());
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

TEST(DropOn, PiecesThatOnlyTouchTheRestingPlaceDoNotForbidIt) {
    // Two sticks end to end and a candy against a stick's edge are neighbours, not overlaps.
    BoardWorld w;
    platform::SceneObject& s = w.stick("Stick", {-2, -3, 0});
    platform::SceneObject& other = w.stick("Other", {0, 1, 0});
    w.piece("Candy", "Candy", {2, 1.75f});
    w.frames(1);
    w.drag({-2, -3}, {2, 1});
    expectAt(s, {2, 1, 0});
    expectAt(other, {0, 1, 0});
}

TEST(DropOn, ADropInTheScenesFirstFrameIsJudgedAgainstPiecesNotYetStepped) {
    // The pieces and the stick exist before any physics step has run: the press, the drag and
    // the release all come before the world has stepped once.
    BoardWorld w;
    w.load("Pieces");
    platform::SceneObject& s = w.stick("Stick", {-2, -3, 0});
    w.piece("Stone", "Unbreakable", {2, 1}, {1.2f, 0.6f}, true);
    w.rt->maxStepsPerFrame = 0;  // no step at all in these frames
    w.frames(1);                 // the creation steps
    w.drag({-2, -3}, {2, 1}, 2);
    expectAt(s, {-2, -3, 0});
    w.drag({-2, -3}, {2, -1}, 2);
    expectAt(s, {2, -1, 0}, "picked up and dropped: the first drop was judged, not ignored");
}

// --- the same drop at every timing, by mouse and by touch ---------------------------------------

/// A drag as a hand makes it: a press, moves over 1/6 s at an even pace towards `via`, the last
/// one to `to` (a flick: with `via` = `to` the stick reaches `to` in the last frame before the
/// release), a release at `to`; frames of 1/hz s, the press `phase` frames after the first
/// frame (in which the pieces made by the test are created).
struct Timing {
    int hz;
    int phase;
};

void runFrames(BoardWorld& w, int hz, int n) {
    for (int i = 0; i < n; ++i) w.rt->frame(1.0f / float(hz));
}

void dragAt(BoardWorld& w, Timing t, Vec2 from, Vec2 via, Vec2 to, bool touch) {
    runFrames(w, t.hz, 1 + t.phase);
    const Kind down = touch ? Kind::TouchDown : Kind::PointerDown;
    const Kind move = touch ? Kind::TouchMove : Kind::PointerMove;
    const Kind up = touch ? Kind::TouchUp : Kind::PointerUp;
    w.input().push({down, BoardWorld::screenOf(from), 1});
    runFrames(w, t.hz, 1);
    const int moves = 10 * t.hz / 60;
    for (int i = 1; i <= moves; ++i) {
        Vec2 p = i == moves ? to : from + (via - from) * (float(i) / float(moves));
        w.input().push({move, BoardWorld::screenOf(p), 1});
        runFrames(w, t.hz, 1);
    }
    w.input().push({up, BoardWorld::screenOf(to), 1});
    runFrames(w, t.hz, 4);
}

struct Placed {
    const char* name;
    Vec3 at;
};

struct DropTiming {
    const char* name;
    std::vector<Placed> otherSticks;  // resting sticks besides the one dragged from `from`
    std::vector<Placed> candies;      // candies (triggers, 1 x 1)
    std::vector<Placed> stones;       // solid deadly blocks, 1.2 x 0.6
    Vec2 from, via, to;
    std::vector<Placed> expected;     // where each stick rests afterwards ("Held" is the dragged one)
};

const DropTiming kDropTimings[] = {
    {"OntoACandy", {}, {{"Candy", {2, 1, 0}}}, {}, {-2, -3}, {2, 1}, {2, 1}, {{"Held", {-2, -3, 0}}}},
    {"OntoAStone", {}, {}, {{"Stone", {2, 1, 0}}}, {-2, -3}, {2, 1}, {2, 1}, {{"Held", {-2, -3, 0}}}},
    {"OntoAnotherStick", {{"Other", {2, 1, 0}}}, {}, {}, {-2, -3}, {2, 1}, {2, 1},
     {{"Held", {2, 1, 0}}, {"Other", {-2, -3, 0}}}},
    {"OntoTwoSticks", {{"Left", {1, 1, 0}}, {"Right", {3, 1, 0}}}, {}, {}, {-2, -3}, {2, 1}, {2, 1},
     {{"Held", {-2, -3, 0}}, {"Left", {1, 1, 0}}, {"Right", {3, 1, 0}}}},
    {"OffACandyInTheLastFrame", {}, {{"Candy", {2, 1, 0}}}, {}, {-2, -3}, {2.5f, 1.5f}, {2, 3}, {{"Held", {2, 3, 0}}}},
    {"BesideACandyWhereTheSnapWouldLandOnIt", {}, {{"Candy", {2.3f, 1, 0}}}, {}, {-2, -3}, {0.55f, 1}, {0.55f, 1},
     {{"Held", {-2, -3, 0}}}},
    {"FarPastTheBottomLeftOntoAStick", {{"Other", {-4, -8, 0}}}, {}, {}, {0, 0}, {-20, -20}, {-20, -20},
     {{"Held", {-4, -8, 0}}, {"Other", {0, 0, 0}}}},
    {"FarPastTheBottomRight", {}, {}, {}, {0, 0}, {20, -20}, {20, -20}, {{"Held", {4, -8, 0}}}},
    {"FarPastTheTopLeft", {}, {}, {}, {0, 0}, {-20, 20}, {-20, 20}, {{"Held", {-4, 7, 0}}}},
    {"FarPastTheTopRightOntoACandy", {}, {{"Candy", {4, 7, 0}}}, {}, {0, 0}, {20, 20}, {20, 20}, {{"Held", {0, 0, 0}}}},
};

struct TimedDrop {
    const DropTiming* c;
    bool touch;
};
void PrintTo(const TimedDrop& d, std::ostream* os) { *os << d.c->name << (d.touch ? " by touch" : " by mouse"); }

class DropAtEveryTiming : public ::testing::TestWithParam<TimedDrop> {};

TEST_P(DropAtEveryTiming, GivesOneResultAtEveryPhaseAndFrameRate) {
    const DropTiming& c = *GetParam().c;
    const bool touch = GetParam().touch;
    for (int hz : {30, 60, 120}) {
        for (int phase = 0; phase < 6; ++phase) {
            SCOPED_TRACE(std::to_string(hz) + " Hz, press " + std::to_string(phase) + " frames in");
            BoardWorld w;
            w.rt->setPhone(touch);
            platform::SceneObject& held = w.stick("Held", {c.from.x, c.from.y, 0});
            for (const Placed& s : c.otherSticks) w.stick(s.name, s.at);
            for (const Placed& p : c.candies) w.piece(p.name, "Candy", p.at.xy());
            for (const Placed& p : c.stones) w.piece(p.name, "Unbreakable", p.at.xy(), {1.2f, 0.6f}, true);
            dragAt(w, {hz, phase}, c.from, c.via, c.to, touch);
            for (const Placed& e : c.expected) {
                platform::SceneObject& s = e.name == std::string("Held") ? held : *w.scene().findByName(e.name);
                expectAt(s, e.at);
                EXPECT_EQ(w.mover(s).restingPosition(), e.at) << e.name << ": rests where it lies";
                EXPECT_FALSE(isTrigger(s)) << e.name;
            }
            // Nothing is left held: the next press picks the stick up afresh.
            EXPECT_FALSE(w.mover(held).isHeld());
        }
    }
}

std::vector<TimedDrop> allDrops(bool touch) {
    std::vector<TimedDrop> v;
    for (const DropTiming& c : kDropTimings) v.push_back({&c, touch});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Mouse, DropAtEveryTiming, ::testing::ValuesIn(allDrops(false)),
                         [](const auto& info) { return std::string(info.param.c->name); });
INSTANTIATE_TEST_SUITE_P(Touch, DropAtEveryTiming, ::testing::ValuesIn(allDrops(true)),
                         [](const auto& info) { return std::string(info.param.c->name); });

TEST(Swap, EachStickMustFitAtItsNewPlaceOrTheDropIsRefused) {
    // The dragged stick would take the other's place turned its own way, and there it would lie
    // over a candy: neither stick moves.
    BoardWorld w;
    platform::SceneObject& held = w.stick("Held", {-2, -3, 0});
    held.setEulerAngles({0, 0, 90});
    platform::SceneObject& other = w.stick("Other", {2, 1, 0});
    w.piece("Candy", "Candy", {2, 1.9f}, {0.5f, 0.5f});
    w.frames(1);
    w.drag({-2, -3}, {2, 0.25f}, 6);
    expectAt(held, {-2, -3, 0});
    expectAt(other, {2, 1, 0});
}

TEST(Swap, TheSwappedSticksCanBePickedUpAgainAndSwapBack) {
    BoardWorld w;
    platform::SceneObject& a = w.stick("A", {-2, 0, 0});
    platform::SceneObject& b = w.stick("B", {2, 0, 0});
    w.frames(1);
    w.drag({-2, 0}, {2, 0}, 10);
    expectAt(a, {2, 0, 0});
    expectAt(b, {-2, 0, 0});
    w.drag({-2, 0}, {2.3f, 0.2f}, 10);
    expectAt(a, {-2, 0, 0});
    expectAt(b, {2, 0, 0});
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

TEST(Touch, ATouchMovesOnlyTheStickItPickedUpWhereverTheFingerGoes) {
    PhoneBoard w;
    platform::SceneObject& other = w.stick("Other", {0, 3, 0});
    w.piece("Candy", "Candy", {3, 0});
    w.frames(1);
    w.touch(Kind::TouchMove, {0, 3});  // a finger that picked nothing up, over the other stick
    expectAt(other, {0, 3, 0});
    w.touch(Kind::TouchDown, {0, 0});
    w.touch(Kind::TouchMove, {0, 3.2f});  // over the other stick: only the held one follows
    expectAt(other, {0, 3, 0});
    expectAt(w.s, {0, 3.2f, 0});
    w.touch(Kind::TouchMove, {3, 0.25f});  // over the candy, which the point query reports
    expectAt(w.s, {3, 0.25f, 0});
    w.touch(Kind::TouchMove, {-2.4f, -0.9f});
    w.touch(Kind::TouchCancel, {-2.4f, -0.9f});
    expectAt(w.s, {-2, -1, 0});
    expectAt(other, {0, 3, 0});
}

}  // namespace
}  // namespace board_tests
