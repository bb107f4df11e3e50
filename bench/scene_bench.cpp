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

void BM_LoadScene2000(benchmark::State& st) {
    World w(0);
    Json objs = Json::array();
    for (int i = 0; i < 2000; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        objs.push_back({{"name", name},
                        {"tag", "Stick"},
                        {"position", {i % 9, i % 15}},
                        {"components", Json::array({{{"type", "Text"}, {"text", "label"}}})}});
    }
    Json doc = {{"objects", objs}};
    for (auto _ : st) {
        std::string err;
        w.rt->loadSceneDocument(doc, "Big", -1, err);
    }
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace
