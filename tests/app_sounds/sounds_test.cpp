// The sound generator: reproducible bytes, every sound the game plays, sensible lengths, and a
// music loop without a jump at its seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/SoundsCommand.h"
#include "platform/audio/WavReader.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clears its path on construction, so leftovers of an earlier run cannot pass for fresh output,
// and again on destruction. It never creates the folder: the build or the test does that.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / name) {
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Expects 16-bit mono data. frameCount() matches the number of samples only with one channel; with
// two, the copy would stop halfway.
std::vector<std::int16_t> samplesOf(const platform::PcmSound& s) {
    std::vector<std::int16_t> out(s.frameCount());
    std::copy_n(reinterpret_cast<const std::int16_t*>(s.data.data()), out.size(), out.begin());
    return out;
}

// Built once for the whole file: synthesis takes a moment.
class SoundsBuilt : public ::testing::Test {
protected:
    // The process id in the folder names keeps test programs running at the same time from
    // deleting each other's output. Both pointers are set before the first assertion, so the
    // teardown can delete them even if a build fails.
    static void SetUpTestSuite() {
        first_ = new TempDir("perch_sounds_a_" + std::to_string(::getpid()));
        second_ = new TempDir("perch_sounds_b_" + std::to_string(::getpid()));
        ASSERT_EQ(app::buildSounds(first_->path.string()), 0);
        ASSERT_EQ(app::buildSounds(second_->path.string()), 0);
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failed read the test therefore carries on with whatever
    // `s` holds.
    static platform::PcmSound decode(const std::string& name) {
        const fs::path p = first_->path / (name + ".wav");
        platform::PcmSound s;
        std::string error;
        const auto bytes = readBytes(p);
        EXPECT_TRUE(platform::readWav(bytes, p.string(), s, error)) << error;
        return s;
    }
    static TempDir* first_;
    static TempDir* second_;
};
TempDir* SoundsBuilt::first_ = nullptr;
TempDir* SoundsBuilt::second_ = nullptr;

TEST_F(SoundsBuilt, TwoBuildsWriteIdenticalBytes) {
    for (const auto& entry : fs::directory_iterator(first_->path)) {
        const auto other = second_->path / entry.path().filename();
        // A missing file would read as zero bytes, so its presence is settled before the contents
        // are compared.
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(readBytes(entry.path()), readBytes(other)) << entry.path().filename();
    }
}

TEST_F(SoundsBuilt, EverySoundTheGamePlaysIsWrittenAtItsLength) {
    // Lengths in seconds: what each sound is for decides how long it may ring.
    const std::map<std::string, std::pair<double, double>> expected = {
        {"ThemeSong", {16.0, 30.0}},    {"CandyWhistle", {0.2, 0.8}}, {"RewardVoice", {1.2, 1.8}},
        {"TNT_Explosion", {0.8, 2.0}}, {"StickVoice", {0.2, 0.8}},   {"IceBreak", {0.3, 1.0}},
        {"WoodBreak", {0.3, 1.0}},     {"Click", {0.02, 0.15}},
    };
    std::uintmax_t total = 0;
    for (const auto& [name, range] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(first_->path / (name + ".wav")));
        total += fs::file_size(first_->path / (name + ".wav"));
        const platform::PcmSound s = decode(name);
        EXPECT_EQ(s.sampleRate, 22050);
        EXPECT_EQ(s.channels, 1);
        EXPECT_EQ(s.bitsPerSample, 16);
        EXPECT_GE(s.duration(), range.first);
        EXPECT_LE(s.duration(), range.second);
        const auto pcm = samplesOf(s);
        // The comparison takes ints, so a sample of -32768 has a valid absolute value. The result
        // keeps its sign, hence the abs in both checks below.
        const auto loudest = *std::max_element(pcm.begin(), pcm.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(loudest), 20000) << "too quiet";
        EXPECT_LT(std::abs(loudest), 32767) << "clipped";
    }
    EXPECT_EQ(app::builtSoundNames().size(), expected.size());
    // Equal counts alone would let one name stand in for another; looking up each name as well
    // catches a sound that was renamed or swapped.
    for (auto name : app::builtSoundNames()) EXPECT_TRUE(expected.count(std::string(name))) << name;
    // At 22050 Hz, 16-bit mono, a second takes 44100 bytes, so 3 MiB holds about 71 seconds; the
    // longest lengths allowed above add up to under 38.
    EXPECT_LT(total, 3u * 1024 * 1024) << "the sounds should stay small";
}

TEST_F(SoundsBuilt, OneShotsStartAndEndSilent) {
    for (auto name : app::builtSoundNames()) {
        if (name == "ThemeSong") continue;
        const auto pcm = samplesOf(decode(std::string(name)));
        ASSERT_FALSE(pcm.empty());
        EXPECT_EQ(pcm.front(), 0) << name;
        EXPECT_EQ(pcm.back(), 0) << name;
    }
}

TEST_F(SoundsBuilt, MusicLoopsWithoutAJumpAtTheSeam) {
    const auto pcm = samplesOf(decode("ThemeSong"));
    ASSERT_GT(pcm.size(), 2u);
    // The step from the last sample back to the first must look like any other step of the
    // music, not like a cut.
    std::vector<int> steps;
    for (size_t i = 1; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile rather than the maximum, so a few extreme steps cannot excuse a bad
    // seam: of 10000 steps, index 9900 leaves 99 larger ones.
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), typicalLargeStep);
    // And the music does not fade out at the end: the last second is as busy as the first.
    auto energy = [&](size_t from) {
        // Sums the squares over one second (22050 samples). The window must lie inside the music:
        // with a shorter recording the unsigned start for the last second would wrap round.
        double e = 0;
        for (size_t i = from; i < from + 22050; ++i) e += double(pcm[i]) * pcm[i];
        return e;
    };
    EXPECT_GT(energy(pcm.size() - 22050), 0.3 * energy(0));
}

TEST(SoundsBuild, AFolderThatCannotBeMadeFailsWithoutACrash) {
    TempDir dir("perch_sounds_blocked_" + std::to_string(::getpid()));
    fs::create_directories(dir.path);
    const fs::path blocker = dir.path / "file";
    // An ordinary file sits where a parent folder is needed, so "sounds" cannot be made beneath
    // it. The temporary stream closes at the end of the statement, so the file is complete before
    // the build starts.
    std::ofstream(blocker) << "not a folder";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::buildSounds((blocker / "sounds").string()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find((blocker / "sounds").string()), std::string::npos) << err;
}

}  // namespace
