/*
 * Renders single notes and hits by adding samples into a Track that the caller owns, so
 * overlapping voices mix by summing. Times arrive in seconds and become sample positions through
 * framesOf, and Track::add decides what happens to samples beyond the end. Tones and thumps carry
 * a running phase because their frequency moves, while pings compute the sine straight from time.
 * Nothing here limits the sum, so a caller has to bring the finished mix into range.
 */
#include "app/sounds/Instruments.h"

#include <algorithm>
#include <cmath>

namespace app::sounds {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Vibrato multiplier of the frequency at `t` seconds into the note; it fades in after the delay.
double vibrato(const Timbre& timbre, double t) {
    if (timbre.vibratoDepth <= 0 || t < timbre.vibratoDelay) return 1.0;
    // The sine runs from the start of the note, so it may be anywhere in its swing when the delay
    // ends; the 0.15 s ramp keeps the pitch from jumping. With a delay of 0.05 and a depth of
    // 0.018, at 0.125 s the swing is half grown, at most 0.9 % either way.
    const double fadeIn = std::min(1.0, (t - timbre.vibratoDelay) / 0.15);
    return 1.0 + timbre.vibratoDepth * fadeIn * std::sin(kTwoPi * timbre.vibratoHz * t);
}

// The shared loop of addTone and addGlide: phase accumulates so frequency changes stay smooth.
template <class Frequency>
void renderTone(Track& track, double start, double held, double gain, const Timbre& timbre, Frequency hzAt) {
    const long first = framesOf(start), count = framesOf(timbre.envelope.length(held));
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = hzAt(t) * vibrato(timbre, t);
        const double amp = timbre.envelope.at(t, held);
        if (amp > 0) track.add(first + i, static_cast<float>(gain * amp * harmonics(phase, hz, timbre.harmonics)));
        phase += kTwoPi * hz / kSampleRate;
        // Dropping 1024 whole turns keeps the number small and precise, and leaves every harmonic
        // unchanged because each runs at a whole multiple of this phase.
        if (phase > kTwoPi * 1024) phase -= kTwoPi * 1024;
    }
}
}  // namespace

void addTone(Track& track, double start, double held, double hz, double gain, const Timbre& timbre) {
    renderTone(track, start, held, gain, timbre, [hz](double) { return hz; });
}

void addGlide(Track& track, double start, double held, double fromHz, double toHz, double gain,
              const Timbre& timbre) {
    const double ratio = toHz / fromHz;
    renderTone(track, start, held, gain, timbre, [=](double t) {
        // Past the held time u stays at 1, so the release sounds at toHz. Halfway through a glide
        // from 880 to 2350 Hz the pitch is about 1438 Hz, the geometric mean, which the ear hears
        // as the middle.
        const double u = held > 0 ? std::min(1.0, t / held) : 1.0;
        return fromHz * std::pow(ratio, u);
    });
}

void addNoiseHit(Track& track, double start, double seconds, double hz, double q, double tau, double gain,
                 std::uint32_t seed, double attack) {
    Noise noise(seed);
    Biquad band = Biquad::bandPass(hz, q);
    const long first = framesOf(start), count = framesOf(seconds);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const float x = band.process(noise.next());
        track.add(first + i, static_cast<float>(gain * rise * decay(t, tau) * x));
    }
}

void addThump(Track& track, double start, double seconds, double fromHz, double toHz, double pitchTau, double tau,
              double gain) {
    const long first = framesOf(start), count = framesOf(seconds);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // From 120 to 32 Hz with a pitchTau of 0.18, the pitch at 0.18 s is about 64 Hz.
        const double hz = toHz + (fromHz - toHz) * decay(t, pitchTau);
        const double rise = std::min(1.0, t / 0.002);
        track.add(first + i, static_cast<float>(gain * rise * decay(t, tau) * std::sin(phase)));
        phase += kTwoPi * hz / kSampleRate;
    }
}

void addPing(Track& track, double start, double hz, double tau, double gain, double phase) {
    // After five time constants the level is below 1 % of the start, so the cut is barely audible.
    const long first = framesOf(start), count = framesOf(5 * tau);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rise = std::min(1.0, t / 0.001);
        track.add(first + i, static_cast<float>(gain * rise * decay(t, tau) * std::sin(kTwoPi * hz * t + phase)));
    }
}

}  // namespace app::sounds
