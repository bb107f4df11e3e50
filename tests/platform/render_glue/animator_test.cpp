// Animation clips: state choice by parameters, normalized time counting runs, tweens applied on
// top of the authored transform without drifting, frame sequences, colour and visibility as the
// drawing sees them, and bad descriptions. Also the picture rectangle game code reads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/AnimationClips.h"
#include "platform/render/Animator.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePicture.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "support/GameWorld.h"

using namespace platform;

namespace {

// One object "Thing" with a square sprite and an animator holding `clips`.
struct Animated {
    testing_support::GameWorld world{"render_glue"};
    SceneObject* thing = nullptr;
    Animator* animator = nullptr;

    // Keys in extra replace whole top-level keys of the object, because update does not merge
    // nested values: passing "components" would drop both the sprite and the animator.
    explicit Animated(const Json& clips, Json extra = Json::object()) {
        Json thingJson = {{"name", "Thing"},
                          {"position", {1, 2}},
                          {"scale", {2, 3}},
                          {"components",
                           {{{"type", "Sprite"}, {"picture", {{"shape", "roundrect"}, {"size", {100, 100}}, {"fill", "#ff0000"}}}},
                            {{"type", "Animator"}, {"clips", clips}}}}};
        thingJson.update(extra);
        Json doc = {{"objects",
                     {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}, {"background", "#000000"}}}}},
                      thingJson}}};
        std::string error;
        EXPECT_TRUE(world.rt->loadSceneDocument(doc, "Anim", -1, error)) << error;
        thing = world.scene().findByName("Thing");
        animator = thing->getComponent<Animator>();
    }
    // Time is driven in frames of 1/60 s. Rounding matters because a product such as 0.35 * 60 may
    // land just below 21, and a plain cast would then lose a frame.
    void seconds(double s) { world.frames(int(std::lround(s * 60))); }
};

// Idle has no condition and is listed first, yet it plays only while no conditional state holds.
// Fly stands before Cheer, so it wins when both conditions hold; the first test below depends on
// this order.
const Json kBirdClips = Json::parse(R"({"states": [
  {"name": "Idle", "length": 2, "loop": true},
  {"name": "Fly", "length": 0.5, "loop": true, "when": {"bool": "isFly"}},
  {"name": "Cheer", "length": 1, "loop": false, "when": {"float": "candyCount", "above": 0.5}}]})");

TEST(AnimatorStates, ParametersChooseTheStateAndNormalizedTimeCountsRuns) {
    Animated a(kBirdClips);
    a.seconds(3);
    EXPECT_EQ(a.animator->stateName(), "Idle");
    EXPECT_NEAR(a.animator->normalizedTime(), 1.5f, 1e-3) << "3 s of a 2 s state: halfway through the second run";

    a.animator->setBool("isFly", true);
    a.world.frames(1);
    EXPECT_EQ(a.animator->stateName(), "Fly");
    EXPECT_FLOAT_EQ(a.animator->stateLength, 0.5f);
    // The frame that switches the state also counts towards the new one, so one frame gives 1/60 s
    // over 0.5 s, about 0.033, rather than 0.
    EXPECT_NEAR(a.animator->normalizedTime(), (1 / 60.0) / 0.5, 1e-4) << "a new state starts from its beginning";
    a.seconds(1);
    // 1 + 60 frames have run since the switch: 61/60 s over 0.5 s is about 2.033, so two full runs
    // are counted and not wrapped away.
    EXPECT_NEAR(a.animator->normalizedTime(), 61 / 60.0 / 0.5, 1e-3);

    // The first state whose condition holds plays; a float must lie strictly beyond its bound.
    a.animator->setFloat("candyCount", 1);
    a.world.frames(1);
    EXPECT_EQ(a.animator->stateName(), "Fly");
    // Cheer's condition already held, but Fly hid it; clearing the bool is enough to let it
    // through.
    a.animator->setBool("isFly", false);
    a.world.frames(1);
    EXPECT_EQ(a.animator->stateName(), "Cheer");
    a.seconds(2.5);
    // One frame plus 150 make 151/60, about 2.517, in a state one second long. The tolerance of
    // 0.02 covers that extra frame.
    EXPECT_NEAR(a.animator->normalizedTime(), 2.5f, 0.02f) << "a clip that does not loop still counts on";
    // Exactly on the bound is not above it, so Cheer's condition fails and the unconditional Idle
    // returns.
    a.animator->setFloat("candyCount", 0.5f);
    a.world.frames(1);
    EXPECT_EQ(a.animator->stateName(), "Idle");
}

