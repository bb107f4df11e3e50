// Moving bodies are drawn between their last two physics steps: at 60 frames a second (50
// steps) the flying bird's drawn place changes every frame, though one frame in six runs no
// step; the bird's own transform, and so every dump, stays what the steps made it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/physics/RigidBody2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "support/GameWorld.h"

using namespace platform;

namespace {

const SpriteItem* drawnSprite(const SceneFrame& frame, const SceneObject& o) {
    const uint64_t source = SceneDrawing::spriteSource(o);
    for (const SpriteItem& s : frame.list.sprites())
        if (s.source == source) return &s;
    return nullptr;
}

class FrameRates : public ::testing::TestWithParam<double> {};

TEST_P(FrameRates, AFlyingBirdIsDrawnSomewhereNewEveryFrameWhileItsTransformIsThePhysicsOne) {
    const double rate = GetParam();
    std::ifstream in(std::string(PERCH_FIXTURES_DIR) + "/../../assets/levels/Theme01.json");
    const nlohmann::json level = nlohmann::json::parse(in)["levels"][0];
    testing_support::GameWorld w("../../assets");
    std::ostringstream start;
    start << "prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2\n"
          << "tap " << level["bird"][0] << " " << level["bird"][1] << "\nframes 2";
    w.script(start.str());
    SceneObject* bird = w.scene().findByTag("Bird");
    ASSERT_NE(bird, nullptr);
    RigidBody2D* body = bird->getComponent<RigidBody2D>();
    ASSERT_NE(body, nullptr);
    std::string error;
    auto renderer = SceneRenderer::headless(*w.rt, {360, 640}, error);
    ASSERT_TRUE(renderer) << error;

    Vec2 lastDrawn{1e9f, 1e9f};
    int framesWithoutStep = 0, framesBetweenSteps = 0;
    const int frames = int(rate);  // a second of flight
    for (int frame = 0; frame < frames; ++frame) {
        const Vec2 placeBefore = bird->position().xy();
        w.rt->frame(float(1 / rate));
        renderer->drawNow();
        const SpriteItem* drawn = drawnSprite(renderer->lastFrame(), *bird);
        ASSERT_NE(drawn, nullptr) << "frame " << frame;
        EXPECT_NE(drawn->position, lastDrawn) << "drawn in the same place two frames running, frame " << frame;
        lastDrawn = drawn->position;
        framesWithoutStep += bird->position().xy() == placeBefore;
        // What the game and the dumps see is the body's own place, never the drawn one.
        EXPECT_EQ(bird->position().xy(), body->bodyPosition()) << "frame " << frame;
        if (w.scene().clock().stepFraction > 0.01f) {
            ++framesBetweenSteps;
            EXPECT_NE(drawn->position, bird->position().xy()) << "frame " << frame;
        }
    }
    // At 60 Hz one frame in six runs no step; faster, most frames run none.
    EXPECT_GE(framesWithoutStep, frames - 50);
    EXPECT_GE(framesBetweenSteps, frames * 2 / 3);
}

INSTANTIATE_TEST_SUITE_P(Interpolation, FrameRates, ::testing::Values(60.0, 120.0, 144.0));

TEST(Interpolation, DumpsOfAFlightAreTheSameDrawnOrNot) {
    std::ifstream in(std::string(PERCH_FIXTURES_DIR) + "/../../assets/levels/Theme01.json");
    const nlohmann::json level = nlohmann::json::parse(in)["levels"][0];
    std::ostringstream script;
    script << "prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nscene Theme01\nframes 2\n"
           << "place 1/Stick1 " << level["solution"][0][0] << " " << level["solution"][0][1] << "\n"
           << "tap " << level["bird"][0] << " " << level["bird"][1] << "\n";
    for (int i = 0; i < 90; ++i) script << "frames 1\ndump Default\n";
    script << "frames 300\ndump prefs\n";
    auto run = [&](bool drawn) {
        testing_support::GameWorld w("../../assets");
        std::string error;
        auto renderer = drawn ? SceneRenderer::headless(*w.rt, {360, 640}, error) : nullptr;
        std::istringstream lines(script.str());
        std::string line, err;
        while (std::getline(lines, line)) {
            EXPECT_TRUE(w.runner->runLine(line, err)) << line << ": " << err;
            if (renderer) renderer->drawIfChanged();
        }
        return w.scriptOutput.str();
    };
    const std::string plain = run(false), drawn = run(true);
    EXPECT_NE(plain.find("OwnedCoins"), std::string::npos);
    EXPECT_EQ(plain, drawn);
}

}  // namespace
