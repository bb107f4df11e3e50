// Preferences store costs: reads (served from memory), unchanged writes (must do no work, as the
// game rewrites the same keys every frame), and the end-of-frame commit of changed values (one
// transaction appended to the WAL).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/store/Preferences.h"

namespace {

// A store in a fresh temp folder with a game-sized set of keys; removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "perch-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        prefs = platform::Preferences::open(folder_, log_);
        for (int level = 1; level <= 300; ++level) prefs->setInt("LevelStarsTheme01" + std::to_string(level), 3);
        prefs->setInt("ProgressedLevel", 17);
        prefs->setString("ProgressedTheme", "Theme02");
        prefs->commit();
    }
    ~BenchStore() {
        prefs.reset();
        std::filesystem::remove_all(folder_);
    }
    std::unique_ptr<platform::Preferences> prefs;

private:
    std::string folder_;
    platform::Log log_{"", true};
};

void BM_ReadInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->getInt("ProgressedLevel"));
}
BENCHMARK(BM_ReadInt);

void BM_ReadIntComposedKey(benchmark::State& state) {
    BenchStore store;
    const std::string key = "LevelStarsTheme01" + std::to_string(150);  // longer than the small-string buffer
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->getInt(key));
}
BENCHMARK(BM_ReadIntComposedKey);

void BM_ReadString(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->getString("ProgressedTheme"));
}
BENCHMARK(BM_ReadString);

void BM_UnchangedWriteInt(benchmark::State& state) {
    BenchStore store;
    const auto writes = store.prefs->writeCount();
    for (auto _ : state) store.prefs->setInt("ProgressedLevel", 17);
    if (store.prefs->writeCount() != writes) state.SkipWithError("an unchanged write was stored");
}
BENCHMARK(BM_UnchangedWriteInt);

void BM_UnchangedWriteString(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) store.prefs->setString("ProgressedTheme", "Theme02");
}
BENCHMARK(BM_UnchangedWriteString);

// A frame that changes one value: the write and the frame's commit.
void BM_NewValueWriteIntAndCommit(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        store.prefs->setInt("OwnedCoins", value ^= 1);
        store.prefs->commit();
    }
}
BENCHMARK(BM_NewValueWriteIntAndCommit);

void BM_NewValueWriteStringAndCommit(benchmark::State& state) {
    BenchStore store;
    bool flip = false;
    for (auto _ : state) {
        store.prefs->setString("SelectedBird", (flip = !flip) ? "Parrot" : "Default");
        store.prefs->commit();
    }
}
BENCHMARK(BM_NewValueWriteStringAndCommit);

// The winning frame: coins, the star record, progress and theme change together and commit as
// one transaction.
void BM_FrameCommitFourValues(benchmark::State& state) {
    BenchStore store;
    int level = 0;
    for (auto _ : state) {
        level = (level + 1) % 300;
        store.prefs->setInt("OwnedCoins", 50 * level);
        store.prefs->setInt("LevelStarsTheme01" + std::to_string(level % 15 + 1), level % 3 + 1);
        store.prefs->setInt("ProgressedLevel", level);
        store.prefs->setString("ProgressedTheme", level % 2 ? "Theme02" : "Theme03");
        if (!store.prefs->commit()) state.SkipWithError("the frame's commit wrote nothing");
    }
}
BENCHMARK(BM_FrameCommitFourValues);

// A finished level's frames: every key rewritten with its value, so the commit has nothing to do.
void BM_FrameCommitNothingChanged(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) {
        store.prefs->setInt("ProgressedLevel", 17);
        store.prefs->setString("ProgressedTheme", "Theme02");
        store.prefs->setInt("LevelStarsTheme01150", 3);
        if (store.prefs->commit()) state.SkipWithError("an unchanged frame committed");
    }
}
BENCHMARK(BM_FrameCommitNothingChanged);

}  // namespace

namespace {

// Many keys changed in one frame, then one commit: the cost per key must not grow with their
// number (state.range(0) keys per frame; figures per key written).
void BM_ManyWritesInOneFrame(benchmark::State& state) {
    const int keys = int(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < keys; ++i) names.push_back("Key" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchStore store;
        ++round;
        state.ResumeTiming();
        for (const std::string& name : names) store.prefs->setInt(name, round);
        if (!store.prefs->commit()) state.SkipWithError("the frame's commit wrote nothing");
        state.PauseTiming();
        store.prefs.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ManyWritesInOneFrame)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same keys, one changed per frame and committed at its end: the mark the frame above is
// held against (figures per key written).
void BM_OneWritePerFrame(benchmark::State& state) {
    BenchStore store;
    int i = 0;
    for (auto _ : state) {
        store.prefs->setInt("Key" + std::to_string(i % 80000), i);
        ++i;
        if (!store.prefs->commit()) state.SkipWithError("the frame's commit wrote nothing");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneWritePerFrame);

}  // namespace
