/*
 * Builds a complete WAV image in memory, then hands it to the whole-file writer. The encoder
 * checks channels, rate, frame alignment and total size before it emits a byte, and reports
 * failure as an empty result. The writer relies on that, since a successful encoding holds at
 * least the header.
 */
#include "platform/audio/WavWriter.h"
#include "platform/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// WAV is little-endian whatever the host is: write every field byte by byte.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Lowest byte first: 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The array type admits only four-character literals; their terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate,
                                    int channels, std::string& error) {
    if (channels != 1 && channels != 2) {
        error = "a WAV needs 1 or 2 channels, not " + std::to_string(channels);
        return {};
    }
    if (sampleRate <= 0) {
        error = "a WAV needs a positive sample rate, not " + std::to_string(sampleRate);
        return {};
    }
    // The channel check above keeps this divisor from being zero. Five stereo samples are refused,
    // while no samples at all pass and give a file of just the header.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        error = std::to_string(samples.size()) + " samples do not make whole " +
                std::to_string(channels) + "-channel frames";
        return {};
    }
    constexpr std::uint64_t kHeaderBytes = 44;
    const std::uint64_t dataBytes = samples.size() * 2;
    // The RIFF size field counts everything after its own first 8 bytes, so 36 header bytes plus
    // the data must fit in 32 bits.
    if (dataBytes + kHeaderBytes - 8 > 0xFFFFFFFFull) {
        error = "too many samples for one WAV file (its sizes are 32-bit)";
        return {};
    }
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    putTag(out, "RIFF");
    // For 1000 samples the data takes 2000 bytes, this field holds 2036 and the whole file is 2044
    // bytes long.
    put32(out, static_cast<std::uint32_t>(kHeaderBytes - 8 + dataBytes));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Length of the format fields that follow, up to the data tag.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 x 4 = 176400.
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    // Two bytes per sample make this length even, so the chunk needs no padding byte.
    put32(out, static_cast<std::uint32_t>(dataBytes));
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, written as FE FF.
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWav(const std::string& path, std::span<const std::int16_t> samples, int sampleRate,
              int channels, std::string& error) {
    std::string why;
    std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate, channels, why);
    if (bytes.empty()) {
        error = path + ": " + why;
        return false;
    }
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace platform
