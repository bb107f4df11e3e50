#pragma once
// How loud a sound is, as a player hears it: the level of its active part (the quiet tail of a
// decay does not pull it down) over the whole range, and the same over 300 Hz, which is about
// what a phone's small speaker can give back.
#include <vector>

namespace app::sounds {

/// Levels of one sound, in dB relative to a full-scale square wave (dBFS).
struct Loudness {
    double peakDb = -200;
    /// Root mean square over the active blocks: the 10 ms blocks within 20 dB of the loudest.
    double activeRmsDb = -200;
    /// The same blocks' root mean square after a 300 Hz high-pass (4th-order Butterworth).
    double activeRmsAbove300Db = -200;
    /// Share (0 … 1) of the whole sound's energy that lies above 300 Hz.
    double shareAbove300 = 0;
};

/// Measures samples in [-1, 1] at `sampleRate` frames per second. Silence measures -200 dB.
Loudness measureLoudness(const std::vector<float>& samples, int sampleRate);

}  // namespace app::sounds
