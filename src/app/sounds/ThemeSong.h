#pragma once
// The music: a cheerful 16-bar tune (melody with echo, bouncy bass, off-beat chords, a soft pad
// and light drums) at 140 beats per minute, written as a seamless loop.
#include "app/sounds/Synth.h"

namespace app::sounds {

/// Beats per minute of the music; a beat is a whole number of samples.
inline constexpr int kThemeTempo = 140;
/// Bars of four beats in one pass of the loop.
inline constexpr int kThemeBars = 16;

/// One pass of the loop (about 27.4 s); its last sample runs smoothly into its first.
Track themeSong();

}  // namespace app::sounds
