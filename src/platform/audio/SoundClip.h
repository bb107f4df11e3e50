#pragma once
// A sound clip: decoded PCM data, immutable once made, shared by every player that plays it.
// Clips know nothing of audio devices; a device uploads a clip the first time one of its
// players is given it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/WavReader.h"

namespace platform {

class SoundClip {
public:
    /// Loads a WAV file. nullptr with `error` = "<path>: <what is wrong>" when the file cannot
    /// be read or is not 8/16-bit PCM mono/stereo.
    static std::shared_ptr<const SoundClip> load(const std::string& path, std::string& error);
    /// Decodes WAV bytes; `name` identifies the clip in messages and in name().
    static std::shared_ptr<const SoundClip> fromWav(std::span<const std::uint8_t> bytes,
                                                    const std::string& name, std::string& error);
    /// A clip of 16-bit samples (interleaved frames of `channels`, `sampleRate` frames per
    /// second). nullptr with `error` set when there is no whole frame, or channels is not 1 or 2,
    /// or the rate is not positive.
    static std::shared_ptr<const SoundClip> fromSamples(std::span<const std::int16_t> samples,
                                                        int sampleRate, int channels,
                                                        const std::string& name, std::string& error);

    /// The file path or given name.
    const std::string& name() const { return name_; }
    /// Length in seconds when played at pitch 1.
    double duration() const { return pcm_.duration(); }
    int sampleRate() const { return pcm_.sampleRate; }
    int channels() const { return pcm_.channels; }
    int bitsPerSample() const { return pcm_.bitsPerSample; }
    std::size_t frameCount() const { return pcm_.frameCount(); }
    /// The samples: 8-bit unsigned or 16-bit signed in host byte order, interleaved.
    const PcmSound& pcm() const { return pcm_; }

private:
    SoundClip(std::string name, PcmSound pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}

    std::string name_;
    PcmSound pcm_;
};

}  // namespace platform
