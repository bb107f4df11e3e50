// One 60 Hz frame of a fixture level with every component running, physics included:
// - in play: the bird flies, bouncing for ever inside a box of 24 walls, with candies, TNT, the
//   goal and BadGuy around it (about 30 static pieces), the level flow, result, sound table,
//   bird spawning and break effects all in the scene;
// - the finished level's end screen: the bird has collected three candies and passed the goal,
//   and the result re-derives and rewrites the same stored values every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/scene/ComponentType.h"
#include "platform/store/Preferences.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FixtureLevel {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> rt;
    std::ostringstream scriptOutput;
    std::unique_ptr<platform::ScriptRunner> runner;

    /// Opens level n of the bird fixture's first theme in continue mode and starts the bird.
    explicit FixtureLevel(int n) {
        app::registerAllComponents(registry);
        platform::RuntimeOptions o;
        o.assetsDir = std::string(PERCH_FIXTURES_DIR) + "/bird";
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<platform::Runtime>(registry, o);
        runner = std::make_unique<platform::ScriptRunner>(*rt, scriptOutput);
        app::installHeadlessServices(*rt, *runner);
        platform::Preferences& p = rt->prefs();
        p.setString("SelectedBird", "Default");
        p.setString("SelectedItem", "DefaultItem");
        p.setInt("ProgressedLevel", n - 1);
        std::string err;
        if (!rt->loadSceneNow("Theme01", err)) throw std::runtime_error(err);
        rt->frame(kFrame);  // creation steps: the level opens and the bird is placed
        bird()->onPointerPress();
        rt->frame(kFrame);  // the launch
    }
    bird::BirdMovement* bird() { return rt->scene().findComponent<bird::BirdMovement>(); }
    bool finished() { return rt->scene().findComponent<level::GameManager>()->isLevelFinished; }
};

void BM_LevelInPlayFrame(benchmark::State& state) {
    FixtureLevel level(9);
    for (int i = 0; i < 120; ++i) level.rt->frame(kFrame);  // well into the flight
    for (auto _ : state) level.rt->frame(kFrame);
    const platform::Vec2 v = level.bird()->rb->velocity();
    state.counters["birdSpeed"] = double(v.length());  // still flying at the end
    state.counters["finished"] = level.finished() ? 1 : 0;
}
BENCHMARK(BM_LevelInPlayFrame);

void BM_EndScreenFrame(benchmark::State& state) {
    FixtureLevel level(1);
    for (int i = 0; i < 120 && !level.finished(); ++i) level.rt->frame(kFrame);
    if (!level.finished()) {
        state.SkipWithError("the bird did not reach the goal");
        return;
    }
    for (int i = 0; i < 90; ++i) level.rt->frame(kFrame);  // the candy effects are over
    for (auto _ : state) level.rt->frame(kFrame);
    state.counters["coins"] = level.rt->prefs().getInt("OwnedCoins");  // paid once: 50
}
BENCHMARK(BM_EndScreenFrame);

}  // namespace
