// One frame of a scene with 300 sprites (sticks, balls, wedges, blocks; some turned, some facing
// left by a half turn about y) and 300 text labels that the game sets every frame to the text they
// already hold, drawn off screen by the software path at 720 x 1280: the scene walk that builds
// the draw list, and the drawing of the whole frame (as after a change everywhere). Mark: at
// most 2 ms per frame. BM_SceneFrameUnchanged: the same frame as a window draws it when nothing
// changed (nothing is built or drawn).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ComponentTable.h"
#include "platform/services/Runtime.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

Json scene() {
    const Json pictures[] = {
        {{"shape", "roundrect"}, {"size", {120, 20}}, {"corner", 10}, {"fill", "#c89650"}, {"outline", "#5a3c14"}, {"outlineWidth", 3}},
        {{"shape", "circle"}, {"radius", 30}, {"fill", "#dc323c"}, {"outline", "#000000"}, {"outlineWidth", 2}},
        {{"shape", "polygon"}, {"points", {{0, 0}, {60, 0}, {0, 50}}}, {"fill", "#3caa5a"}},
        {{"shape", "roundrect"}, {"size", {50, 50}}, {"corner", 6}, {"fill", "#78788c"}},
    };
    Json objects = Json::array();
    objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                       {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}});
    for (int i = 0; i < 300; ++i) {
        Json rotation = i % 7 == 0 ? Json{0, 180, 0} : Json((i % 3 == 0) ? (i % 8) * 45 : 0);
        objects.push_back({{"name", "Piece" + std::to_string(i)},
                           {"position", {-2.5f + (i * 37 % 500) / 100.0f, -4.8f + (i * 53 % 960) / 100.0f}},
                           {"rotation", rotation},
                           {"components", {{{"type", "Sprite"}, {"drawOrder", i % 5}, {"picture", pictures[i % 4]}}}}});
    }
    Json labels = Json::array();
    for (int i = 0; i < 300; ++i) {
        labels.push_back({{"name", "Label" + std::to_string(i)},
                          {"components",
                           {{{"type", "RectPosition"}, {"anchor", {0, 1}},
                             {"anchoredPosition", {80 + i * 61 % 560, -20 - i * 97 % 1240}}, {"size", {160, 40}}},
                            {{"type", "Text"},
                             {"text", (i % 2 ? "Level " : "Score ") + std::to_string(i * 7)},
                             {"fontSize", 24 + (i % 3) * 4},
                             {"colour", i % 2 ? "#ffffff" : "#1e1e1e"},
                             {"bold", i % 4 == 0}}}}});
    }
    objects.push_back({{"name", "Canvas"}, {"components", {{{"type", "RectPosition"}, {"size", {720, 1280}}}}}, {"children", labels}});
    return {{"objects", objects}};
}

struct World {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<Text*> labels;

    World() {
        app::registerAllComponents(registry);
        RuntimeOptions o;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<Runtime>(registry, o);
        std::string error;
        if (!rt->loadSceneDocument(scene(), "Bench", -1, error)) throw std::runtime_error(error);
        rt->frame(1 / 60.0f);
        renderer = SceneRenderer::headless(*rt, {720, 1280}, error, RasterPath::Software);
        if (!renderer) throw std::runtime_error(error);
        labels = rt->scene().findAllComponents<Text>();
    }
    // What the game does every frame: each label is given the text it already shows.
    void relabel() {
        for (Text* t : labels) t->text = std::string(t->text);
    }
};

void BM_SceneFrame(benchmark::State& state) {
    World w;
    w.relabel();
    w.renderer->drawNow();  // pictures baked and labels rendered once
    for (auto _ : state) {
        w.relabel();
        w.renderer->invalidate();
        w.renderer->drawNow();
    }
    const RenderStats& s = w.renderer->renderer().stats();
    state.counters["sprites"] = s.sprites;
    state.counters["uiItems"] = s.uiItems;
    state.counters["textRenders"] = s.textRenders;
    state.counters["pictureBakes"] = s.pictureBakes;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

void BM_SceneFrameUnchanged(benchmark::State& state) {
    World w;
    w.renderer->drawIfChanged();
    for (auto _ : state) {
        w.relabel();
        benchmark::DoNotOptimize(w.renderer->drawIfChanged());
    }
    state.counters["framesDrawn"] = double(w.renderer->framesDrawn());
}
BENCHMARK(BM_SceneFrameUnchanged)->Unit(benchmark::kMicrosecond);

// The scene walk alone: what the drawing glue adds to the renderer's own cost.
void BM_SceneDrawList(benchmark::State& state) {
    World w;
    SceneFrame frame;
    PixelSize size{720, 1280};
    for (auto _ : state) {
        w.relabel();
        w.renderer->drawing().build(w.rt->scene(), size, 0, frame);
        benchmark::DoNotOptimize(frame.list.sprites().data());
    }
    state.counters["sprites"] = double(frame.list.sprites().size());
    state.counters["texts"] = double(frame.list.texts().size());
}
BENCHMARK(BM_SceneDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
