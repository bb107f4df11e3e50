#pragma once
// `perch monkey`: a seeded random player. It taps, drags, presses buttons, plays touch
// sequences, presses back and switches scenes, headless, and stops at the first warning of the
// runtime's own, the first frame slower than a second, or a crash, naming the seed and the
// input so that the same run can be repeated.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace app {

struct MonkeyOptions {
    uint64_t seed = 1;
    long long inputs = 10000;
    /// Scenes of the build order to play in; empty: all of them.
    std::vector<std::string> scenes;
    /// A frame slower than this (wall clock) is a fault.
    double slowFrameSeconds = 1.0;
    /// Worker processes, each playing its share of the inputs with its own seed (seed + worker).
    int jobs = 1;
};

/// Runs the monkey; 0 when every input ran cleanly, 1 when it stopped on a fault.
int runMonkey(const CommonOptions& common, const MonkeyOptions& options);

}  // namespace app
