#pragma once
// Note-level voices shared by the sound effects and the music: an additive tone with an
// envelope and optional vibrato or glide, a decaying filtered-noise hit and a pitch-dropping
// drum thump. Each adds its samples into a Track at a start time in seconds.
#include <cstdint>
#include <vector>

#include "app/sounds/Synth.h"

namespace app::sounds {

/// How a tone sounds: harmonic amplitudes (fundamental first), envelope and vibrato.
struct Timbre {
    std::vector<double> harmonics{1.0};
    Adsr envelope;
    double vibratoDepth = 0;  // fraction of the frequency
    double vibratoHz = 0;
    double vibratoDelay = 0;  // seconds before the vibrato fades in
};

/// Adds a tone of `hz` hertz starting at `start` s, held `held` s, at amplitude `gain`.
void addTone(Track& track, double start, double held, double hz, double gain, const Timbre& timbre);

/// Adds a tone whose frequency glides exponentially from `fromHz` to `toHz` over `held` s.
void addGlide(Track& track, double start, double held, double fromHz, double toHz, double gain,
              const Timbre& timbre);

/// Adds `seconds` of seeded white noise through a band-pass at `hz` (quality `q`), with a
/// `attack`-second rise and an exponential fall of time constant `tau` seconds.
void addNoiseHit(Track& track, double start, double seconds, double hz, double q, double tau,
                 double gain, std::uint32_t seed, double attack = 0.001);

/// Adds a drum thump: a sine falling from `fromHz` to `toHz` (time constant `pitchTau` s) with
/// an amplitude fall of time constant `tau` s, lasting `seconds`.
void addThump(Track& track, double start, double seconds, double fromHz, double toHz, double pitchTau,
              double tau, double gain);

/// Adds a struck, inharmonic ping (a glass or bell partial): a sine of `hz` with an exponential
/// fall of time constant `tau` seconds, lasting five time constants.
void addPing(Track& track, double start, double hz, double tau, double gain, double phase = 0);

}  // namespace app::sounds
