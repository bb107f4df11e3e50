#include "menu/SoundMutes.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/Scene.h"
#include "presentation/AudioManager.h"

namespace menu {

namespace {

constexpr size_t kMusicEntry = 0;

// The kept table when there is one: a table made again by a later load of the menu removes
// itself at the end of its first frame, and muting it would leave the music that plays alone.
presentation::AudioManager* soundTable(platform::Scene& scene) {
    if (presentation::AudioManager::instance) return presentation::AudioManager::instance;
    return scene.findComponent<presentation::AudioManager>();
}

void setMuted(platform::Scene& scene, size_t first, size_t last, bool muted) {
    presentation::AudioManager* table = soundTable(scene);
    if (!table) return;
    auto& sounds = table->sounds;
    for (size_t i = first; i < sounds.size() && i <= last; ++i)
        if (sounds[i].source) sounds[i].source->setMute(muted);
}

}  // namespace

void setMusicMuted(platform::Scene& scene, bool muted) { setMuted(scene, kMusicEntry, kMusicEntry, muted); }

void setSoundEffectsMuted(platform::Scene& scene, bool muted) {
    setMuted(scene, kMusicEntry + 1, static_cast<size_t>(-1), muted);
}

}  // namespace menu
