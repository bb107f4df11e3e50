#pragma once
// The options' reach into the sound table: entry 0 is the music, every later entry a sound
// effect; muting sets the mute switch of the entries' sound players.
namespace platform {
class Scene;
}

namespace menu {

/// Mutes (true) or unmutes the music, entry 0 of the sound table; nothing without a table.
void setMusicMuted(platform::Scene& scene, bool muted);
/// Mutes (true) or unmutes every sound table entry from index 1 to the last.
void setSoundEffectsMuted(platform::Scene& scene, bool muted);

}  // namespace menu
