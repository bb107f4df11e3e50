#pragma once
// The sound table: made in the main menu and kept across every later scene load, it owns one
// sound source per named entry and plays or stops sounds by name for the rest of the game.
// Entry 0 is the music: it starts with the table, plays at full volume in the main menu and
// quietly elsewhere. A later table (the main menu loaded again) removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "presentation/Sound.h"

namespace presentation {

class AudioManager : public platform::Component {
public:
    /// Output mixer group of every entry's source.
    std::string mixerGroup;
    /// The table that survives scene loads; empty until the first table is set up.
    inline static AudioManager* instance = nullptr;
    /// The entries; entry 0 is the music.
    std::vector<Sound> sounds;

    /// Music volume outside the main menu, and in it.
    static constexpr float kMusicVolumeInThemes = 0.05f;
    static constexpr float kMusicVolumeInMenu = 1.0f;

    /// Keeps the first table alive across loads (a later one removes itself) and gives each entry
    /// its own source with the entry's clip, volume, pitch, loop and the table's mixer group.
    void onSetup() override;
    /// Starts the music ("ThemeSong").
    void onCreate() override;
    /// Entry 0 at the main menu's or the theme scenes' music volume.
    void onFrame() override;
    void onDestroy() override;

    /// Plays the first entry named `sound` from its start, volume and pitch varied by a fresh
    /// random share of their variance; a name no entry has does nothing.
    void Play(std::string_view sound);
    /// Stops the first entry named `sound`; a name no entry has does nothing.
    void Stop(std::string_view sound);
    /// Mutes every entry's source (volumes kept).
    void MuteSound();
    /// Unmutes every entry's source.
    void MuteSoundFalse();

    /// The first entry named `sound`, or nullptr.
    Sound* entry(std::string_view sound);

private:
    void setMuteAll(bool mute);
    bool isTheKeptTable() const { return instance == this; }
};

}  // namespace presentation
