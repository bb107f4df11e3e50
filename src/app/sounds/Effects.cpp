#include "app/sounds/Effects.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/sounds/Instruments.h"
#include "app/sounds/Loudness.h"

namespace app::sounds {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kEffectPeak = 0.89f;

// Loudness by what a sound is for (active RMS, dBFS): the sounds heard side by side sit at one
// level, the bird's events on the board loudest, a button's tick well under them.
constexpr double kEventLevel = -12;
constexpr double kFanfareLevel = -13;
constexpr double kStarLevel = -13;
constexpr double kStickLevel = -15;
constexpr double kInterfaceLevel = -16;

// Rounds off what rises above half the ceiling, so no sample reaches it: a sharp attack given
// the level of its kind is softened rather than clipped.
void softLimit(Track& track, float ceiling) {
    const float knee = ceiling / 2;
    for (float& s : track.samples()) {
        const float m = std::fabs(s);
        if (m <= knee) continue;
        s = std::copysign(knee + (ceiling - knee) * std::tanh((m - knee) / (ceiling - knee)), s);
    }
}

void scaleBy(Track& track, double db) {
    const float gain = static_cast<float>(std::pow(10.0, db / 20));
    for (float& s : track.samples()) s *= gain;
}

// One-shots start and end at silence and are brought to the level of their kind under a shared
// ceiling. Limiting takes a little of the level off again: a few passes settle it.
Track finish(Track track, double activeRmsDb) {
    fadeEdges(track, 0.002);
    normalise(track, kEffectPeak);
    for (int pass = 0; pass < 4; ++pass) {
        const double now = measureLoudness(track.samples(), kSampleRate).activeRmsDb;
        scaleBy(track, activeRmsDb - now);
        softLimit(track, kEffectPeak);
    }
    return track;
}

}  // namespace

Track candyWhistle() {
    Track t(framesOf(0.46), false);
    Timbre whistle;
    whistle.harmonics = {1.0, 0.18, 0.05};
    whistle.envelope = {0.02, 0.05, 0.85, 0.08};
    whistle.vibratoDepth = 0.018;
    whistle.vibratoHz = 9;
    whistle.vibratoDelay = 0.05;
    addGlide(t, 0.0, 0.34, 880, 2350, 0.8, whistle);
    // A sparkle on top as the whistle peaks.
    addPing(t, 0.26, 3136, 0.05, 0.22);
    addPing(t, 0.31, 4186, 0.04, 0.16);
    addNoiseHit(t, 0.0, 0.3, 2400, 0.8, 0.12, 0.05, 11);  // a breath of air
    return finish(std::move(t), kEventLevel);
}

Track rewardVoice() {
    Track t(framesOf(1.55), false);
    Timbre brass;
    brass.harmonics = {1.0, 0.65, 0.45, 0.3, 0.2, 0.13, 0.08, 0.05};
    brass.envelope = {0.025, 0.08, 0.75, 0.06};
    Timbre horn = brass;
    horn.envelope = {0.03, 0.3, 0.6, 0.28};
    horn.vibratoDepth = 0.006;
    horn.vibratoHz = 5.5;
    horn.vibratoDelay = 0.2;

    // G4 C5 E5 G5 . E5 G5 | C6 held, over a C major chord.
    const double notes[][3] = {{0.00, 0.10, 67}, {0.12, 0.10, 72}, {0.24, 0.10, 76}, {0.36, 0.13, 79},
                               {0.52, 0.09, 76}, {0.64, 0.10, 79}};
    for (const auto& n : notes) addTone(t, n[0], n[1], noteHz(n[2]), 0.45, brass);
    addTone(t, 0.78, 0.48, noteHz(84), 0.5, horn);
    for (double chordNote : {60.0, 64.0, 67.0}) addTone(t, 0.78, 0.48, noteHz(chordNote), 0.16, horn);
    addThump(t, 0.78, 0.3, 160, 60, 0.04, 0.08, 0.35);
    // Twinkles after the last note.
    const double twinkles[][2] = {{0.80, 4186}, {0.92, 5274}, {1.04, 6272}, {1.14, 5274}};
    for (const auto& s : twinkles) addPing(t, s[0], s[1], 0.06, 0.12);
    return finish(std::move(t), kFanfareLevel);
}

