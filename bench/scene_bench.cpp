// Lookups, object churn and scene loading in scenes of growing size.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ComponentTable.h"
#include "platform/services/Runtime.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

struct World {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    explicit World(int objects) {
        app::registerAllComponents(registry);
        RuntimeOptions o;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<Runtime>(registry, o);
        Scene& s = rt->scene();
        // Fifteen level roots, one active, as a theme scene has them.
        std::vector<SceneObject*> roots;
        for (int r = 0; r < 15; ++r) {
            roots.push_back(&s.createObject(std::to_string(r + 1)));
            roots.back()->setActive(r == 7);
        }
        for (int i = 0; i < objects; ++i) {
            SceneObject& o2 = s.createObject("piece" + std::to_string(i), roots[size_t(i % 15)]);
            o2.setTag(i % 3 == 0 ? "Candy" : "Stick");
        }
        SceneObject& target = s.createObject("Target", roots[7]);
        target.setTag("Bird");
        target.addComponent<Text>();
    }
};

void BM_FindByName(benchmark::State& st) {
    World w(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(w.rt->scene().findByName("Target"));
}
void BM_FindByTagOne(benchmark::State& st) {
    World w(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(w.rt->scene().findByTag("Bird"));
}
void BM_FindByTagAll(benchmark::State& st) {
    World w(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(w.rt->scene().findAllByTag("Bird"));
}
void BM_SingleComponent(benchmark::State& st) {
    World w(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(w.rt->scene().findComponent<Text>());
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FindByTagOne)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FindByTagAll)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SingleComponent)->Arg(100)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroy1000(benchmark::State& st) {
    World w(0);
    Scene& s = w.rt->scene();
    for (auto _ : st) {
        for (int i = 0; i < 1000; ++i) s.createObject("x").setTag("Candy");
        for (SceneObject* o : s.allNamed("x")) o->destroy();
        s.flushDestroys();
    }
}
BENCHMARK(BM_CreateAndDestroy1000);

// A scene document of `n` objects shaped like the menu: a few screens, each a tree of panels
// holding user-interface pieces (a box and a picture each), almost all untagged.
Json menuLikeScene(int n) {
    constexpr int kScreens = 8;
    constexpr int kPerPanel = 20;
    Json screens = Json::array();
    int made = 0;
    for (int s = 0; s < kScreens && made < n; ++s) {
        Json panels = Json::array();
        const int share = (n - made) / (kScreens - s);
        for (int inScreen = 0; inScreen < share && made < n;) {
            Json pieces = Json::array();
            for (int k = 0; k < kPerPanel && inScreen < share - 1 && made < n - 1; ++k, ++inScreen, ++made)
                pieces.push_back({{"name", "Piece"},
                                  {"tag", made % 10 == 0 ? "Stick" : ""},
                                  {"components", Json::array({{{"type", "RectPosition"}}, {{"type", "Image"}}})}});
            panels.push_back({{"name", "Panel"}, {"children", pieces}, {"components", Json::array({{{"type", "RectPosition"}}})}});
            ++inScreen;
            ++made;
        }
        screens.push_back({{"name", "Screen" + std::to_string(s)}, {"children", panels}});
    }
    return {{"objects", screens}};
}

// Leaving a scene: every object and component of it ends. The cost per object must not grow
// with the scene (compare the per-object figures of 1,000 and 10,000).
void BM_UnloadScene(benchmark::State& st) {
    World w(0);
    const Json doc = menuLikeScene(int(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        std::string err;
        if (!w.rt->loadSceneDocument(doc, "Menu", -1, err)) st.SkipWithError(err.c_str());
        w.rt->frame(1.0f / 60);  // the scene is played before it is left
        const auto objects = w.rt->scene().objectCount();
        st.ResumeTiming();
        w.rt->scene().unloadAllButKept();
        if (w.rt->scene().objectCount() >= objects) st.SkipWithError("nothing was unloaded");
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
    st.counters["us_per_object"] = benchmark::Counter(double(st.iterations() * st.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                      benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Leaving the game's real main menu (some 6,400 objects) for a theme.
void BM_LeaveMainMenu(benchmark::State& st) {
    World w(0);
    for (auto _ : st) {
        st.PauseTiming();
        std::string err;
        if (!w.rt->loadSceneNow("MainMenu", err)) st.SkipWithError(err.c_str());
        w.rt->frame(1.0f / 60);
        st.ResumeTiming();
        w.rt->scene().unloadAllButKept();
    }
}
BENCHMARK(BM_LeaveMainMenu)->Unit(benchmark::kMillisecond);

// Loading a scene of N pieces (each a tagged object with a collider and a picture, as a level's
// blocks are), for 500 to 32,000: the time per piece should not grow with the scene. The previous
// copy is unloaded outside the timing, and every copy starts from the same runtime state (no
// leftovers of earlier copies pile up).
void BM_LoadScene(benchmark::State& st) {
    World w(0);
    Json objs = Json::array();
    const int pieces = int(st.range(0));
    for (int i = 0; i < pieces; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        objs.push_back({{"name", name},
                        {"tag", i % 2 ? "Stick" : "Ice"},
                        {"position", {i % 9, i % 15}},
                        {"components", Json::array({{{"type", "BoxCollider2D"}, {"size", {1.0, 0.5}}},
                                                    {{"type", "Sprite"},
                                                     {"drawOrder", 2},
                                                     {"picture", {{"shape", "rect"}, {"size", {100.0, 50.0}}, {"fill", "#a0c4ff"}}}}})}});
    }
    Json doc = {{"objects", objs}};
    for (auto _ : st) {
        st.PauseTiming();
        w.rt->scene().unloadAllButKept();
        w.rt->frame(1.0f / 60);  // what a real load meets: the frames of the scene before
        st.ResumeTiming();
        std::string err;
        if (!w.rt->loadSceneDocument(doc, "Big", -1, err)) st.SkipWithError(err.c_str());
    }
    st.SetItemsProcessed(st.iterations() * pieces);  // pieces a second: its inverse is the cost of one
}
BENCHMARK(BM_LoadScene)->Arg(500)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
