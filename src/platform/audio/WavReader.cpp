/*
 * Walks the chunks of a WAV file held in memory and copies out the samples of its first 'data'
 * chunk. readWav() checks the 12-byte file header, then steps from chunk to chunk, passing 'fmt '
 * bodies to readFormat() and skipping ids it does not know. A valid format must come before the
 * samples, since their frame size is checked against it. Each refusal returns false with a
 * message, and the output is written only after the checks have passed.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;
// The tail of the KSDATAFORMAT_SUBTYPE_PCM GUID; its first two bytes hold the format code.
constexpr std::uint8_t kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Combines single bytes, so the result is the same on any host: 0x44 0xAC gives 0xAC44, which is
// 44100.
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t le32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not
    // fit after moving up 24 bits.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// Compares exactly four bytes with no terminator, so the caller must have made sure that four are
// readable.
bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Chunk ids are meant to be printable; show anything else as hex so a message stays readable.
std::string tagText(const std::uint8_t* p) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // One unprintable byte turns the whole id into hex: 'a', 'b', 0, 1 becomes 0x61620001.
        if (p[i] < 0x20 || p[i] > 0x7E) {
            static const char* digits = "0123456789abcdef";
            std::string hex = "0x";
            for (int j = 0; j < 4; ++j) {
                hex += digits[p[j] >> 4];
                hex += digits[p[j] & 0xF];
            }
            return hex;
        }
        text += static_cast<char>(p[i]);
    }
    return "'" + text + "'";
}

// Codes not listed give an empty string, so the message then shows the number alone.
std::string formatName(std::uint16_t code) {
    switch (code) {
        case 2: return " (ADPCM)";
        case kFormatFloat: return " (IEEE float)";
        case 6: return " (A-law)";
        case 7: return " (mu-law)";
        case 0x55: return " (MP3)";
        default: return "";
    }
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Reads a 'fmt ' chunk body; returns a complaint, or nothing when the format is one we play.
std::optional<std::string> readFormat(const std::uint8_t* p, std::uint32_t size, Format& f) {
    if (size < 16) return "its 'fmt ' chunk is " + std::to_string(size) + " bytes; at least 16 are needed";
    f.code = le16(p);
    f.channels = le16(p + 2);
    // A rate above the int range is capped instead of turning negative; the range check below then
    // refuses it.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(le32(p + 4), 0x7FFFFFFF));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (f.code == kFormatExtensible) {
        // 40 bytes are the 16 basic ones, a 2-byte extension size and the 22-byte extension that
        // this size must cover.
        if (size < 40 || le16(p + 16) < 22)
            return std::string("its extensible 'fmt ' chunk is too short to name a sample format");
        // The GUID follows the extension size (2 bytes), the valid bits (2) and the channel mask
        // (4): 16 + 8 = 24.
        const std::uint8_t* guid = p + 24;
        if (std::memcmp(guid + 2, kSubformatTail, sizeof kSubformatTail) != 0)
            return std::string("its extensible format names an unknown sample format");
        // The real code replaces the extensible marker, so the checks below treat both header
        // forms alike; extensible float is refused as format 3.
        f.code = le16(guid);
    }
    if (f.code != kFormatPcm)
        return "it uses sample format " + std::to_string(f.code) + formatName(f.code) +
               "; only PCM (format 1) is supported";
    if (f.bits != 8 && f.bits != 16)
        return "it has " + std::to_string(f.bits) + "-bit samples; only 8-bit and 16-bit PCM are supported";
    if (f.channels != 1 && f.channels != 2)
        return "it has " + std::to_string(f.channels) + " channels; only mono and stereo are supported";
    if (f.sampleRate <= 0 || f.sampleRate > kMaxSampleRate)
        return "its sample rate " + std::to_string(f.sampleRate) + " Hz is outside 1.." +
               std::to_string(kMaxSampleRate);
    // 16-bit stereo needs 2 * 16 / 8 = 4. Having passed this and the checks above, blockAlign is
    // 1, 2 or 4, so readWav() can divide by it.
    if (f.blockAlign != f.channels * f.bits / 8)
        return "its block size is " + std::to_string(f.blockAlign) + " bytes but " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bits) +
               "-bit samples take " + std::to_string(f.channels * f.bits / 8);
    return std::nullopt;
}

}  // namespace

bool readWav(std::span<const std::uint8_t> bytes, const std::string& name, PcmSound& out,
             std::string& error) {
    auto fail = [&](const std::string& what) {
        error = name + ": " + what;
        return false;
    };
    // 12 bytes hold 'RIFF', the size field and 'WAVE', which are read below without further
    // checks.
    if (bytes.size() < 12)
        return fail("too short to be a WAV file (" + std::to_string(bytes.size()) + " bytes)");
    const std::uint8_t* base = bytes.data();
    if (tagIs(base, "RIFX")) return fail("big-endian (RIFX) WAV files are not supported");
    if (!tagIs(base, "RIFF")) return fail("not a WAV file: it does not start with 'RIFF'");
    if (!tagIs(base + 8, "WAVE")) return fail("not a WAV file: its RIFF type is " + tagText(base + 8) + ", not 'WAVE'");

    // The RIFF size field is often wrong in files from careless writers; the real byte count and
    // each chunk's own size decide instead.
    Format format;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Needs a complete 8-byte chunk header; fewer bytes left at the end are ignored.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* header = base + pos;
        const std::uint32_t size = le32(header + 4);
        const std::size_t bodyAt = pos + 8;
        const std::size_t remaining = bytes.size() - bodyAt;
        // Comparing with the bytes left, not adding size to the position first, avoids overflow
        // where size_t has 32 bits. It also keeps the reads of the chunk body inside the input.
        if (size > remaining)
            return fail("its " + tagText(header) + " chunk at byte " + std::to_string(pos) + " declares " +
                        std::to_string(size) + " bytes but only " + std::to_string(remaining) +
                        " follow (is the file cut short?)");
        if (tagIs(header, "fmt ")) {
            // If several 'fmt ' chunks precede the samples, the last one counts, as readFormat()
            // overwrites the fields.
            if (auto complaint = readFormat(base + bodyAt, size, format)) return fail(*complaint);
            haveFormat = true;
        } else if (tagIs(header, "data")) {
            if (!haveFormat) return fail("its 'data' chunk comes before any 'fmt ' chunk");
            const auto frameBytes = static_cast<std::uint32_t>(format.blockAlign);
            if (size == 0) return fail("its 'data' chunk holds no samples");
            // With 4-byte frames, 10 bytes would leave half a frame and are refused.
            if (size % frameBytes != 0)
                return fail("its 'data' chunk holds " + std::to_string(size) + " bytes, not a whole number of " +
                            std::to_string(frameBytes) + "-byte frames");
            // No refusal follows from here on, so a failed call leaves `out` as it was.
            out.sampleRate = format.sampleRate;
            out.channels = format.channels;
            out.bitsPerSample = format.bits;
            const std::uint8_t* body = base + bodyAt;
            if (format.bits == 8) {
                out.data.assign(body, body + size);
            } else {
                // Little-endian on disk; host order in memory, as the audio device expects it.
                out.data.resize(size);
                // size is even here, because 16-bit frames take 2 or 4 bytes, so reading two bytes
                // at a time stays inside the body.
                for (std::uint32_t i = 0; i < size; i += 2) {
                    const std::uint16_t v = le16(body + i);
                    std::memcpy(out.data.data() + i, &v, 2);
                }
            }
            return true;
        }
        // A 5-byte body starting at 44 puts the next header at 50. If the file omits the last pad
        // byte, pos ends one past the end and the loop stops.
        pos = bodyAt + size + (size & 1u);  // chunks are padded to even sizes
    }
    // A 'data' chunk without a format has already been refused, so here the file has neither.
    if (!haveFormat) return fail("it has no 'fmt ' chunk");
    return fail("it has no 'data' chunk");
}

}  // namespace platform
