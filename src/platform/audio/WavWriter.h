#pragma once
// Writes 16-bit PCM WAV files. The output depends only on the arguments (no dates, no tool
// names), so generated sound assets are byte-for-byte reproducible.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// The bytes of a canonical 44-byte-header 16-bit PCM WAV holding `samples` (interleaved
/// frames, `channels` per frame, `sampleRate` frames per second). Empty with `error` set when
/// the channel count is not 1 or 2, the rate is not positive, or the samples do not fill whole
/// frames.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate,
                                    int channels, std::string& error);

/// Writes encodeWav() to `path`, replacing it through a temporary file so a failed write never
/// leaves half a file. False with `error` naming the file and the reason.
bool writeWav(const std::string& path, std::span<const std::int16_t> samples, int sampleRate,
              int channels, std::string& error);

}  // namespace platform
