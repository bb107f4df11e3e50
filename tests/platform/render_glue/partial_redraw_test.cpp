// Drawing only what changed: a frame after which nothing changed draws nothing, a change to one
// sprite redraws only its rectangle, and frames drawn in parts are the same, pixel for pixel, as
// the same frames drawn whole, on the fixture and on the real game's menu, a level waiting, a
// stick dragged, a real flight and the end panel.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/GameManager.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/GameWorld.h"

using namespace platform;

namespace {

struct Drawn {
    testing_support::GameWorld world;
    std::unique_ptr<SceneRenderer> renderer;

    Drawn(const std::string& assets, const std::string& scene, PixelSize size = {720, 1280}) : world(assets) {
        world.load(scene);
        world.frames(1);
        std::string error;
        renderer = SceneRenderer::headless(*world.rt, size, error);
        EXPECT_TRUE(renderer) << error;
    }
    SceneObject& object(const std::string& name) { return *world.scene().findByName(name); }
    const RenderStats& stats() { return renderer->renderer().stats(); }
    const std::vector<Rect>& regions() { return renderer->renderer().lastRegions(); }
};

TEST(PartialRedraw, AFrameAfterWhichNothingChangedDrawsNothing) {
    Drawn d("render_glue", "Probe");
    ASSERT_TRUE(d.renderer->drawIfChanged());
    EXPECT_EQ(d.stats().regions, 1) << "the first frame is drawn whole";
    auto* title = d.object("Title").getComponent<Text>();
    for (int i = 0; i < 5; ++i) {
        title->text = std::string("Hel") + "lo";  // written every frame with what it holds
        d.world.frames(1);
        EXPECT_FALSE(d.renderer->drawIfChanged()) << "frame " << i;
    }
    EXPECT_EQ(d.renderer->framesDrawn(), 1);
    EXPECT_EQ(d.renderer->framesUnchanged(), 5);
    EXPECT_EQ(d.stats().framesDrawn, 1) << "the renderer was not even asked";

    // Something marked as changed that leaves every item as it was: built, compared, not drawn.
    SceneObject& red = d.object("Red");
    red.setActive(false);
    red.setActive(true);
    EXPECT_FALSE(d.renderer->drawIfChanged());
    EXPECT_TRUE(d.stats().unchanged);
    EXPECT_EQ(d.stats().sprites + d.stats().uiItems, 0);

    // A press shows, and its look running out shows again, with nothing marked in between.
    ui().press(d.object("Normal"));
    EXPECT_TRUE(d.renderer->drawIfChanged());
    d.world.frames(3);
    EXPECT_FALSE(d.renderer->drawIfChanged()) << "still pressed";
    d.world.frames(10);
    EXPECT_TRUE(d.renderer->drawIfChanged()) << "the pressed look ran out";
    d.world.frames(1);
    EXPECT_FALSE(d.renderer->drawIfChanged());
}

TEST(PartialRedraw, AChangeToOneSpriteRedrawsOnlyItsRectangle) {
    // Red is 100 picture pixels at world (-2, 3): 128 screen pixels around pixel (104, 256).
    Drawn d("render_glue", "Probe");
    d.renderer->drawIfChanged();
    d.object("Red").getComponent<Sprite>()->colour = "#80ff80";
    ASSERT_TRUE(d.renderer->drawIfChanged());
    ASSERT_EQ(d.regions().size(), 1u);
    const Rect r = d.regions()[0];
    EXPECT_NEAR(r.x, 40, 2);
    EXPECT_NEAR(r.y, 192, 2);
    EXPECT_NEAR(r.width, 128, 3);
    EXPECT_NEAR(r.height, 128, 3);
    EXPECT_EQ(d.stats().sprites, 1);
    EXPECT_EQ(d.stats().uiItems, 0);

    // Moved: where it was and where it is, one rectangle when they overlap.
    d.object("Red").setPosition({-1.5f, 3, 0});
    ASSERT_TRUE(d.renderer->drawIfChanged());
    ASSERT_EQ(d.regions().size(), 1u);
    EXPECT_NEAR(d.regions()[0].x, 40, 2);
    EXPECT_NEAR(d.regions()[0].width, 128 + 64, 3);

    // Two changes far apart: two rectangles.
    d.object("Red").getComponent<Sprite>()->colour = "#ffffff";
    d.object("Tinted").getComponent<Sprite>()->colour = "#00ffff";
    ASSERT_TRUE(d.renderer->drawIfChanged());
    EXPECT_EQ(d.regions().size(), 2u);
}

// Draws the same frames with and without partial redraw and compares every pixel.
struct Twins {
    testing_support::GameWorld world;
    std::unique_ptr<SceneRenderer> parts, whole;
    int framesInParts = 0;

