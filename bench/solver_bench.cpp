// What one play of the level tools costs, from the level's start to its end (physics and game
// logic, no drawing): a real level of the game played with its stored solution on a level
// prepared once (the solver's player), against the same play reached by the level map from the
// built theme scene (the verifier's routes); and the scene load alone. The figure to watch is
// the median time per play.
#include <benchmark/benchmark.h>

#include <string>

#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "levels/Solver.h"
#include "platform/services/Runtime.h"
#include "progress/Numbering.h"

namespace {

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

struct Level {
    int theme, root;
    levels::LevelDesc desc;
};

Level level(int theme, int root) {
    levels::ThemeDesc d;
    std::string err;
    if (!levels::readTheme(assets() + "/levels/" + progress::themeSceneName(theme) + ".json", d, err)) throw std::runtime_error(err);
    return {theme, root, d.levels[size_t(root)]};
}

const int kThemes[] = {1, 6, 12, 18};

void BM_PreparedPlay(benchmark::State& state) {
    Level L = level(kThemes[state.range(0)], 4);
    levels::LevelRunner runner(assets());
    levels::PreparedLevel p = levels::prepareLevel(L.theme, L.root, L.desc);
    levels::Plan plan = levels::solutionPlan(L.desc);
    plan.stopIfMisplaced = true;
    int frames = 0;
    for (auto _ : state) frames += runner.play(p, plan).frames;
    state.counters["frames/play"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_PreparedPlay)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PreparedPlayWithReach(benchmark::State& state) {
    Level L = level(kThemes[state.range(0)], 4);
    levels::LevelRunner runner(assets());
    levels::PreparedLevel p = levels::prepareLevel(L.theme, L.root, L.desc);
    levels::Plan plan = levels::solutionPlan(L.desc);
    levels::ReachMask reach;
    plan.reach = &reach;
    for (auto _ : state) runner.play(p, plan, true);
}
BENCHMARK(BM_PreparedPlayWithReach)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelMapRoutePlay(benchmark::State& state) {
    Level L = level(kThemes[state.range(0)], 4);
    levels::LevelRunner runner(assets());
    levels::Plan plan = levels::solutionPlan(L.desc);
    for (auto _ : state) runner.play(levels::Route::LevelMap, L.theme, L.root, plan);
}
BENCHMARK(BM_LevelMapRoutePlay)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PreparedOpen(benchmark::State& state) {
    Level L = level(kThemes[state.range(0)], 4);
    levels::LevelRunner runner(assets());
    levels::PreparedLevel p = levels::prepareLevel(L.theme, L.root, L.desc);
    std::string err;
    for (auto _ : state) runner.open(p, err);
    state.counters["objects"] = double(runner.runtime().scene().objectCount());
}
BENCHMARK(BM_PreparedOpen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