TEST(AnimatorStates, WithoutClipsOneStateOfTheGivenLengthPlays) {
    Animated a(nullptr);
    // With clips the animator writes this field from the chosen state, as the 0.5 of Fly showed;
    // without them the value set here stays and divides the time: 3 s / 2 s = 1.5.
    a.animator->stateLength = 2;
    a.seconds(3);
    EXPECT_NEAR(a.animator->normalizedTime(), 1.5f, 1e-3);
    EXPECT_EQ(a.thing->localScale().xy(), Vec2(2, 3)) << "nothing is applied";
}

TEST(AnimatorStates, ChoosingFollowsTheWrittenRule) {
    AnimationClips clips;
    std::string error;
    ASSERT_TRUE(AnimationClips::fromJson(Json::parse(R"({"states": [
      {"name": "A", "when": [{"bool": "b", "is": false}, {"float": "f", "below": 2}]},
      {"name": "Default"},
      {"name": "B", "when": {"float": "f", "above": 1, "below": 3}}]})"), clips, error)) << error;
    struct Case {
        bool b;
        float f;
        const char* state;
    };
    // At 1.5 with b false both A and B hold, and A wins by its place in the list. At 2, A's "below
    // 2" fails and B takes over; at 3, B's "below 3" fails too. Default is listed before B but
    // loses to it whenever B holds.
    for (Case c : {Case{false, 0, "A"}, Case{false, 1.5f, "A"}, Case{true, 1.5f, "B"}, Case{true, 3, "Default"},
                   Case{false, 2, "B"}, Case{true, 0, "Default"}}) {
        int s = clips.chooseState({{"b", c.b}}, {{"f", c.f}});
        EXPECT_EQ(clips.states[size_t(s)].name, c.state) << c.b << " " << c.f;
    }
}

TEST(AnimatorTweens, TweensGoOnTopOfTheAuthoredTransformWithoutDrifting) {
    Animated a(Json::parse(R"({"states": [{"name": "Pulse", "length": 1, "tweens": [
      {"property": "scale", "keys": [[0, 1], [0.5, [2, 1.5]], [1, 1]]},
      {"property": "rotation", "from": 0, "to": 90},
      {"property": "offset", "from": [0, 0], "to": [0, 1]}]}]})"));
    // Halfway, the scale key [2, 1.5] multiplies the authored (2, 3) into (4, 4.5). The offset of
    // 0.5 is added to the authored y of 2 without being scaled, which gives 2.5.
    a.seconds(0.5);
    EXPECT_NEAR(a.thing->localScale().x, 4, 1e-4) << "authored 2, doubled at the key";
    EXPECT_NEAR(a.thing->localScale().y, 4.5f, 1e-4);
    EXPECT_NEAR(a.thing->rotationZ(), 45, 1e-3);
    EXPECT_NEAR(a.thing->localPosition().y, 2.5f, 1e-4);

    a.seconds(99.5);  // a hundred runs later, back at the start of a run
    EXPECT_NEAR(a.thing->localScale().x, 2, 1e-4);
    EXPECT_NEAR(a.thing->localPosition().x, 1, 1e-6);
    // The offset jumps from 1 back to 0 where a run wraps, so this also checks that frame 6000
    // belongs to the start of a run. The scale could not tell, being the same at both ends.
    EXPECT_NEAR(a.thing->localPosition().y, 2, 1e-3);

    // A move made by someone else (physics, game code) becomes the new authored position.
    a.thing->setLocalPosition(a.thing->localPosition() + Vec3(5, 0, 0));
    // A whole run brings the offset back to 0, so what is left in x is the authored 1 plus the
    // move of 5.
    a.seconds(1);
    EXPECT_NEAR(a.thing->localPosition().x, 6, 1e-5);
    EXPECT_NEAR(a.thing->localPosition().y, 2, 1e-3);

    // Deactivated, the object gets its authored transform back.
    a.thing->setActive(false);
    EXPECT_NEAR(a.thing->localScale().x, 2, 1e-5);
    EXPECT_NEAR(a.thing->localPosition().y, 2, 1e-5);
    EXPECT_NEAR(a.thing->localRotation().w, 1, 1e-5);
}

