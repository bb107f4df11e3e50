// Theme scenes on screens of other shapes than the reference canvas: in a landscape window the
// sky and the ground reach both edges; on every shape the top bar sits along the screen's top
// edge, the theme opening along its bottom edge, and the whole board between, clear of the bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "levels/ThemeScene.h"
#include "app_levels/ScreenStates.h"
#include "platform/input/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Layout.h"
#include "support/GameWorld.h"

namespace {

TEST(Landscape, TheSceneryReachesBothEdgesOfAWideScreen) {
    testing_support::GameWorld w("../../assets");
    const platform::PixelSize size{1600, 900};
    w.rt->setScreenSize({float(size.width), float(size.height)});
    w.script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2");
    std::string error;
    auto renderer = platform::SceneRenderer::headless(*w.rt, size, error);
    ASSERT_TRUE(renderer) << error;
    renderer->drawNow();
    auto at = [&](int x, int y) { return renderer->renderer().readPixel(x, y); };
    auto same = [](platform::Colour a, platform::Colour b) {
        return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
    };
    // Out to both edges the top of the sky and the ground along the bottom show their own colours
    // (not the clear colour, the sky's lightest).
    std::ifstream in(w.rt->assetsDir() + "/levels/Theme01.json");
    const nlohmann::json palette = nlohmann::json::parse(in)["palette"];
    auto colour = [](const std::string& hex) {
        return platform::Colour{uint8_t(std::stoi(hex.substr(1, 2), nullptr, 16)), uint8_t(std::stoi(hex.substr(3, 2), nullptr, 16)),
                                uint8_t(std::stoi(hex.substr(5, 2), nullptr, 16)), 255};
    };
    const platform::Colour sky = colour(palette["skyTop"]), ground = colour(palette["ground"]);
    for (int x : {2, 300, 1300, 1597}) {
        EXPECT_TRUE(same(at(x, 40), sky)) << "sky at " << x;
        EXPECT_TRUE(same(at(x, 890), ground)) << "ground at " << x;
    }
}

// The top bar along the screen's top edge, the theme opening along its bottom edge, and the whole
// board between: every piece a level may hold is on screen and below the top bar's controls.
void expectTheBoardBelowTheTopBar(testing_support::GameWorld& w, platform::Vec2 screen, const std::string& at) {
    const float k = platform::canvasScale(screen);
    platform::ScreenBox menu, retry, opening;
    ASSERT_TRUE(platform::screenBoxOf(*w.runner->find("MenuButton"), screen, menu));
    ASSERT_TRUE(platform::screenBoxOf(*w.runner->find("RestartButton"), screen, retry));
    ASSERT_TRUE(platform::screenBoxOf(*w.runner->find("ThemeOpening"), screen, opening));
    const float barTop = (levels::kTopBarMiddle - levels::kTopBarHeight / 2) * k;
    EXPECT_NEAR(menu.y, barTop, 1) << at;
    EXPECT_NEAR(retry.y, barTop, 1) << at;
    EXPECT_GE(menu.x, 0) << at;
    EXPECT_LE(retry.x + retry.w, screen.x) << at;
    EXPECT_NEAR(opening.y + opening.h, screen.y - 10 * k, 1) << at;

    const platform::Camera* camera = platform::Camera::main();
    ASSERT_TRUE(camera != nullptr);
    EXPECT_NEAR(camera->aspect(), screen.x / screen.y, 1e-4) << at << ": the world is drawn unstretched";
    // Screen points have y up from the bottom edge.
    const platform::Vec3 low = camera->worldToScreenPoint({levels::kBoardView[0], levels::kBoardView[1], 0});
    const platform::Vec3 high = camera->worldToScreenPoint({levels::kBoardView[2], levels::kBoardView[3], 0});
    EXPECT_GE(low.x, -0.5f) << at;
    EXPECT_LE(high.x, screen.x + 0.5f) << at;
    EXPECT_GE(low.y, -0.5f) << at;
    EXPECT_LE(screen.y - high.y, screen.y) << at;
    EXPECT_GE(screen.y - high.y, std::max(menu.y + menu.h, retry.y + retry.h)) << at << ": the board's top lies under the top bar";
    // As large as the screen allows: the board fills the screen's width or the height below the bar.
    const float shownWide = (high.x - low.x) / screen.x, shownHigh = (high.y - low.y) / (screen.y - levels::kTopBarReserve * k);
    EXPECT_NEAR(std::max(shownWide, shownHigh), 1, 0.01) << at;
}

TEST(ScreenShapes, EveryShapeShowsTheWholeBoardBelowTheTopBar) {
    for (const screen_states::Shape& shape : screen_states::shapes()) {
        testing_support::GameWorld w("../../assets");
        w.rt->setScreenSize(shape.pixels);
        w.script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2");
        expectTheBoardBelowTheTopBar(w, shape.pixels, shape.name);
    }
}

TEST(ScreenShapes, AScreenThatChangesShapeInPlayRefitsTheBoard) {
    // A window resized, a phone turned: from upright to turned and back, mid-level.
    testing_support::GameWorld w("../../assets");
    w.rt->setScreenSize({1170, 2532});
    w.script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme15\nframes 2");
    for (platform::Vec2 screen : {platform::Vec2{2532, 1170}, platform::Vec2{1280, 720}, platform::Vec2{1170, 2532}}) {
        w.rt->setScreenSize(screen);
        w.frames(1);
        expectTheBoardBelowTheTopBar(w, screen, std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)) + " after a change");
    }
}

}  // namespace
