#pragma once
// Building blocks of the generated sounds: a float sample buffer (optionally looping), seeded
// noise, envelopes, band-limited oscillators and simple filters. Everything is a pure function
// of its arguments, so the same program always writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app::sounds {

/// Sample rate of every generated sound, in frames per second.
inline constexpr int kSampleRate = 22050;

/// A mono buffer of samples. A looping track wraps anything written past its end to its start,
/// so notes that ring across the loop point continue seamlessly at the beginning.
class Track {
public:
    /// A silent track of `frames` samples; `looping` selects wrap-around writes.
    Track(long frames, bool looping);
    /// Adds `value` at sample `index` (wrapped when looping; ignored outside otherwise).
    void add(long index, float value);
    long size() const { return static_cast<long>(samples_.size()); }
    float at(long index) const { return samples_[static_cast<std::size_t>(index)]; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    bool looping() const { return looping_; }

private:
    std::vector<float> samples_;
    bool looping_;
};

/// Frames in `seconds` at kSampleRate, rounded to the nearest frame.
long framesOf(double seconds);

/// Deterministic white noise in [-1, 1] from a 32-bit xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();
    /// Uniform in [lo, hi).
    double uniform(double lo, double hi);

private:
    std::uint32_t state_;
};

/// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midiNote);

/// Attack-decay-sustain-release amplitude at `t` seconds into a note held `held` seconds.
struct Adsr {
    double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.1;
    double at(double t, double held) const;
    /// Seconds until the amplitude is back to zero for a note held `held` seconds.
    double length(double held) const { return held + release; }
};

/// Exponential decay exp(-t / tau), with tau in seconds.
double decay(double t, double tau);

/// One sample of a sum of harmonics: sum over k of amps[k] * sin((k + 1) * phase), skipping
/// harmonics at or above `nyquistGuard` hertz for a fundamental of `hz` (no aliasing).
double harmonics(double phase, double hz, const std::vector<double>& amps, double nyquistGuard = 10000.0);

/// A biquad filter (RBJ cookbook forms), processed one sample at a time.
class Biquad {
public:
    static Biquad lowPass(double hz, double q);
    static Biquad highPass(double hz, double q);
    static Biquad bandPass(double hz, double q);
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Scales the whole track so its largest magnitude is `peak` (0..1); silence stays silent.
void normalise(Track& track, float peak);
/// Fades the first and last `seconds` of a one-shot sound linearly, so it starts and ends at 0.
void fadeEdges(Track& track, double seconds);
/// 16-bit PCM samples of a track whose values lie in [-1, 1] (clamped otherwise).
std::vector<std::int16_t> toPcm(const Track& track);

}  // namespace app::sounds
