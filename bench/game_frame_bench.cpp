// The real game's scenes (assets/scenes), drawn off screen at 720 x 1280 by the software path as
// a window would draw them:
// - loading MainMenu and a theme scene in a fresh runtime (the file read and parsed, every
//   object built, the sound table's clips read);
// - one frame of the main menu, on the title screen and on the level map: the game logic and the
//   drawing of the frame, whole (a frame where everything changed) and as the window draws it (the
//   frame after which nothing changed, which draws nothing);
// - one frame of a level of the fifth theme with the bird waiting (its wing flutters) and in
//   flight (the bird, its hat and whatever it breaks redrawn in parts).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Runtime.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr PixelSize kScreen{720, 1280};

struct Game {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    std::ostringstream output;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<SceneRenderer> renderer;

    Game() {
        app::registerAllComponents(registry);
        RuntimeOptions o;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<Runtime>(registry, o);
        rt->setScreenSize({float(kScreen.width), float(kScreen.height)});
        runner = std::make_unique<ScriptRunner>(*rt, output);
        app::installHeadlessServices(*rt, *runner);
    }
    void script(const std::string& lines) {
        std::istringstream in(lines);
        std::string error;
        if (!runner->run(in, "bench", error)) throw std::runtime_error(error);
    }
    void draw() {
        if (!renderer) {
            std::string error;
            renderer = SceneRenderer::headless(*rt, kScreen, error);
            if (!renderer) throw std::runtime_error(error);
        }
        renderer->drawIfChanged();
    }
    void frame(bool whole) {
        rt->frame(kFrame);
        if (whole) renderer->invalidate();
        draw();
    }
};

void load(benchmark::State& state, const std::string& scene) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        std::string error;
        if (!game->rt->loadSceneNow(scene, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        objects = game->rt->scene().objectCount();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
void BM_LoadMainMenu(benchmark::State& state) { load(state, "MainMenu"); }
void BM_LoadTheme05(benchmark::State& state) { load(state, "Theme05"); }
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTheme05)->Unit(benchmark::kMillisecond);

// A player some way in: stars on the first levels, coins, the menu's defaults stored.
const char* kPlayer =
    "prefs int ProgressedLevel 47\nprefs text ProgressedTheme Theme04\nprefs int OwnedCoins 1234\n"
    "prefs int LevelStarsTheme011 3\nprefs int LevelStarsTheme012 2\nprefs int LevelStarsTheme013 1\n"
    "prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\n";

void menuFrame(benchmark::State& state, bool map, bool whole) {
    Game g;
    g.script(std::string(kPlayer) + "scene MainMenu\nframes 2\n" + (map ? "press LevelsBtn\nframes 2\n" : ""));
    g.draw();
    for (int i = 0; i < 10; ++i) g.frame(whole);
    for (auto _ : state) g.frame(whole);
    const RenderStats& s = g.renderer->renderer().stats();
    state.counters["drawn"] = double(s.framesDrawn);
    state.counters["items"] = double(s.sprites + s.uiItems);
}
void BM_MainMenuFrame_Title_Whole(benchmark::State& s) { menuFrame(s, false, true); }
void BM_MainMenuFrame_Title_Unchanged(benchmark::State& s) { menuFrame(s, false, false); }
void BM_MainMenuFrame_LevelMap_Whole(benchmark::State& s) { menuFrame(s, true, true); }
void BM_MainMenuFrame_LevelMap_Unchanged(benchmark::State& s) { menuFrame(s, true, false); }
BENCHMARK(BM_MainMenuFrame_Title_Whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_Title_Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_LevelMap_Whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_LevelMap_Unchanged)->Unit(benchmark::kMicrosecond);

// Level 63 (the fifth theme's third): where the bird starts, as its level file says.
std::string tapTheBird() {
    std::ifstream in(std::string(PERCH_ASSETS_DIR) + "/levels/Theme05.json");
    const nlohmann::json bird = nlohmann::json::parse(in)["levels"][2]["bird"];
    std::ostringstream s;
    s << "tap " << bird[0] << " " << bird[1] << "\n";
    return s.str();
}

void levelFrame(benchmark::State& state, bool flying, bool whole) {
    Game g;
    const std::string open = std::string(kPlayer) + "prefs int ProgressedLevel 62\nprefs text ProgressedTheme Theme05\n" +
                             "scene Theme05\nframes 240\n";  // past the theme's opening display
    const std::string tap = tapTheBird();
    g.script(open + (flying ? tap : ""));
    g.draw();
    int frames = 0;
    for (auto _ : state) {
        if (flying && ++frames % 90 == 0) {  // a new flight before this one ends
            state.PauseTiming();
            g.script("scene Theme05\nframes 2\n" + tap);
            state.ResumeTiming();
        }
        g.frame(whole);
    }
    const RenderStats& s = g.renderer->renderer().stats();
    state.counters["pixels"] = double(s.pixels);
    state.counters["regions"] = double(s.regions);
}
void BM_ThemeLevelFrame_Waiting(benchmark::State& s) { levelFrame(s, false, false); }
void BM_ThemeLevelFrame_Waiting_Whole(benchmark::State& s) { levelFrame(s, false, true); }
void BM_ThemeLevelFrame_Flying(benchmark::State& s) { levelFrame(s, true, false); }
void BM_ThemeLevelFrame_Flying_Whole(benchmark::State& s) { levelFrame(s, true, true); }
BENCHMARK(BM_ThemeLevelFrame_Waiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThemeLevelFrame_Waiting_Whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThemeLevelFrame_Flying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThemeLevelFrame_Flying_Whole)->Unit(benchmark::kMicrosecond);

}  // namespace
