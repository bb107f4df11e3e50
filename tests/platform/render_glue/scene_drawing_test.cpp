// A tiny scene (tests/fixtures/render_glue/scenes/Probe.json) drawn off screen on both drawing
// paths and checked at probe pixels: sprite colours, draw order, mirroring, rotation, tint, the
// interface above the world, text in its box, button looks; and the picture cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/GameWorld.h"

using namespace platform;

namespace {

// What a probe reads where no item was drawn; the tests that hide or reject a sprite compare
// against it.
constexpr Colour kBackground{0x20, 0x40, 0x60, 255};

// Compares channel by channel with the limit included, so 0x20 (32) matches 20 to 44 at the
// default tolerance. Alpha is not compared.
bool near(Colour a, Colour b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The renderer is built on the world's runtime, so world is declared first: members are destroyed
// in reverse order and the renderer goes before the world.
struct ProbeScene {
    testing_support::GameWorld world{"render_glue"};
    std::unique_ptr<SceneRenderer> renderer;

    // The scene is loaded and stepped one frame before the renderer is made. A failure is recorded
    // with EXPECT_TRUE because gtest's ASSERT macros return, which a constructor does not allow.
    explicit ProbeScene(RasterPath path = RasterPath::Software) {
        world.load("Probe");
        world.frames(1);
        std::string error;
        renderer = SceneRenderer::headless(*world.rt, {720, 1280}, error, path);
        EXPECT_TRUE(renderer) << error;
    }
    // Reads the last drawn frame, so a test must draw again after a change before it probes.
    Colour at(int x, int y) { return renderer->renderer().readPixel(x, y); }
    // The name must belong to an object in the loaded scene, as the result is dereferenced at
    // once.
    SceneObject& object(const std::string& name) { return *world.scene().findByName(name); }
    // Counts matching pixels with x1 and y1 left out: 60 to 660 by 30 to 130 reads 600 x 100
    // pixels. The tolerance of 40 also accepts slightly blended pixels.
    int countNear(Colour c, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(at(x, y), c, 40);
        return n;
    }
    bool logSays(const std::string& part) {
        for (const std::string& l : world.rt->log().lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

class DrawnScene : public ::testing::TestWithParam<RasterPath> {};

TEST_P(DrawnScene, ProbesShowEachItemWhereItBelongs) {
    ProbeScene s(GetParam());
    s.renderer->drawNow();
    struct Probe {
        const char* what;
        int x, y;
        Colour expected;
    };
    const Colour white{0xf0, 0xf0, 0xf0, 255};
    // Pixels count from the top left, with the world's origin at (360, 640) and 128 pixels to a
    // unit: world (-2, 3) is 360 - 256 = 104 across and 640 - 384 = 256 down.
    const Probe probes[] = {
        {"red sprite at world (-2, 3)", 104, 256, {0xe0, 0x10, 0x10, 255}},
        {"under, where nothing covers it", 440, 256, {0x10, 0x10, 0xe0, 255}},
        {"over: a higher draw order wins although listed first", 520, 256, {0x10, 0xc0, 0x10, 255}},
        {"wedge: its filled top-left", 50, 590, white},
        {"wedge: its empty top-right", 158, 590, kBackground},
        {"mirrored wedge: top-left now empty", 498, 590, kBackground},
        {"mirrored wedge: top-right now filled", 606, 590, white},
        {"bar turned a quarter: upright", 104, 930, {0xff, 0x80, 0x00, 255}},
        {"bar turned a quarter: nothing beside it", 150, 930, kBackground},
        {"white circle tinted yellow", 552, 1024, {0xff, 0xff, 0x00, 255}},
        {"outlined panel: fill", 360, 790, {0xff, 0xff, 0xff, 255}},
        {"outlined panel: outline", 265, 790, {0, 0, 0, 255}},
        {"image: its box's top stays empty (a 2 x 1 picture in a square box)", 360, 470, kBackground},
        {"normal button", 140, 1130, {0x30, 0xc0, 0x30, 255}},
        {"the interface covers the world: the bar passes under the button", 104, 1100, {0x30, 0xc0, 0x30, 255}},
    };
    // EXPECT rather than ASSERT, so one run reports all the probes that miss.
    for (const Probe& p : probes)
        EXPECT_TRUE(near(s.at(p.x, p.y), p.expected)) << p.what << ": " << toHex(s.at(p.x, p.y)) << " at " << p.x << ", " << p.y;

    // The 2 x 1 image fills the box's width: red on the left, blue on the right (smoothed between).
    const Colour left = s.at(300, 540), right = s.at(420, 540);
    // Smoothing mixes the two halves, so the test asks which channel dominates instead of for an
    // exact colour.
    EXPECT_GT(left.r, 2 * left.b) << toHex(left);
    EXPECT_GT(right.b, 2 * right.r) << toHex(right);

    // The label is drawn inside its box (60 .. 660 x 30 .. 130) and nowhere near it outside.
    EXPECT_GT(s.countNear({255, 255, 255, 255}, 60, 30, 660, 130), 300);
    EXPECT_EQ(s.countNear({255, 255, 255, 255}, 60, 140, 660, 180), 0);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DrawnScene, ::testing::Values(RasterPath::Software, RasterPath::SdlRenderer));

TEST(ButtonLooks, DisabledAndPressedButtonsLookDifferentAndThePressedLookEnds) {
    ProbeScene s;
    // No frame runs between the press and the draw, so the pressed look has had no time to end.
    ui().press(s.object("BackButton"));
    s.renderer->drawNow();
    const Colour normal = s.at(140, 1130), disabled = s.at(360, 1130), pressed = s.at(580, 1130);
    EXPECT_FALSE(near(normal, disabled)) << toHex(disabled);
    EXPECT_LT(disabled.g, normal.g) << "greyed toward the background";
    EXPECT_LT(pressed.g, normal.g) << "darker while pressed: " << toHex(pressed);

    s.world.frames(30);  // half a second: the pressed look has passed
    s.renderer->drawNow();
    EXPECT_TRUE(near(s.at(580, 1130), normal)) << toHex(s.at(580, 1130));
}

// Covers two separate switches: enabled on the component and active on the object.
TEST(SpriteLooks, DisabledSpritesAndInactiveObjectsAreNotDrawn) {
    ProbeScene s;
    s.object("Red").getComponent<Sprite>()->enabled = false;
    s.object("Tinted").setActive(false);
    s.renderer->drawNow();
    EXPECT_TRUE(near(s.at(104, 256), kBackground));
    EXPECT_TRUE(near(s.at(552, 1024), kBackground));
}

TEST(PictureCache, PicturesAreReadOnceAndAgainOnlyWhenTheirDescriptionChanges) {
    ProbeScene s;
    s.renderer->drawNow();
    // The count runs on over the renderer's life, so later checks compare with this value instead
    // of zero.
    const uint64_t afterFirst = s.renderer->drawing().pictureParses();
    EXPECT_EQ(afterFirst, 8u) << "seven sprites and one image";
    s.world.frames(5);
    s.renderer->drawNow();
    s.renderer->drawNow();
    EXPECT_EQ(s.renderer->drawing().pictureParses(), afterFirst);

    auto& red = *s.object("Red").getComponent<Sprite>();
    // One changed description costs one parse, 8 to 9, so the other seven are not read again. The
    // green probe below shows that the new picture is also drawn.
    red.picture.edit()["fill"] = "#00ff00";
    s.renderer->drawNow();
    EXPECT_EQ(s.renderer->drawing().pictureParses(), afterFirst + 1);
    EXPECT_TRUE(near(s.at(104, 256), {0, 255, 0, 255})) << toHex(s.at(104, 256));
}

TEST(PictureCache, LabelsSetEveryFrameToTheTextTheyHoldAreNotRenderedAgain) {
    ProbeScene s;
    s.renderer->drawNow();
    auto* title = s.object("Title").getComponent<Text>();
    for (int i = 0; i < 3; ++i) {
        title->text = std::string("Hel") + "lo";  // a fresh string with the same text
        s.renderer->drawNow();
        // This figure covers the latest draw only: it is 0 here although the first draw had to
        // render the label.
        EXPECT_EQ(s.renderer->renderer().stats().textRenders, 0);
    }
    // The counterpart of the loop: without a real change giving 1, a counter stuck at 0 would
    // pass.
    title->text = "Bye";
    s.renderer->drawNow();
    EXPECT_EQ(s.renderer->renderer().stats().textRenders, 1);
}

TEST(BadDescriptions, ABadPictureOrColourIsReportedOnceWithTheObjectsPath) {
    ProbeScene s;
    auto& red = *s.object("Red").getComponent<Sprite>();
    red.picture = Json{{"shape", "hexagon"}};
    s.object("Tinted").getComponent<Sprite>()->colour = "yellow";
    for (int i = 0; i < 3; ++i) s.renderer->drawNow();
    EXPECT_TRUE(s.logSays("Sprite on \"Red\": picture: key \"shape\"")) << "names the object and the key";
    EXPECT_TRUE(s.logSays("Sprite colour on \"Tinted\": \"yellow\" is not a colour"));
    int reports = 0;
    // Adds 1 for a line naming the object. Three draws have met the bad picture by now, so a
    // report per draw would give 3.
    for (const std::string& l : s.world.rt->log().lines()) reports += l.find("\"Red\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(near(s.at(104, 256), kBackground)) << "a bad picture is left out";
    // The circle's own picture is white, so losing the tint leaves it visible, while the sprite
    // with the bad picture disappears.
    EXPECT_TRUE(near(s.at(552, 1024), {255, 255, 255, 255})) << "a bad tint draws white";
}

}  // namespace
