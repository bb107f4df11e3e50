// The level flow's own components in one frame of a fixture theme scene (tests/fixtures/level:
// 44 objects, no bird, no colliders, no physics): the level in play (level text, opening
// display), and the finished level's end screen, which re-derives the result every frame (star
// images, star record, progress write, coin labels, the finished-level report) with the same
// stored values. A real level with its bird, physics and drawing: game_frame_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ComponentTable.h"
#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/services/Runtime.h"
#include "platform/scene/ComponentType.h"
#include "platform/store/Preferences.h"

namespace {

struct ThemeScene {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> rt;

    explicit ThemeScene(bool levelMap) {
        app::registerAllComponents(registry);
        platform::RuntimeOptions o;
        o.assetsDir = std::string(PERCH_FIXTURES_DIR) + "/level";
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<platform::Runtime>(registry, o);
        platform::Preferences& p = rt->prefs();
        p.setInt("StartIndex", levelMap ? 1 : 0);
        p.setString("SelectedLevel", "3");
        p.setInt("ProgressedLevel", 17);
        p.setInt("OwnedCoins", 1234);
        std::string err;
        if (!rt->loadSceneNow("Theme02", err)) throw std::runtime_error(err);
        rt->frame(1.0f / 60.0f);  // creation steps
    }
    void finish(int stars) {
        rt->scene().findComponent<level::Score>()->starCount = stars;
        rt->scene().findComponent<level::GameManager>()->isLevelFinished = true;
        rt->frame(1.0f / 60.0f);  // the first finished frame pays and records
    }
};

void BM_LevelFlowOnlyFrame(benchmark::State& state) {
    ThemeScene s(false);
    for (auto _ : state) s.rt->frame(1.0f / 60.0f);
    state.counters["objects"] = double(s.rt->scene().objectCount());
}
BENCHMARK(BM_LevelFlowOnlyFrame);

void BM_EndScreenFrame(benchmark::State& state) {
    ThemeScene s(state.range(0) != 0);
    s.finish(2);
    for (auto _ : state) s.rt->frame(1.0f / 60.0f);
}
BENCHMARK(BM_EndScreenFrame)->Arg(0)->Arg(1)->ArgName("levelMap");

}  // namespace
