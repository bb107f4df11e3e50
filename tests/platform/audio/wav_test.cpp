// WAV encoding and decoding, clip loading and the clip cache.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/WavWriter.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first. Shifting, not copying memory, keeps
// the bytes the same on a host of either byte order.
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void put32(Bytes& b, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) b.push_back((v >> s) & 0xFF);
}
// Copies exactly four characters and no terminator, so a shorter name needs its trailing space, as
// in "fmt ".
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The declared size is separate from the body so that a test can make the header lie. Padding
// follows the real body: 3 bytes take one zero byte, which the declared size does not count.
Bytes chunk(const char* tag, const Bytes& body, std::uint32_t declaredSize) {
    Bytes b;
    putTag(b, tag);
    put32(b, declaredSize);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}
Bytes chunk(const char* tag, const Bytes& body) { return chunk(tag, body, std::uint32_t(body.size())); }

// The block size is taken as given, not derived from channels and bits, so a contradictory header
// can be built. The byte rate follows from it: 22050 Hz with 4-byte blocks gives 88200.
Bytes fmtBody(std::uint16_t code, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
              std::uint16_t bits) {
    Bytes b;
    put16(b, code);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * blockAlign);
    put16(b, blockAlign);
    put16(b, bits);
    return b;
}
Bytes pcm16Mono() { return fmtBody(1, 1, 8000, 2, 16); }

// The size field counts the type tag and the chunks but not the 8 bytes before them. With no
// chunks the result is 12 bytes long and declares 4.
Bytes riff(const std::vector<Bytes>& chunks, const char* type = "WAVE", const char* magic = "RIFF") {
    Bytes body;
    putTag(body, type);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    putTag(b, magic);
    put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Little-endian 16-bit values 0, 1, -1 and -32768, covering both signs and the lowest value.
const Bytes kFourSamples = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80};

// For 16-bit data only: the byte count must be even, because all bytes are copied into half as
// many samples. The copy takes the host's byte order.
std::vector<std::int16_t> samplesOf(const PcmSound& pcm) {
    std::vector<std::int16_t> out(pcm.data.size() / 2);
    std::memcpy(out.data(), pcm.data.data(), pcm.data.size());
    return out;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        dir_ = fs::temp_directory_path() /
               ("perch_wav_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left behind by a run that was cut off may already
        // exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void writeBytes(const std::string& p, const Bytes& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test reads it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    fs::path dir_;
};

TEST(WavWriter, WritesTheCanonicalHeaderAndLittleEndianSamples) {
    std::string error;
    // The value 258 is 0x0102 and must come out as 02 01, which a swapped byte order would fail.
    // Six samples make 12 bytes after a 44-byte header: 12 for RIFF, 24 for the format chunk, 8
    // for the data chunk's head.
    const std::vector<std::int16_t> samples = {0, 1, -1, -32768, 32767, 258};
    Bytes bytes = encodeWav(samples, 22050, 2, error);
    ASSERT_EQ(bytes.size(), 44u + 12u) << error;
    Bytes expected = riff({chunk("fmt ", fmtBody(1, 2, 22050, 4, 16)),
                           chunk("data", {0, 0, 1, 0, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x02, 0x01})});
    EXPECT_EQ(bytes, expected);
}

TEST(WavWriter, RefusesWhatNoWavCanHold) {
    std::string error;
    // Each call breaks one rule: three channels, a rate of 0, then three samples that cannot fill
    // two-channel frames. Refusal shows as an empty result plus a message.
    const std::vector<std::int16_t> three = {1, 2, 3};
    EXPECT_TRUE(encodeWav(three, 8000, 3, error).empty());
    EXPECT_NE(error.find("1 or 2 channels"), std::string::npos) << error;
    EXPECT_TRUE(encodeWav(three, 0, 1, error).empty());
    EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
    EXPECT_TRUE(encodeWav(three, 8000, 2, error).empty());
    EXPECT_NE(error.find("whole"), std::string::npos) << error;
}

TEST_F(TempDir, WrittenFileReadsBackAsTheSameClip) {
    std::vector<std::int16_t> samples;
    // The values run from -30000 to 999 * 61 - 30000 = 30939, so they fit 16 bits without
    // wrapping.
    for (int i = 0; i < 1000; ++i) samples.push_back(std::int16_t(i * 61 - 30000));
    std::string error;
    ASSERT_TRUE(writeWav(path("tone.wav"), samples, 11025, 2, error)) << error;
    // No file under the temporary name may remain after a successful write.
    EXPECT_FALSE(fs::exists(path("tone.wav.tmp")));

    auto clip = SoundClip::load(path("tone.wav"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), path("tone.wav"));
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 11025);
    EXPECT_EQ(clip->bitsPerSample(), 16);
    // 1000 interleaved samples over 2 channels make 500 frames, and the duration counts frames,
    // not samples.
    EXPECT_EQ(clip->frameCount(), 500u);
    EXPECT_DOUBLE_EQ(clip->duration(), 500.0 / 11025);
    EXPECT_EQ(samplesOf(clip->pcm()), samples);
}