Track tntExplosion() {
    const double seconds = 1.4;
    Track t(framesOf(seconds), false);
    // The boom: a deep thump felt on big speakers, and a punch an octave and more above it that
    // a phone's small speaker still gives back.
    addThump(t, 0.0, seconds, 120, 32, 0.18, 0.3, 0.4);
    addThump(t, 0.0, 0.5, 520, 160, 0.05, 0.09, 0.6);

    // Roaring noise whose brightness falls as the boom dies away, never below the small
    // speaker's range.
    Noise noise(2024);
    double low = 0, lower = 0;
    const long count = t.size();
    for (long i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / kSampleRate;
        const double cutoff = 700 + 5200 * decay(s, 0.16);
        const double a = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
        low += a * (noise.next() - low);
        lower += a * (low - lower);
        const double amp = std::min(1.0, s / 0.004) * (0.75 * decay(s, 0.3) + 0.25 * decay(s, 0.07));
        t.add(i, static_cast<float>(1.4 * amp * lower));
    }
    addNoiseHit(t, 0.0, 0.9, 1100, 0.6, 0.2, 0.7, 8, 0.003);  // the blast's body
    // The first instant's crack, and debris crackling for a moment after.
    addNoiseHit(t, 0.0, 0.08, 3000, 0.7, 0.015, 0.8, 7);
    Noise scatter(99);
    for (int k = 0; k < 18; ++k) {
        const double at = scatter.uniform(0.05, 0.8);
        addNoiseHit(t, at, 0.03, scatter.uniform(900, 3600), 1.5, 0.006, 0.4 * decay(at, 0.45), 100 + k);
    }
    return finish(std::move(t), kEventLevel);
}

Track stickVoice() {
    const double seconds = 0.46;
    Track t(framesOf(seconds), false);
    // A spring: the pitch jumps up and wobbles back down while the twang dies away.
    const double base = 230;
    double phase = 0;
    const std::vector<double> twang{1.0, 0.45, 0.22, 0.1, 0.05};
    for (long i = 0; i < t.size(); ++i) {
        const double s = static_cast<double>(i) / kSampleRate;
        const double wobble = 0.3 * decay(s, 0.12) * std::sin(kTwoPi * 14 * s);
        const double hz = base * (1 + 0.5 * (1 - decay(s, 0.03))) * (1 + wobble);
        const double amp = std::min(1.0, s / 0.003) * decay(s, 0.13);
        t.add(i, static_cast<float>(0.8 * amp * harmonics(phase, hz, twang)));
        phase += kTwoPi * hz / kSampleRate;
    }
    addNoiseHit(t, 0.0, 0.02, 1500, 1.0, 0.004, 0.3, 5);  // the contact tap
    return finish(std::move(t), kEventLevel);
}

Track iceBreak() {
    Track t(framesOf(0.7), false);
    addNoiseHit(t, 0.0, 0.1, 5200, 0.9, 0.018, 1.0, 31);  // the crack
    addNoiseHit(t, 0.0, 0.05, 2200, 1.2, 0.008, 0.5, 32);
    // Ringing glass: a cluster of inharmonic partials with their own decays.
    const double partials[][3] = {{2093, 0.16, 0.35}, {3154, 0.11, 0.3}, {4231, 0.08, 0.25},
                                  {5319, 0.06, 0.2}, {6788, 0.045, 0.15}};
    Noise phases(41);
    for (const auto& p : partials) addPing(t, 0.004, p[0], p[1], p[2], phases.uniform(0, kTwoPi));
    // Shards tinkling down.
    Noise shards(77);
    for (int k = 0; k < 9; ++k) {
        const double at = 0.06 + 0.05 * k + shards.uniform(0, 0.03);
        addPing(t, at, shards.uniform(2600, 6400), shards.uniform(0.02, 0.045), 0.22 * decay(at, 0.35),
                shards.uniform(0, kTwoPi));
    }
    return finish(std::move(t), kEventLevel);
}

Track woodBreak() {
    Track t(framesOf(0.55), false);
    // The knock: a hollow body ringing briefly.
    const double knock[][3] = {{185, 0.09, 0.6}, {428, 0.05, 0.6}, {721, 0.035, 0.5}, {1153, 0.02, 0.35}};
    for (const auto& k : knock) addPing(t, 0.0, k[0], k[1], k[2]);
    for (const auto& k : knock) addPing(t, 0.085, k[0] * 1.32, k[1] * 0.7, k[2] * 0.45);
    addNoiseHit(t, 0.0, 0.2, 900, 1.1, 0.05, 0.9, 51);  // the crunch
    // Splinters crackling.
    Noise splinters(63);
    for (int k = 0; k < 10; ++k) {
        const double at = splinters.uniform(0.02, 0.32);
        addNoiseHit(t, at, 0.03, splinters.uniform(600, 2000), 2.0, 0.007, 0.45 * decay(at, 0.2), 200 + k);
    }
    return finish(std::move(t), kEventLevel);
}