TEST(AnimatorTweens, ASampledStateHoldsEachPoseUntilItsNextSample) {
    // Four poses a second of a one-second turn: 0, 22.5, 45, 67.5 degrees, each for 15 frames.
    Animated a(Json::parse(R"({"states": [{"name": "Sway", "length": 1, "samplesPerSecond": 4, "tweens": [
      {"property": "rotation", "from": 0, "to": 90}]}]})"));
    std::vector<float> angles;
    for (int frame = 0; frame < 59; ++frame) {  // (frame 60 starts the next run)
        a.world.frames(1);
        // An angle is kept only when it differs from the last one kept, so the list holds distinct
        // poses in order. Frame 60 would add a fifth entry by returning to 0.
        if (angles.empty() || std::fabs(angles.back() - a.thing->rotationZ()) > 1e-3f) angles.push_back(a.thing->rotationZ());
    }
    ASSERT_EQ(angles.size(), 4u) << "the pose changes four times in a second, not sixty";
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], 22.5f * float(i), 1e-3);
}

TEST(AnimatorTweens, FrameSequencesSwitchTheSpritesPictureAndGiveItBack) {
    Animated a(Json::parse(R"({"states": [{"name": "Blink", "length": 1, "frames": [
      {"shape": "circle", "radius": 10}, {"shape": "circle", "radius": 20}, {"shape": "circle", "radius": 30}]}]})"));
    Sprite* sprite = a.thing->getComponent<Sprite>();
    const Json authored = {{"shape", "roundrect"}, {"size", {100, 100}}, {"fill", "#ff0000"}};
    // Three pictures share the second equally. Frame 1 is in the first third; 31/60 * 3 is 1.55,
    // the second picture; 52/60 * 3 is 2.6, the third.
    a.world.frames(1);
    EXPECT_EQ(sprite->picture->value("radius", 0), 10);
    a.seconds(0.5);
    EXPECT_EQ(sprite->picture->value("radius", 0), 20);
    EXPECT_EQ(spritePixelRect(*sprite), (Rect{0, 0, 40, 40}));
    a.seconds(0.35);
    EXPECT_EQ(sprite->picture->value("radius", 0), 30);
    a.thing->setActive(false);
    // No frame runs between the deactivation and this check, so the authored picture has to be
    // restored within setActive itself.
    EXPECT_EQ(sprite->picture, authored);
}

TEST(AnimatorTweens, ColourAndVisibilityReachTheDrawing) {
    Animated a(Json::parse(R"({"states": [{"name": "Fade", "length": 1, "loop": false, "tweens": [
      {"property": "colour", "from": "#ffffffff", "to": "#0000ff80"},
      {"property": "visible", "keys": [[0, true], [0.75, false]]}]}]})"));
    std::string error;
    auto r = SceneRenderer::headless(*a.world.rt, {720, 1280}, error);
    ASSERT_TRUE(r) << error;
    // The camera looks at the origin and one unit covers 128 pixels, so x is 360 + 1 * 128. Pixel
    // rows count downwards, so y is 640 - 2 * 128.
    const Vec2 centre{360 + 128, 640 - 256};  // world (1, 2)
    a.world.frames(1);
    r->drawNow();
    // The fill is pure red and the tint has barely left white after one frame, so red has to stay
    // close to 255.
    EXPECT_GT(r->renderer().readPixel(int(centre.x), int(centre.y)).r, 240);
    a.seconds(0.5);
    r->drawNow();
    ASSERT_EQ(r->lastFrame().list.sprites().size(), 1u);
    Colour tint = r->lastFrame().list.sprites()[0].tint;
    // 31 frames into the fade: a 31/60 share of the way from white to half-transparent blue.
    EXPECT_NEAR(tint.r, 255 * (1 - 31 / 60.0), 1.5);
    // Blue is 255 at both ends of the fade, so it must not move while red and alpha fall.
    EXPECT_NEAR(tint.b, 255, 1);
    EXPECT_NEAR(tint.a, 255 - 127 * 31 / 60.0, 1.5);
    // Now 61 frames in, past the end of the clip. As it does not loop it stays on its last pose; a
    // looping one would be at the start again and visible.
    a.seconds(0.5);
    r->drawNow();
    EXPECT_TRUE(r->lastFrame().list.sprites().empty()) << "hidden from 3/4 of the run on";
}

