#pragma once
// One sound player: a clip played through one audio source with its own volume, pitch, loop,
// mute switch and output mixer group.
//
// The gain sent to the output is volume x group volume, or 0 while muted: muting never changes
// the volume, and a muted player stays muted when played.
//
// A silent player (no output, no source left, or a clip the output could not take) keeps every
// setting and behaves as if it played: after play() it reports playing until its clip has run
// for duration / pitch seconds of the device's game time, or forever while looping; time()
// advances on the same clock.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioDevice;
class SoundClip;

class SoundPlayer {
public:
    /// Lowest and highest pitch; values beyond are clamped (1 = unchanged, 2 = an octave up).
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    /// A stopped player with no clip, volume 1, pitch 1, no loop, not muted and no group.
    explicit SoundPlayer(AudioDevice& device);
    /// The same on AudioDevice::current().
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Sets the clip to play (nullptr for none); stops the player first.
    void setClip(std::shared_ptr<const SoundClip> clip);
    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

    /// Base volume, clamped to [0, 1]; a NaN is refused with a warning. Kept while muted.
    void setVolume(float volume);
    float volume() const { return volume_; }
    /// Playback rate and pitch factor, clamped to [kMinPitch, kMaxPitch]; a NaN is refused with a
    /// warning. Takes effect at once, also while playing.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    /// Whether the clip repeats; takes effect at once, also while playing.
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    /// Mute switch: gain 0 while on, the volume kept; stays on across play() and stop().
    void setMute(bool mute);
    bool mute() const { return mute_; }
    /// Routes the player to mixer group `name` (empty for none).
    void setGroup(const std::string& name);
    const std::string& group() const { return group_; }

    /// Gain the output receives now: volume x group volume, 0 while muted. Read back from the
    /// audio source when there is one.
    float gain() const;

    /// Plays the clip from its start; a player already playing starts again. Without a clip,
    /// nothing happens.
    void play();
    /// Stops playing; the position returns to the start.
    void stop();
    /// Whether the clip is playing: the source's own state, or the silent clock (see above).
    bool isPlaying() const;
    /// Playback position within the clip in seconds (it wraps while looping); 0 when stopped.
    double time() const;
    /// Moves a playing clip to `seconds` from its start (clamped into the clip); no effect when
    /// stopped, since play() always starts at 0.
    void setTime(double seconds);

    /// True when this player makes sound through an audio source.
    bool audible() const { return source_ != 0 && bufferAttached_; }

private:
    friend class AudioDevice;

    void applyGain();
    void applyPitch();
    // Silent clock: the clip was at `silentOffset_` seconds at game time `silentSince_`.
    double silentRun() const;  // clip seconds played so far, before wrapping a loop
    bool silentPlaying() const;
    double silentPosition() const;
    void rebaseSilentClock();
    double now() const;
    void warn(const std::string& text) const;
    // The device is going away: keep the state, drop the source, stop the clock.
    void loseDevice();

    AudioDevice* device_;
    std::uint32_t source_ = 0;
    bool bufferAttached_ = false;
    std::shared_ptr<const SoundClip> clip_;
    std::string group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;  // play() was called and stop() not since (the silent clock may end it)
    double silentSince_ = 0;
    double silentOffset_ = 0;
    double frozenTime_ = 0;  // the game time when the device went away
};

}  // namespace platform