TEST_F(TempDir, WriteIntoAMissingFolderNamesTheFile) {
    std::string error;
    const std::vector<std::int16_t> one = {0};
    EXPECT_FALSE(writeWav(path("no/such/folder/x.wav"), one, 8000, 1, error));
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(error.rfind(path("no/such/folder/x.wav") + ": cannot write", 0), 0u) << error;
}

TEST(WavReader, AcceptsEightBitStereoPaddedChunksAndExtensiblePcm) {
    PcmSound pcm;
    std::string error;
    // An odd-sized chunk before the data is padded to an even size.
    Bytes eight = riff({chunk("fmt ", fmtBody(1, 2, 8000, 2, 8)), chunk("LIST", {'a', 'b', 'c'}),
                        chunk("data", {128, 0, 255, 128})});
    // A reader that skipped the 3-byte chunk without its pad byte would look for the next chunk
    // head one byte too early. The 8-bit samples stay as stored, unsigned with 128 as silence.
    ASSERT_TRUE(readWav(eight, "eight.wav", pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.bitsPerSample, 8);
    EXPECT_EQ(pcm.frameCount(), 2u);
    EXPECT_EQ(pcm.data, (Bytes{128, 0, 255, 128}));

    // The extensible form appends 24 bytes to the plain 16: a size field of 2, then the 22 bytes
    // it announces, made of valid bits, channel mask and the 16-byte sub-format.
    Bytes ext = pcm16Mono();
    put16(ext, 22);      // extra bytes
    put16(ext, 16);      // valid bits
    put32(ext, 0x4);     // channel mask: centre
    put16(ext, 1);       // PCM sub-format, then the fixed GUID tail
    for (std::uint8_t b : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
        ext.push_back(b);
    // Replaces the format code 1 by 0xFFFE, low byte first, which marks the header as extensible
    // and leaves the real format to the sub-format.
    ext[0] = 0xFE;
    ext[1] = 0xFF;
    ASSERT_TRUE(readWav(riff({chunk("fmt ", ext), chunk("data", kFourSamples)}), "ext.wav", pcm, error)) << error;
    EXPECT_EQ(samplesOf(pcm), (std::vector<std::int16_t>{0, 1, -1, -32768}));
}

// A bad file and a piece of the message it must produce. The message is searched for this text, so
// the rest of its wording is free to change.
struct Malformed {
    const char* what;
    Bytes bytes;
    const char* says;
};

TEST(WavReader, RefusesMalformedFilesSayingWhatIsWrong) {
    Bytes floatFmt = fmtBody(3, 1, 8000, 4, 32);
    Bytes unknownExt = pcm16Mono();
    unknownExt[0] = 0xFE;
    unknownExt[1] = 0xFF;
    // The filler bytes give a sub-format that does not match PCM, so it has to be reported as
    // unknown.
    unknownExt.resize(40, 0x11);
    unknownExt[16] = 22;
    Bytes good = riff({chunk("fmt ", pcm16Mono()), chunk("data", kFourSamples)});
    // Drops 3 of the 8 data bytes while the header still declares 8, leaving 5.
    Bytes cutShort(good.begin(), good.end() - 3);

    // Most rows spoil one thing in an otherwise consistent file: the six-channel row has the
    // matching 12-byte block, so only the channel count can be refused. In the huge chunk, adding
    // 16 to the declared size would already wrap a 32-bit sum. An unprintable chunk name has to
    // appear in hex.
    const std::vector<Malformed> cases = {
        {"empty file", {}, "too short to be a WAV file (0 bytes)"},
        {"big-endian", riff({chunk("fmt ", pcm16Mono()), chunk("data", kFourSamples)}, "WAVE", "RIFX"), "big-endian"},
        {"not riff", riff({}, "WAVE", "OggS"), "does not start with 'RIFF'"},
        {"riff of another type", riff({}, "AVI "), "RIFF type is 'AVI '"},
        {"float samples", riff({chunk("fmt ", floatFmt), chunk("data", kFourSamples)}), "sample format 3 (IEEE float)"},
        {"unknown extensible", riff({chunk("fmt ", unknownExt), chunk("data", kFourSamples)}), "unknown sample format"},
        {"24-bit", riff({chunk("fmt ", fmtBody(1, 1, 8000, 3, 24)), chunk("data", {0, 0, 0})}), "24-bit samples"},
        {"six channels", riff({chunk("fmt ", fmtBody(1, 6, 8000, 12, 16)), chunk("data", kFourSamples)}), "6 channels"},
        {"zero rate", riff({chunk("fmt ", fmtBody(1, 1, 0, 2, 16)), chunk("data", kFourSamples)}), "sample rate 0 Hz"},
        {"block size", riff({chunk("fmt ", fmtBody(1, 2, 8000, 2, 16)), chunk("data", kFourSamples)}), "block size is 2 bytes"},
        {"short fmt", riff({chunk("fmt ", {1, 0, 1, 0}), chunk("data", kFourSamples)}), "at least 16"},
        {"no fmt", riff({chunk("data", kFourSamples)}), "'data' chunk comes before any 'fmt '"},
        {"no data", riff({chunk("fmt ", pcm16Mono()), chunk("LIST", {1, 2})}), "no 'data' chunk"},
        {"nothing", riff({}), "no 'fmt ' chunk"},
        {"cut short", cutShort, "declares 8 bytes but only 5 follow"},
        {"huge chunk", riff({chunk("fmt ", pcm16Mono()), chunk("data", kFourSamples, 0xFFFFFFF0u)}), "cut short"},
        {"empty data", riff({chunk("fmt ", pcm16Mono()), chunk("data", {})}), "holds no samples"},
        {"partial frame", riff({chunk("fmt ", pcm16Mono()), chunk("data", {1, 2, 3})}), "not a whole number of 2-byte frames"},
        {"binary chunk id", riff({chunk("\x01\x02\x03\x04", {}, 99)}), "0x01020304 chunk"},
    };
    for (const Malformed& c : cases) {
        // Fresh for each row, so a message left by the previous row cannot satisfy the checks.
        PcmSound pcm;
        std::string error;
        EXPECT_FALSE(readWav(c.bytes, "sounds/bad.wav", pcm, error)) << c.what;
        EXPECT_EQ(error.rfind("sounds/bad.wav: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(TempDir, LoadNamesAMissingOrMalformedFile) {
    std::string error;
    EXPECT_FALSE(SoundClip::load(path("absent.wav"), error));
    EXPECT_EQ(error, path("absent.wav") + ": cannot open: No such file or directory");

    // These 13 bytes are longer than the 12-byte RIFF head, so the complaint is about the content
    // and not the length.
    writeBytes(path("text.wav"), {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'});
    EXPECT_FALSE(SoundClip::load(path("text.wav"), error));
    EXPECT_EQ(error, path("text.wav") + ": not a WAV file: it does not start with 'RIFF'");
}

TEST(SoundClip, FromSamplesRefusesAnEmptyOrRaggedClip) {
    std::string error;
    const std::vector<std::int16_t> none;
    const std::vector<std::int16_t> three = {1, 2, 3};
    EXPECT_FALSE(SoundClip::fromSamples(none, 8000, 1, "beep", error));
    EXPECT_EQ(error, "beep: 0 samples do not make whole 1-channel frames");
    EXPECT_FALSE(SoundClip::fromSamples(three, 8000, 2, "beep", error));
    EXPECT_FALSE(SoundClip::fromSamples(three, -1, 1, "beep", error));
    EXPECT_NE(error.find("positive sample rate"), std::string::npos) << error;
    // The same three samples are accepted as mono at a valid rate, so the refusals above came from
    // the channel count and the rate.
    auto clip = SoundClip::fromSamples(three, 8000, 1, "beep", error);
    ASSERT_TRUE(clip);
    EXPECT_EQ(samplesOf(clip->pcm()), three);
}

TEST_F(TempDir, CacheSharesOneClipPerFileAndRetriesFailures) {
    SoundClipCache cache;
    std::string error;
    const std::vector<std::int16_t> samples = {5, 6, 7, 8};
    ASSERT_TRUE(writeWav(path("a.wav"), samples, 8000, 1, error)) << error;

    auto first = cache.load(path("a.wav"), error);
    ASSERT_TRUE(first) << error;
    // Another spelling of the same file must return the same clip and add no entry.
    EXPECT_EQ(cache.load((dir_ / "." / "a.wav").string(), error), first);
    EXPECT_EQ(cache.size(), 1u);

    // A failed load must not be remembered: the size stays 1, and once a proper file replaces this
    // one the same path loads.
    writeBytes(path("b.wav"), {'R', 'I', 'F', 'F'});
    EXPECT_FALSE(cache.load(path("b.wav"), error));
    EXPECT_EQ(cache.size(), 1u);
    ASSERT_TRUE(writeWav(path("b.wav"), samples, 8000, 1, error)) << error;
    EXPECT_TRUE(cache.load(path("b.wav"), error)) << error;
    EXPECT_EQ(cache.size(), 2u);

    cache.clear();
    EXPECT_EQ(first->frameCount(), 4u);  // holders keep their clip
    // The old clip is still held here, so its address cannot be reused and a different pointer
    // proves that the file was loaded anew.
    EXPECT_NE(cache.load(path("a.wav"), error), first);
}

}  // namespace
}  // namespace platform
