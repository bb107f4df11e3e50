#include "app/sounds/Loudness.h"

#include <algorithm>
#include <cmath>

#include "app/sounds/Synth.h"

namespace app::sounds {

namespace {

constexpr double kBlockSeconds = 0.01;
constexpr double kActiveWithinDb = 20;
constexpr double kSpeakerLowHz = 300;
constexpr double kSilentDb = -200;

double toDb(double power) { return power > 0 ? 10 * std::log10(power) : kSilentDb; }

// A 4th-order Butterworth high-pass: two biquads with the Butterworth quality factors.
std::vector<float> highPassed(const std::vector<float>& samples, int sampleRate) {
    // The biquads are designed at the generator's rate; rescale the cut for other rates.
    const double hz = kSpeakerLowHz * double(kSampleRate) / double(sampleRate);
    Biquad first = Biquad::highPass(hz, 0.5411961), second = Biquad::highPass(hz, 1.3065630);
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = second.process(first.process(samples[i]));
    return out;
}

// Mean power of each block of `block` samples (the last one may be shorter).
std::vector<double> blockPowers(const std::vector<float>& s, size_t block) {
    std::vector<double> powers;
    for (size_t from = 0; from < s.size(); from += block) {
        const size_t to = std::min(s.size(), from + block);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
        powers.push_back(sum / double(to - from));
    }
    return powers;
}

}  // namespace

Loudness measureLoudness(const std::vector<float>& samples, int sampleRate) {
    Loudness l;
    if (samples.empty() || sampleRate <= 0) return l;
    const std::vector<float> high = highPassed(samples, sampleRate);
    const size_t block = std::max<size_t>(1, size_t(std::lround(kBlockSeconds * sampleRate)));
    const std::vector<double> all = blockPowers(samples, block), above = blockPowers(high, block);
    const double loudest = *std::max_element(all.begin(), all.end());
    if (loudest <= 0) return l;
    const double gate = loudest * std::pow(10.0, -kActiveWithinDb / 10);
    double sumAll = 0, sumAbove = 0;
    int active = 0;
    for (size_t b = 0; b < all.size(); ++b)
        if (all[b] >= gate) {
            sumAll += all[b];
            sumAbove += above[b];
            ++active;
        }
    // dBFS: a full-scale sine reads -3 dB, a full-scale square 0 dB.
    l.activeRmsDb = toDb(sumAll / active);
    l.activeRmsAbove300Db = toDb(sumAbove / active);
    double peak = 0, energy = 0, energyAbove = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, double(std::fabs(samples[i])));
        energy += double(samples[i]) * samples[i];
        energyAbove += double(high[i]) * high[i];
    }
    l.peakDb = toDb(peak * peak);
    l.shareAbove300 = energy > 0 ? std::min(1.0, energyAbove / energy) : 0;
    return l;
}

}  // namespace app::sounds
