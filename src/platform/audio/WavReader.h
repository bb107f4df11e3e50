#pragma once
// Decodes RIFF/WAVE files holding 8-bit or 16-bit PCM, mono or stereo. Anything else is refused
// with a message that says what the file holds and what would be accepted.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Decoded PCM sound data, interleaved frame by frame.
struct PcmSound {
    int sampleRate = 0;     // frames per second
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 (unsigned, silence at 128) or 16 (signed, host byte order)
    std::vector<std::uint8_t> data;

    /// Bytes per frame (all channels of one sample instant).
    int frameBytes() const { return channels * bitsPerSample / 8; }
    /// Number of frames in `data`.
    std::size_t frameCount() const { return frameBytes() > 0 ? data.size() / frameBytes() : 0; }
    /// Length in seconds at the native rate.
    double duration() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }
};

/// Decodes the bytes of a WAV file into `out`. False with `error` = "<name>: <what is wrong>"
/// for anything but a well-formed 8/16-bit PCM mono/stereo file with at least one frame.
bool readWav(std::span<const std::uint8_t> bytes, const std::string& name, PcmSound& out,
             std::string& error);

}  // namespace platform
