// The three options of the main menu: each has a stored key (0 on, 1 off), a state field, a
// marker shown while it is off and, for music and sound effects, mutes on the sound table.
#include "menu/MenuManager.h"
#include "menu/SoundMutes.h"
#include "platform/services/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"

namespace menu {

namespace {

using MuteFn = void (*)(platform::Scene&, bool);

void showMarker(const platform::ObjectRef& marker, bool shown) {
    if (platform::SceneObject* o = marker.get()) o->setActive(shown);
}

// Applies an option's state: 1 is off (marker shown, entries muted), anything else on.
void apply(platform::Scene& scene, int state, const platform::ObjectRef& marker, MuteFn mute) {
    bool off = state == 1;
    showMarker(marker, off);
    if (mute) mute(scene, off);
}

// The toggle: a state that is not 0 turns the option on, 0 turns it off; the store follows.
void toggle(platform::Component& self, int& state, std::string_view key, const platform::ObjectRef& marker,
            MuteFn mute) {
    bool turnOff = state == 0;
    showMarker(marker, turnOff);
    if (mute) mute(self.scene(), turnOff);
    state = turnOff ? 1 : 0;
    self.runtime().prefs().setInt(key, state);
}

}  // namespace

void MenuManager::setInitialSongStatus() {
    muteSongCount = runtime().prefs().getInt(progress::keys::SongStatusCount);
    apply(scene(), muteSongCount, SongOffImage, &setMusicMuted);
}

void MenuManager::setInitialSoundEffectsStatus() {
    muteSoundEffectsCount = runtime().prefs().getInt(progress::keys::SoundEffectsStatusCount);
    apply(scene(), muteSoundEffectsCount, SoundsOffImage, &setSoundEffectsMuted);
}

void MenuManager::setInitialVibrationEffectsStatus() {
    // Vibration has no effect here: the bird's goal contact reads the key before vibrating.
    disableVibrationEffectsCount = runtime().prefs().getInt(progress::keys::VibrationEffectsStatusCount);
    apply(scene(), disableVibrationEffectsCount, VibrationsOffImage, nullptr);
}

void MenuManager::muteGameSong() {
    toggle(*this, muteSongCount, progress::keys::SongStatusCount, SongOffImage, &setMusicMuted);
}

void MenuManager::muteSoundEffects() {
    toggle(*this, muteSoundEffectsCount, progress::keys::SoundEffectsStatusCount, SoundsOffImage,
           &setSoundEffectsMuted);
}

void MenuManager::disableVibrationEffects() {
    toggle(*this, disableVibrationEffectsCount, progress::keys::VibrationEffectsStatusCount, VibrationsOffImage,
           nullptr);
}

}  // namespace menu
