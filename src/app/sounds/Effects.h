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
/// A bright coin chime, two notes up (a purchase), about 0.5 s.
Track purchase();
/// A soft quick pluck sliding up (a stick is picked up), about 0.12 s.
Track stickPick();
/// A short wooden knock (a stick settles on its point), about 0.16 s.
Track stickDrop();
/// Two low buzzing notes falling, "uh-uh" (a drop is refused), about 0.32 s.
Track stickRefused();
/// A mallet note for each star of the end panel, rising from the first to the third (C6, E6,
/// G6), about 0.5 s each.
Track starNote1();
Track starNote2();
Track starNote3();
/// A falling, wobbling squawk with a puff of feathers (the bird dies), about 0.65 s.
Track death();

}  // namespace app::sounds
