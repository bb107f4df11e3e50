// Theme scenes on screens of other shapes than the reference canvas: in a landscape window the
// sky and the ground reach both edges; on a tall phone or a wide window the top bar sits along
// the screen's top edge and the theme opening along its bottom edge, clear of the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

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

TEST(ScreenShapes, TheTopBarAndTheOpeningKeepToTheScreensEdges) {
    for (platform::Vec2 screen : {platform::Vec2{720, 1280}, platform::Vec2{1080, 2340}, platform::Vec2{1600, 900}}) {
        testing_support::GameWorld w("../../assets");
        w.rt->setScreenSize(screen);
        w.script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2");
        const float k = platform::canvasScale(screen);
        platform::ScreenBox menu, retry, opening;
        ASSERT_TRUE(platform::screenBoxOf(*w.runner->find("MenuButton"), screen, menu));
        ASSERT_TRUE(platform::screenBoxOf(*w.runner->find("RestartButton"), screen, retry));
        ASSERT_TRUE(platform::screenBoxOf(*w.runner->find("ThemeOpening"), screen, opening));
        const std::string at = std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
        EXPECT_NEAR(menu.y, 12 * k, 1) << at;
        EXPECT_NEAR(retry.y, 12 * k, 1) << at;
        EXPECT_LE(retry.x + retry.w, screen.x) << at;
        EXPECT_NEAR(opening.y + opening.h, screen.y - 10 * k, 1) << at;
    }
}

}  // namespace
