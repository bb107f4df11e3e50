/*
 * Builds immutable clips from a file, from WAV bytes or from raw samples. load() reads the whole
 * file and passes it to fromWav(), which leaves decoding to readWav(). Failures come back as
 * nullptr with the reason in error; on success error is left untouched by the code here, so test
 * the pointer, not the text.
 */
#include "platform/audio/SoundClip.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

// Sound effects and music loops are small; anything this big is not a game sound but a mistake.
constexpr std::uintmax_t kMaxFileBytes = 512u << 20;

}  // namespace

std::shared_ptr<const SoundClip> SoundClip::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open: " + std::strerror(errno);
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg() gives -1 on failure. This test must precede the unsigned cast below, where -1 would
    // turn into a huge size and be reported as too large.
    if (size < 0) {
        error = path + ": cannot read its size";
        return nullptr;
    }
    if (static_cast<std::uintmax_t>(size) > kMaxFileBytes) {
        error = path + ": " + std::to_string(size) + " bytes is too large for a sound clip";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and goes on as zero bytes, leaving the verdict to readWav().
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = path + ": read failed after " + std::to_string(in.gcount()) + " bytes";
        return nullptr;
    }
    return fromWav(bytes, path, error);
}

std::shared_ptr<const SoundClip> SoundClip::fromWav(std::span<const std::uint8_t> bytes,
                                                    const std::string& name, std::string& error) {
    PcmSound pcm;
    if (!readWav(bytes, name, pcm, error)) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const SoundClip>(new SoundClip(name, std::move(pcm)));
}

std::shared_ptr<const SoundClip> SoundClip::fromSamples(std::span<const std::int16_t> samples,
                                                        int sampleRate, int channels,
                                                        const std::string& name, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = name + ": " + what;
        return nullptr;
    };
    if (channels != 1 && channels != 2) return fail("a clip needs 1 or 2 channels, not " + std::to_string(channels));
    if (sampleRate <= 0) return fail("a clip needs a positive sample rate, not " + std::to_string(sampleRate));
    // Rejects a trailing partial frame: 5 samples in 2 channels leave a remainder of 1, while 4
    // samples make 2 frames and 8 bytes of data.
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0)
        return fail(std::to_string(samples.size()) + " samples do not make whole " + std::to_string(channels) +
                    "-channel frames");
    PcmSound pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = channels;
    pcm.bitsPerSample = 16;
    pcm.data.resize(samples.size() * sizeof(std::int16_t));
    // Copied as they lie in memory, so the samples stay in host byte order and the caller's span
    // may go away afterwards.
    std::memcpy(pcm.data.data(), samples.data(), pcm.data.size());
    return std::shared_ptr<const SoundClip>(new SoundClip(name, std::move(pcm)));
}

}  // namespace platform