Track click() {
    Track t(framesOf(0.06), false);
    addPing(t, 0.0, 1760, 0.008, 0.7);
    addPing(t, 0.0, 880, 0.014, 0.45);
    addNoiseHit(t, 0.0, 0.02, 4000, 0.8, 0.003, 0.35, 3);
    return finish(std::move(t), kInterfaceLevel);
}

namespace {

// A struck mallet note: a bright attack over a warm body, ringing down.
Track malletNote(double midiNote) {
    Track t(framesOf(0.5), false);
    const double hz = noteHz(midiNote);
    addPing(t, 0.0, hz, 0.11, 0.7);
    addPing(t, 0.0, hz * 2, 0.06, 0.3, 0.4);
    addPing(t, 0.0, hz * 3.98, 0.025, 0.22, 1.1);  // the bar's bright overtone
    addPing(t, 0.0, hz / 2, 0.05, 0.18);
    addNoiseHit(t, 0.0, 0.02, hz * 2, 1.5, 0.004, 0.25, 17);  // the mallet's strike
    return finish(std::move(t), kStarLevel);
}

}  // namespace

Track purchase() {
    Track t(framesOf(0.5), false);
    Timbre bell;
    bell.harmonics = {1.0, 0.3, 0.12, 0.05};
    bell.envelope = {0.003, 0.12, 0.25, 0.2};
    addTone(t, 0.0, 0.06, noteHz(83), 0.5, bell);   // B5
    addTone(t, 0.08, 0.14, noteHz(88), 0.6, bell);  // E6
    addPing(t, 0.08, noteHz(100), 0.08, 0.12);
    addNoiseHit(t, 0.0, 0.05, 6000, 1.0, 0.01, 0.25, 21);  // the coins' rattle
    addNoiseHit(t, 0.07, 0.05, 7000, 1.0, 0.01, 0.2, 22);
    return finish(std::move(t), kInterfaceLevel);
}

Track stickPick() {
    Track t(framesOf(0.12), false);
    Timbre pluck;
    pluck.harmonics = {1.0, 0.35, 0.15};
    pluck.envelope = {0.004, 0.05, 0.3, 0.04};
    addGlide(t, 0.0, 0.06, 520, 880, 0.7, pluck);
    addNoiseHit(t, 0.0, 0.015, 3000, 1.0, 0.003, 0.25, 25);
    return finish(std::move(t), kStickLevel);
}

Track stickDrop() {
    Track t(framesOf(0.16), false);
    // A small hollow block knocked once: its two lowest modes and a click.
    addPing(t, 0.0, 640, 0.028, 0.7);
    addPing(t, 0.0, 1510, 0.014, 0.35, 0.7);
    addPing(t, 0.0, 320, 0.02, 0.25);
    addNoiseHit(t, 0.0, 0.02, 2500, 1.2, 0.004, 0.4, 27);
    return finish(std::move(t), kStickLevel);
}

Track stickRefused() {
    Track t(framesOf(0.33), false);
    Timbre buzz;
    buzz.harmonics = {1.0, 0.5, 0.45, 0.3, 0.25, 0.18, 0.12, 0.08};
    buzz.envelope = {0.006, 0.03, 0.7, 0.03};
    addTone(t, 0.0, 0.09, noteHz(63), 0.45, buzz);   // E flat 4
    addTone(t, 0.15, 0.12, noteHz(59), 0.45, buzz);  // B 3
    return finish(std::move(t), kStickLevel);
}

Track starNote1() { return malletNote(84); }  // C6
Track starNote2() { return malletNote(88); }  // E6
Track starNote3() { return malletNote(91); }  // G6

Track death() {
    Track t(framesOf(0.66), false);
    Timbre squawk;
    squawk.harmonics = {1.0, 0.7, 0.5, 0.35, 0.22, 0.14, 0.08};
    squawk.envelope = {0.01, 0.1, 0.75, 0.12};
    squawk.vibratoDepth = 0.05;
    squawk.vibratoHz = 11;
    squawk.vibratoDelay = 0.05;
    addGlide(t, 0.0, 0.45, 900, 260, 0.55, squawk);
    // The puff of feathers: soft, airy noise blooming and fading.
    addNoiseHit(t, 0.0, 0.4, 1800, 0.6, 0.12, 0.35, 29, 0.03);
    addThump(t, 0.0, 0.15, 180, 90, 0.03, 0.05, 0.3);
    return finish(std::move(t), kEventLevel);
}

}  // namespace app::sounds
