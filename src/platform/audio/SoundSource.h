#pragma once
// A sound player as a component of a scene object: one clip with its volume, pitch, loop, mute
// switch and output mixer group, played and stopped by game code. Clips are WAV files under the
// assets folder's sounds/ ("Music/Theme.wav" is assets/sounds/Music/Theme.wav).
//
// The player is made on the host's audio output (setOutput); without one the game runs silent:
// the player keeps every setting and reports playing as a real source would, on the game clock.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class AudioDevice;
class SoundPlayer;
template <class T> class TypeBuilder;

class SoundSource : public Component {
public:
    SoundSource();
    ~SoundSource() override;

    /// The output every sound source made afterwards plays on (nullptr: silent). The host sets it
    /// once before loading scenes; the device must outlive those sources.
    static void setOutput(AudioDevice* device);

    /// Sets the clip by its path under the assets folder's sounds/ (empty for none). A file that
    /// cannot be read leaves the source without a clip and says why in the log.
    void setClip(const std::string& path);
    const std::string& clip() const { return clip_; }
    /// Base volume in [0, 1] (clamped); kept while muted.
    void setVolume(float volume);
    float volume() const;
    /// Pitch factor, 1 = unchanged (clamped to the player's range).
    void setPitch(float pitch);
    float pitch() const;
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    /// Mute switch: silent while on, volume kept; stays on across play and stop.
    void setMute(bool mute);
    bool mute() const { return mute_; }
    /// Output mixer group by name (empty for none).
    void setGroup(const std::string& group);
    const std::string& group() const { return group_; }

    /// Plays the clip from its start; a source already playing starts again. No clip: nothing.
    void play();
    /// Stops playing; the position returns to the start.
    void stop();
    /// Whether the clip is playing (on the game clock when silent).
    bool isPlaying() const;
    /// Seconds into the clip; 0 when stopped.
    double time() const;
    /// How many times play() has started the clip since the source was made.
    int playCount() const { return plays_; }

    /// Applies the settings a scene file gave the source to its player.
    void onSetup() override;

    /// Describes the fields that scene files and dumps see.
    static void describe(TypeBuilder<SoundSource> type);

private:
    SoundPlayer& player() const;
    // Silent players measure play time on their device's clock: keep it on the game's time.
    void syncClock() const;

    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    std::string group_;
    int plays_ = 0;
    mutable std::unique_ptr<SoundPlayer> player_;
};

}  // namespace platform