    explicit Twins(const std::string& assets, PixelSize size = {360, 640}) : world(assets) {
        std::string error;
        parts = SceneRenderer::headless(*world.rt, size, error, RasterPath::Software, true);
        whole = SceneRenderer::headless(*world.rt, size, error, RasterPath::Software, false);
    }
    // Both draw the scene as it is now; returns the first pixel that differs, if any.
    std::string compare(const std::string& when) {
        parts->drawIfChanged();
        whole->drawIfChanged();
        const Renderer& p = parts->renderer();
        if (p.stats().regions > 0 && !(p.lastRegions()[0] == Rect{0, 0, p.outputSize().width, p.outputSize().height}))
            ++framesInParts;
        const PixelSize s = p.outputSize();
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                Colour a = parts->renderer().readPixel(x, y), b = whole->renderer().readPixel(x, y);
                if (!(a == b)) {
                    std::ostringstream m;
                    m << when << ": pixel (" << x << ", " << y << ") differs";
                    return m.str();
                }
            }
        return {};
    }
    // Runs the script, then `frames` frames, each drawn by both; every `every`th frame and the
    // last are compared (the others are still drawn, so the parts build on each other).
    void steps(const std::string& script, int frames, const std::string& what, int every = 1) {
        world.script(script);
        for (int i = 0; i < frames; ++i) {
            world.frames(1);
            if (i % every != every - 1 && i != frames - 1) {
                parts->drawIfChanged();
                whole->drawIfChanged();
                continue;
            }
            std::string diff = compare(what + ", frame " + std::to_string(i));
            ASSERT_EQ(diff, "");
        }
    }
};

const std::string kGame = "../../assets";
#ifdef PERCH_SANITIZED
constexpr int kLongFlightSample = 25;  // a frame compared in so many (every one is drawn)
#else
constexpr int kLongFlightSample = 4;
#endif

TEST(PartialRedraw, TheRealMenuLooksTheSameDrawnInPartsOrWhole) {
    Twins t(kGame);
    t.world.script("prefs int LevelStarsTheme011 3\nprefs int LevelStarsTheme012 1\nprefs int OwnedCoins 120\nscene MainMenu");
    t.steps("", 2, "title");
    t.steps("press LevelsBtn", 12, "level map");
    t.steps("press Next", 12, "second page");
    t.steps("press BackButton\npress ShopBtn", 12, "shop");
    t.steps("press ItemsTab", 12, "hats");
    t.steps("press BackButton\npress OptionsBtn", 12, "options");
    t.steps("press MusicBtn", 12, "music off");
    EXPECT_GT(t.framesInParts, 5) << "presses show in parts";
}

TEST(PartialRedraw, ARealFlightLooksTheSameDrawnInPartsOrWhole) {
    std::ifstream in(std::string(PERCH_FIXTURES_DIR) + "/" + kGame + "/levels/Theme01.json");
    nlohmann::json theme = nlohmann::json::parse(in);
    const auto& first = theme["levels"][0];
    Twins t(kGame);
    std::ostringstream start;
    start << "prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2\n"
          << "place 1/Stick1 " << first["solution"][0][0] << " " << first["solution"][0][1] << "\n";
    t.steps(start.str(), 30, "before the tap");
    std::ostringstream tap;
    tap << "tap " << first["bird"][0] << " " << first["bird"][1];
    t.steps(tap.str(), 240, "flight");
    EXPECT_GT(t.framesInParts, 100) << "a flight is drawn in parts";
}

TEST(PartialRedraw, AWaitingLevelADragAndTheEndPanelLookTheSameDrawnInPartsOrWhole) {
    std::ifstream in(std::string(PERCH_FIXTURES_DIR) + "/" + kGame + "/levels/Theme01.json");
    const nlohmann::json first = nlohmann::json::parse(in)["levels"][0];
    Twins t(kGame);
    t.steps("prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2", 40,
            "waiting");
    // The stick held and carried across the board one frame at a time, then let go on its place.
    const float fromX = first["sticks"][0]["at"][0], fromY = first["sticks"][0]["at"][1];
    const float toX = first["solution"][0][0], toY = first["solution"][0][1];
    t.steps("pointer down 1/Stick1", 1, "drag: held");
    for (int i = 1; i <= 12; ++i) {
        std::ostringstream move;
        move << "pointer move " << fromX + (toX - fromX) * i / 12 << " " << fromY + (toY - fromY) * i / 12;
        t.steps(move.str(), 1, "drag: moved " + std::to_string(i));
    }
    t.steps("pointer up", 20, "drag: let go");
    std::ostringstream tap;
    tap << "tap " << first["bird"][0] << " " << first["bird"][1];
    t.steps(tap.str(), 600, "flight to the end panel", kLongFlightSample);
    ASSERT_NE(t.world.scene().findComponent<level::GameManager>(), nullptr);
    EXPECT_TRUE(t.world.scene().findComponent<level::GameManager>()->isLevelFinished) << "the level was won";
    EXPECT_GT(t.framesInParts, 60) << "compared frames drawn in parts";
}

}  // namespace
