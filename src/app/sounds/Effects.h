#pragma once
// The game's short sound effects, each a pure function of nothing: the same call always
// gives the same samples.
#include "app/sounds/Synth.h"

namespace app::sounds {

/// A bright whistle gliding upward (a candy is collected), about 0.45 s.
Track candyWhistle();
/// A short happy fanfare rising to a held high note (three candies), about 1.55 s.
Track rewardVoice();
/// A noisy boom with a low thump and a long decay (explosives), about 1.4 s.
Track tntExplosion();
/// A springy "boing" (the bird bounces off a stick), about 0.45 s.
Track stickVoice();
/// A glassy crack with falling shards (ice breaks), about 0.7 s.
Track iceBreak();
/// A woody knock with a splintering crunch (wood breaks), about 0.55 s.
Track woodBreak();
/// A short soft tick for buttons, about 0.06 s.
Track click();

}  // namespace app::sounds