TEST(AnimatorErrors, ABadDescriptionIsReportedOnceAndPlaysNothing) {
    Animated a(Json::parse(R"({"states": [{"name": "Idle", "tweens": [{"property": "wobble", "from": 0, "to": 1}]}]})"));
    a.seconds(1);
    int reports = 0;
    // The animator has run for 60 frames, so a report made on each of them would show up as a
    // count far above one.
    for (const std::string& l : a.world.rt->log().lines())
        if (l.find("Animator on \"Thing\": clips/states/0/tweens/0/property: expected") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(a.animator->stateName(), "");
    EXPECT_EQ(a.thing->localScale().xy(), Vec2(2, 3));

    struct Bad {
        const char* json;
        const char* place;
    };
    // Each place is the path to the offending value, down to the index: in keys/1/0 the second
    // key's time, 0.2, comes before the first key's 0.5. The last case is an unknown top-level
    // key, which is refused rather than ignored.
    for (Bad b : {Bad{R"({"states": [{"length": 0}]})", "clips/states/0/length"},
                  Bad{R"({"states": [{"when": {"bool": "x", "above": 1}}]})", "clips/states/0/when"},
                  Bad{R"({"states": [{"tweens": [{"property": "scale", "keys": [[0.5, 1], [0.2, 2]]}]}]})",
                      "clips/states/0/tweens/0/keys/1/0"},
                  Bad{R"({"states": [{"tweens": [{"property": "colour", "from": "red", "to": "#fff"}]}]})",
                      "clips/states/0/tweens/0/from"},
                  Bad{R"({"states": [{"frames": []}]})", "clips/states/0/frames"},
                  Bad{R"({"states": [{"samplesPerSecond": -2}]})", "clips/states/0/samplesPerSecond"},
                  Bad{R"({"stats": []})", "clips/stats"}}) {
        AnimationClips clips;
        std::string error;
        EXPECT_FALSE(AnimationClips::fromJson(Json::parse(b.json), clips, error)) << b.json;
        // rfind with position 0 tests for a prefix: the message must start with the path, while
        // the wording after it is free.
        EXPECT_EQ(error.rfind(b.place, 0), 0u) << error;
        EXPECT_TRUE(clips.empty());
    }
}

TEST(SpritePixelRect, ShapesGiveTheirExtentAndImagesTheirFileSize) {
    testing_support::GameWorld world("render_glue");
    Sprite& sprite = world.scene().createObject("S").addComponent<Sprite>();
    struct Case {
        Json picture;
        Rect rect;
    };
    // A circle of radius 12.25 is 24.5 wide and is rounded up to 25. A picture with its own "rect"
    // keeps that rectangle's origin within the image. A missing file, an unknown shape and no
    // picture at all give an empty rectangle instead of failing.
    const Case cases[] = {
        {{{"shape", "roundrect"}, {"size", {1080, 1920}}}, {0, 0, 1080, 1920}},
        {{{"shape", "circle"}, {"radius", 12.25}}, {0, 0, 25, 25}},
        {{{"image", "probe.png"}}, {0, 0, 2, 1}},
        {{{"image", "probe.png"}, {"rect", {1, 0, 1, 1}}}, {1, 0, 1, 1}},
        {{{"image", "missing.png"}}, {}},
        {{{"shape", "star"}}, {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        // The same sprite is reused for every case, so the result must follow its present picture
        // and not one measured earlier.
        sprite.picture = c.picture;
        EXPECT_EQ(spritePixelRect(sprite), c.rect) << c.picture.dump();
    }
}

}  // namespace
