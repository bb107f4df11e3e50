// Moving obstacles: the kind chosen by the name's beginning, each slide's first steps and turns,
// the spin of the two spinning kinds, and the swing kept up to speed inside its band.
#include <algorithm>
#include <cmath>

#include "board/BoardWorld.h"
#include "board/PendulumMovement.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"

namespace board_tests {
namespace {

constexpr float kSpeed = 2;                   // units per second
constexpr float kStep = kSpeed * 0.02f;       // one physics step's distance
constexpr float kLimit = 1;                   // every limit at ±1

// One moving obstacle with speed and limits set, ready to step. The members are initialized in the
// order they are declared, so the object exists before the component is added to it; keep that
// order.
struct Obstacle {
    BoardWorld& w;
    platform::SceneObject& o;
    board::PendulumMovement& m;
    Obstacle(BoardWorld& world, const std::string& name, Vec2 at, float speed = kSpeed)
        : w(world), o(world.scene().createObject(name)), m(o.addComponent<board::PendulumMovement>()) {
        // Position, speed and limits are all set before the creation steps run, so the component
        // finds its final values when it starts.
        o.setPosition(at);
        m.speed = speed;
        m.y_limit_up = kLimit;
        m.y_limit_down = -kLimit;
        m.x_limit_right = kLimit;
        m.x_limit_left = -kLimit;
        w.scene().runCreationSteps();
    }
    /// Runs `n` physics steps of the scene's components (the world itself is not stepped).
    void steps(int n) {
        // Steps every component in the scene, not just this obstacle. Leaving the physics world
        // out means that the position changes only by what the component itself does.
        for (int i = 0; i < n; ++i) w.scene().runPhysicsSteps();
    }
    Vec2 at() const { return o.position().xy(); }
};

// Steps of 0.04 have no exact float form and their errors add up, hence a small tolerance.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

// --- slides --------------------------------------------------------------------------------------

struct SlideCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* label;
    const char* name;
    Vec2 start;
    Vec2 afterOne, afterTwo;  // positions after the first and the second step
};

class Slide : public ::testing::TestWithParam<SlideCase> {};

// Two steps are needed to see a turn fully: the first shows which way the obstacle sets off, the
// second that it keeps that direction or turns after passing a limit.
TEST_P(Slide, FirstStepsAndTurnsAtTheLimits) {
    const SlideCase& c = GetParam();
    BoardWorld w;
    Obstacle ob(w, c.name, c.start);
    ob.steps(1);
    expectNear(ob.at(), c.afterOne, "after one step");
    ob.steps(1);
    expectNear(ob.at(), c.afterTwo, "after two steps");
}

const float s = kStep;
INSTANTIATE_TEST_SUITE_P(
    Obstacles, Slide,
    ::testing::Values(
        SlideCase{"VerticalStartsUp", "Vertical1", {0, 0}, {0, s}, {0, 2 * s}},
        SlideCase{"VerticalAtTheUpperLimitTurnsAtOnce", "Vertical", {0, kLimit}, {0, kLimit - s}, {0, kLimit - 2 * s}},
        SlideCase{"VerticalAtTheLowerLimitGoesUp", "Vertical", {0, -kLimit}, {0, -kLimit + s}, {0, -kLimit + 2 * s}},
        SlideCase{"VerticalBelowTheLowerLimitGoesUp", "Vertical", {0, -1.5f}, {0, -1.5f + s}, {0, -1.5f + 2 * s}},
        SlideCase{"VerticalPassesALimitByUpToAStep", "Vertical", {0, kLimit - s / 2}, {0, kLimit + s / 2}, {0, kLimit - s / 2}},
        SlideCase{"HorizantalStartsRight", "Horizantal", {0, 3}, {s, 3}, {2 * s, 3}},
        SlideCase{"HorizantalAtTheRightLimitTurns", "Horizantal", {kLimit, 3}, {kLimit - s, 3}, {kLimit - 2 * s, 3}},
        SlideCase{"HorizantalAtTheLeftLimitGoesRight", "Horizantal", {-kLimit, 3}, {-kLimit + s, 3}, {-kLimit + 2 * s, 3}},
        SlideCase{"CrossLeftStartsUpAndLeft", "CrossLeft", {0, 0}, {-s, s}, {-2 * s, 2 * s}},
        SlideCase{"CrossLeftTurnsDownAndRight", "CrossLeft", {-kLimit, 0}, {-kLimit + s, -s}, {-kLimit + 2 * s, -2 * s}},
        SlideCase{"CrossRightStartsUpAndRight", "CrossRight", {0, 0}, {s, s}, {2 * s, 2 * s}},
        SlideCase{"CrossRightTurnsDownAndLeft", "CrossRight", {kLimit, 0}, {kLimit - s, -s}, {kLimit - 2 * s, -2 * s}},
        SlideCase{"VerticalCircularSlidesVertically", "VerticalCircularSaw", {0, 0}, {0, s}, {0, 2 * s}},
        SlideCase{"HorizantalCircularSlidesHorizontally", "HorizantalCircularSaw", {0, 0}, {s, 0}, {2 * s, 0}},
        SlideCase{"CrossLeftIgnoresTheYLimits", "CrossLeft", {0, kLimit}, {-s, kLimit + s}, {-2 * s, kLimit + 2 * s}},
        SlideCase{"OtherNamesStayPut", "Obstacle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        SlideCase{"PrefixesAreCaseSensitive", "vertical", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.label); });

// The other two obstacles are created after the 26 steps, because stepping would move them too;
// their starting directions are read untouched.
TEST(Slide, OneDirectionOfEachPairHoldsAndFlipsAtTheLimits) {
    BoardWorld w;
    Obstacle v(w, "Vertical", {0, 0});
    EXPECT_TRUE(v.m.movingUp());
    EXPECT_FALSE(v.m.movingDown());
    v.steps(26);  // 25 steps of 0.04 reach the upper limit; the 26th turns
    EXPECT_FALSE(v.m.movingUp());
    EXPECT_TRUE(v.m.movingDown());
    Obstacle h(w, "Horizantal", {0, 2});
    EXPECT_TRUE(h.m.movingRight());
    EXPECT_FALSE(h.m.movingLeft());
    Obstacle l(w, "CrossLeft", {0, -2});
    EXPECT_TRUE(l.m.movingLeft());
    EXPECT_FALSE(l.m.movingRight());
}

// --- spin ----------------------------------------------------------------------------------------

TEST(Spin, HorizantalCircularTurnsClockwiseMovingRightAndBackAfterTurningLeft) {
    BoardWorld w;
    // Besides spinning, it slides 10 * 0.02 = 0.2 units per step. After turning at 1 it is at 0.8,
    // 0.6 and 0.4, so it stays clear of the left limit and the spin direction holds for the last
    // two steps.
    Obstacle ob(w, "HorizantalCircular", {kLimit, 0}, 10);  // 10 degrees per step; at the right limit
    // The spin comes before the limit check, so this step still turns by -10, from 0 to 350. The
    // next two add 10 each and give 0 and then 10.
    ob.steps(1);
    EXPECT_NEAR(ob.o.rotationZ(), 350, 1e-3f) << "spun while still moving right, then turned";
    ob.steps(1);
    EXPECT_NEAR(ob.o.rotationZ(), 0, 1e-3f) << "moving left now: +10";
    ob.steps(1);
    EXPECT_NEAR(ob.o.rotationZ(), 10, 1e-3f);
}

TEST(Spin, VerticalCircularAlwaysTurnsClockwiseAboutItsOwnAxis) {
    BoardWorld w;
    Obstacle ob(w, "VerticalCircular", {0, kLimit}, 10);
    // Starting from 30 shows that the spin adds to the rotation already there: 30 - 2 * 10 = 10.
    ob.o.setRotation(platform::Quat::fromZ(30));
    ob.steps(2);
    EXPECT_NEAR(ob.o.rotationZ(), 10, 1e-3f) << "down or up, -10 per step";
    // Created only after the first obstacle has been checked, since its steps advance that one as
    // well.
    Obstacle plain(w, "VerticalBar", {2, 0}, 10);
    plain.steps(2);
    EXPECT_EQ(plain.o.rotationZ(), 0) << "a plain vertical mover does not spin";
}

// --- swing ---------------------------------------------------------------------------------------

struct SwingCase {
    const char* label;
    float angle;     // degrees about z
    float turning;   // angular velocity before, degrees per second
    float after;     // angular velocity after one swing-keeping step
};

class Swing : public ::testing::TestWithParam<SwingCase> {};

constexpr float kSwingSpeed = 90;
// The z of a turn about the z axis is the sine of half the angle. 20 degrees gives 0.174, inside
// the band; 40 degrees gives 0.342, outside it.
constexpr float kBand = 0.3f;  // quaternion z limits ±0.3 (about ±35°)

TEST_P(Swing, PushedBackUpToSpeedOnlyInsideTheBandInTheDirectionItTurns) {
    const SwingCase& c = GetParam();
    BoardWorld w;
    platform::SceneObject& o = w.scene().createObject("CircularPendulum");
    auto& body = o.addComponent<platform::RigidBody2D>();
    // Without gravity, and with no frames run after this, the angular velocity can change only
    // through the component.
    body.gravityScale = 0;
    auto& m = o.addComponent<board::PendulumMovement>();
    m.speed = kSwingSpeed;
    m.x_limit_left = -kBand;
    m.x_limit_right = kBand;
    w.scene().runCreationSteps();
    // The creation steps already give the body its speed, which is why the case's own angle and
    // angular velocity are set only afterwards.
    EXPECT_FLOAT_EQ(body.angularVelocity(), kSwingSpeed) << "the swing starts at speed";

    o.setRotation(platform::Quat::fromZ(c.angle));
    body.setAngularVelocity(c.turning);
    // Called directly and once, so that the result is this one decision, with no drag or
    // integration mixed in.
    m.moveCircular();
    EXPECT_NEAR(body.angularVelocity(), c.after, 1e-3f);
}

// A push needs three things: the angle on the side the body is turning towards, inside the band,
// and less than full speed. So 20 degrees at 45 becomes 90, and -20 at -45 becomes -90. Exactly 0
// degrees belongs to neither side, a body at rest has no direction to push in, and 120 is not
// slowed down to 90.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, Swing,
    ::testing::Values(SwingCase{"CounterClockwiseInsideSlowIsSped", 20, 45, 90},
                      SwingCase{"ClockwiseOnTheCounterClockwiseSideIsLeft", 20, -45, -45},
                      SwingCase{"ClockwiseInsideSlowIsSped", -20, -45, -90},
                      SwingCase{"CounterClockwiseOnTheClockwiseSideIsLeft", -20, 45, 45},
                      SwingCase{"BeyondTheRightBand", 40, 45, 45},
                      SwingCase{"BeyondTheLeftBand", -40, -45, -45},
                      SwingCase{"AtTheBottomExactly", 0, 45, 45},
                      SwingCase{"AtRest", 20, 0, 0},
                      SwingCase{"AtSpeedAlready", 20, 90, 90},
                      SwingCase{"FasterThanSpeed", 20, 120, 120}),
    [](const auto& info) { return std::string(info.param.label); });

// A quaternion and its negative describe the same rotation. For 20 degrees z is 0.174 and w 0.985;
// negated, z is -0.174. Judged by z alone the body would seem to be on the other side and would
// stay at 45, so the sign of w has to count too.
TEST(Swing, TheSameTurnWrittenWithANegativeScalarPartIsTheSameSideOfTheBand) {
    BoardWorld w;
    platform::SceneObject& o = w.scene().createObject("Circular");
    auto& body = o.addComponent<platform::RigidBody2D>();
    body.gravityScale = 0;
    auto& m = o.addComponent<board::PendulumMovement>();
    m.speed = kSwingSpeed;
    m.x_limit_left = -kBand;
    m.x_limit_right = kBand;
    w.scene().runCreationSteps();
    platform::Quat q = platform::Quat::fromZ(20);
    o.setRotation({-q.x, -q.y, -q.z, -q.w});  // +20° as well
    body.setAngularVelocity(45);
    m.moveCircular();
    EXPECT_NEAR(body.angularVelocity(), 90, 1e-3f);
}

TEST(Swing, APendulumOnItsJointKeepsSwingingThroughTheBottom) {
    // Hinged to the world above it and started at speed; with the band around the bottom it
    // keeps swinging instead of dying away under its drag.
    BoardWorld w;
    platform::SceneObject& o = w.scene().createObject("CircularArm");
    o.setPosition({0, 0});
    auto& body = o.addComponent<platform::RigidBody2D>();
    // Strong enough that a swing started once would have died away long before the ten seconds are
    // over. Whatever motion is measured after that must come from the component.
    body.angularDrag = 2;
    auto& box = o.addComponent<platform::BoxCollider2D>();
    box.size = {0.2f, 3};
    box.isTrigger = true;
    auto& joint = o.addComponent<platform::HingeJoint2D>();
    // The top end of the 3 unit long arm, so the hinge sits at (0, 1.5) and the arm's centre
    // circles it at a distance of 1.5. The anchor is set before apply() puts the joint into
    // effect.
    joint.anchor = {0, 1.5f};
    joint.apply();
    auto& m = o.addComponent<board::PendulumMovement>();
    m.speed = 120;
    m.x_limit_left = -0.2f;
    m.x_limit_right = 0.2f;
    w.frames(600);  // ten seconds
    float fastest = 0, widest = 0;
    for (int f = 0; f < 120; ++f) {  // the last two seconds: at least one whole swing
        w.frames(1);
        platform::Quat r = o.rotation();
        // Compared as the quaternion's z, the same measure as the band: 0.2 is about 23 degrees to
        // either side. The absolute value lets a swing to the left or right count alike.
        widest = std::max(widest, std::fabs(r.z));
        fastest = std::max(fastest, std::fabs(body.angularVelocity()));
    }
    // The peak is sampled once per frame while gravity and drag act on the arm, so it is allowed
    // to fall a little short of 120.
    EXPECT_GE(fastest, 115.0f) << "driven back up to speed near the bottom";
    EXPECT_GT(widest, 0.2f) << "and swinging out beyond its band";
    // The distance from the hinge must stay 1.5; a joint pulled apart by the repeated pushes would
    // show here.
    EXPECT_NEAR((o.position().xy() - Vec2{0, 1.5f}).length(), 1.5f, 0.05f) << "still on its joint";
}

}  // namespace
}  // namespace board_tests
