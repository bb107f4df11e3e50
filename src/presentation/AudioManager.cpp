/*
 * Setup claims the static instance and builds the sources; the start and frame callbacks check
 * that claim first, so a duplicate waiting to be destroyed neither starts the music nor changes
 * its volume. Play and Stop find their entry by name and work on the source that setup stored in
 * it.
 */
#include "presentation/AudioManager.h"

#include "content/Contract.h"
#include "platform/audio/SoundSource.h"
#include "platform/services/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "progress/Numbering.h"

namespace presentation {

void AudioManager::onSetup() {
    if (instance != nullptr) {
        // A table from an earlier scene plays on; this one never takes over.
        object().destroy();
        return;
    }
    instance = this;
    object().keepAcrossLoads();
    for (Sound& s : sounds) {
        s.source = &object().addComponent<platform::SoundSource>();
        s.source->setClip(s.clip);
        s.source->setVolume(s.volume);
        s.source->setPitch(s.pitch);
        s.source->setLoop(s.loop);
        s.source->setGroup(mixerGroup);
    }
}

void AudioManager::onCreate() {
    if (!isTheKeptTable()) return;
    Play(content::sounds::ThemeSong);
}

void AudioManager::onFrame() {
    // The table in the scene always holds the music as entry 0; an empty one has nothing to set.
    if (!isTheKeptTable() || sounds.empty() || sounds.front().source == nullptr) return;
    const bool inMenu = runtime().activeSceneName() == progress::kMainMenu;
    const float volume = inMenu ? kMusicVolumeInMenu : kMusicVolumeInThemes;
    // This replaces whatever volume Play gave entry 0, so the music's own volume and variance last
    // only until the next frame, while its varied pitch stays.
    if (sounds.front().source->volume() != volume) sounds.front().source->setVolume(volume);
}

void AudioManager::onDestroy() {
    // A duplicate also passes through here, and without the check it would clear the kept table's
    // pointer.
    if (instance == this) instance = nullptr;
}

Sound* AudioManager::entry(std::string_view sound) {
    for (Sound& s : sounds)
        if (s.name == sound) return &s;
    return nullptr;
}

void AudioManager::Play(std::string_view sound) {
    Sound* s = entry(sound);
    if (s == nullptr || s->source == nullptr) return;
    platform::Random& random = runtime().random();
    // A variance of 0.2 gives a factor from 0.9 to 1.1. It is applied to the entry's own volume,
    // not the source's current one, so repeated plays do not drift.
    const float r1 = random.range(-s->volumeVariance / 2.0f, s->volumeVariance / 2.0f);
    s->source->setVolume(s->volume * (1.0f + r1));
    const float r2 = random.range(-s->pitchVariance / 2.0f, s->pitchVariance / 2.0f);
    s->source->setPitch(s->pitch * (1.0f + r2));
    s->source->play();
}

void AudioManager::Stop(std::string_view sound) {
    Sound* s = entry(sound);
    if (s == nullptr || s->source == nullptr) return;
    s->source->stop();
}

void AudioManager::MuteSound() { setMuteAll(true); }
void AudioManager::MuteSoundFalse() { setMuteAll(false); }

void AudioManager::setMuteAll(bool mute) {
    for (Sound& s : sounds)
        if (s.source != nullptr) s.source->setMute(mute);
}

}  // namespace presentation
