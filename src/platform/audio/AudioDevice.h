#pragma once
// The audio output: one OpenAL device and context, the mixer groups, the clip cache and the game
// clock that silent players run on. The host creates one and passes it to its sound players.
//
// Without an audio device (opening fails, or silent mode was asked for) the game runs silent:
// players keep all their state and report "playing" as a real source would, nothing fails, and
// one line says sound is off. Everything here runs on the main thread.
//
// A device must outlive the players made on it; if it does not, its players turn silent when it
// goes (their state kept, their clock stopped) rather than dangle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioGroups.h"
#include "platform/audio/SoundClipCache.h"

namespace platform {

class LogSink;
class SoundClip;
class SoundPlayer;

struct AudioDeviceOptions {
    bool silent = false;     // open no output at all: every player is silent
    std::string deviceName;  // empty: the system's default output
    LogSink* log = nullptr;  // receives the "sound is off" line and misuse warnings; stderr when null
};

class AudioDevice {
public:
    /// Opens the output named in `options` (the default one unless named); on failure, or when
    /// `options.silent`, runs silent. Never throws.
    explicit AudioDevice(AudioDeviceOptions options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The device made current with makeCurrent(), else a process-wide one opened with default
    /// options on first use and closed at exit.
    static AudioDevice& current();
    /// Makes this device the one current() returns, until it is destroyed.
    void makeCurrent();

    /// True when an output is open and players make sound; false in silent mode.
    bool audible() const;
    /// The output's own name ("No Output" for OpenAL's null driver); empty when silent.
    const std::string& outputName() const { return outputName_; }

    /// WAV clips by path, shared by everything that plays on this device.
    SoundClipCache& clips() { return clips_; }

    /// Sets the volume of mixer group `name` (clamped to [0, 1]) and updates the gain of every
    /// player routed to it at once.
    void setGroupVolume(const std::string& name, float volume);
    /// Volume of mixer group `name`; 1 for the empty name and for groups never set.
    float groupVolume(const std::string& name) const { return groups_.groupVolume(name); }
    const AudioGroups& groups() const { return groups_; }

    /// Game time in seconds; the host sets it every frame. Silent players measure how long they
    /// have been playing on this clock, so the game never depends on the wall clock.
    void setGameTime(double seconds) { gameTime_ = seconds; }
    /// Holds every sound where it is (the game is minimised or unfocused) or lets it go on.
    /// Uses the device's own pause where OpenAL Soft offers it; otherwise does nothing.
    void setPaused(bool paused);
    double gameTime() const { return gameTime_; }

    /// Records a warning about misuse or trouble, on the log or on stderr.
    void warn(const std::string& text) const;

private:
    friend class SoundPlayer;
    struct Backend;
    struct Upload {
        std::shared_ptr<const SoundClip> clip;
        std::uint32_t buffer;
    };

    // For players: make this device's context the one OpenAL calls go to.
    void bind() const;
    // A new source, or 0 (silent player) when there is no output or no source left.
    std::uint32_t createSource();
    void destroySource(std::uint32_t source);
    // The audio buffer holding `clip` on this device, uploaded on first use; 0 when it cannot be.
    std::uint32_t bufferFor(const std::shared_ptr<const SoundClip>& clip);
    void attach(SoundPlayer& player);
    void detach(SoundPlayer& player);
    void say(const std::string& line) const;

    AudioDeviceOptions options_;
    std::unique_ptr<Backend> backend_;
    std::string outputName_;
    AudioGroups groups_;
    SoundClipCache clips_;
    std::vector<SoundPlayer*> players_;  // in creation order; for group updates and teardown
    std::vector<Upload> uploads_;        // few clips per game: a linear scan is fine
    double gameTime_ = 0;
    bool warnedNoSources_ = false;
};

}  // namespace platform
