/*
 * Holds the sample buffer and the signal building blocks that the voices are made of: noise,
 * envelopes, harmonic sums and two-pole filters. Sound is gathered as floats that may exceed full
 * scale, then faded and normalised as a whole, and converted to 16-bit last. Noise and Biquad
 * carry state from one sample to the next, so their calls have to come in sample order for a
 * repeatable result.
 */
#include "app/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace app::sounds {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

Track::Track(long frames, bool looping) : samples_(static_cast<size_t>(std::max(0L, frames)), 0.0f), looping_(looping) {}

void Track::add(long index, float value) {
    const long n = size();
    if (n == 0) return;
    if (looping_) {
        index %= n;
        // The remainder keeps the sign of a negative index: with 100 frames, -1 stays -1 and
        // becomes 99 here. A note ringing past the end of a loop thus continues at its beginning.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

long framesOf(double seconds) { return std::lround(seconds * kSampleRate); }

float Noise::next() {
    // These xorshift steps turn zero into zero, so the state must never be zero or the noise
    // sticks at one value.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

// The last factor keeps the result below hi even when next() returns 1. Each call uses up one step
// of the noise, so an added call shifts all later values.
double Noise::uniform(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5) * 0.999999; }

double noteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double Adsr::at(double t, double held) const {
    if (t < 0) return 0;
    auto levelWhileHeld = [&](double u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (decay > 0 ? u / decay : 1.0);
        return sustain;
    };
    if (t < held) return levelWhileHeld(t);
    // The release starts from the level actually reached, not from sustain, so a note let go early
    // does not jump. With an attack of 0.02 and a hold of 0.01, it fades from 0.5.
    const double fromLevel = levelWhileHeld(held);
    const double u = t - held;
    if (release <= 0 || u >= release) return 0;
    return fromLevel * (1.0 - u / release);
}

double decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

double harmonics(double phase, double hz, const std::vector<double>& amps, double nyquistGuard) {
    double sum = 0;
    for (size_t k = 0; k < amps.size(); ++k) {
        const double n = static_cast<double>(k + 1);
        // Partials at or above the guard would fold back as false lower tones. Their frequencies
        // rise with k, so the first one too high ends the sum.
        if (hz * n >= nyquistGuard) break;
        sum += amps[k] * std::sin(n * phase);
    }
    return sum;
}

// RBJ audio-EQ cookbook coefficients, normalised by a0.
Biquad Biquad::lowPass(double hz, double q) {
    Biquad f;
    const double w = kTwoPi * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = (1 - c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double hz, double q) {
    Biquad f;
    const double w = kTwoPi * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = (1 + c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double hz, double q) {
    Biquad f;
    const double w = kTwoPi * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    // These coefficients give gain 1 at hz whatever the q, so a higher q narrows the band without
    // making its centre louder.
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value has to move before the newer one is overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void normalise(Track& track, float peak) {
    float largest = 0;
    for (float s : track.samples()) largest = std::max(largest, std::fabs(s));
    // A silent track stays as it is, since there is no peak to divide by.
    if (largest <= 0) return;
    const float gain = peak / largest;
    for (float& s : track.samples()) s *= gain;
}

void fadeEdges(Track& track, double seconds) {
    // Capping at half the length keeps the two ramps from overlapping on very short tracks.
    const long n = track.size(), fade = std::min(framesOf(seconds), n / 2);
    if (fade <= 0) return;
    auto& s = track.samples();
    for (long i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[static_cast<size_t>(i)] *= g;
        s[static_cast<size_t>(n - 1 - i)] *= g;
    }
}

std::vector<std::int16_t> toPcm(const Track& track) {
    std::vector<std::int16_t> out;
    out.reserve(track.samples().size());
    for (float s : track.samples()) {
        // Values beyond full scale would not fit in 16 bits after scaling, so they are held at the
        // limits, giving -32767 to 32767.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        out.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return out;
}

}  // namespace app::sounds
