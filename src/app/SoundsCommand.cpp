/*
 * Writes the game's generated sounds as WAV files and measures them again from disk. Building and
 * measuring walk the same table, so file names and kinds agree, and a new sound is added there.
 * Building calls each entry's function, converts the track to PCM and writes it. Measuring reads
 * each file back, prints its loudness and widens the range of its kind, from which the spreads at
 * the end are taken. Both stop at the first failure and leave what was already written or printed.
 */
#include "app/SoundsCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <system_error>

#include "app/sounds/Effects.h"
#include "app/sounds/Loudness.h"
#include "app/sounds/ThemeSong.h"
#include "content/Contract.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/WavWriter.h"

namespace app {

namespace {

namespace names = content::sounds;

// The name is also the file's name without ".wav". `make` is called only when building, so listing
// names or looking up a kind generates no audio.
struct GeneratedSound {
    std::string_view name;
    std::string_view kind;
    sounds::Track (*make)();
};

// Music first: it is entry 0 of the sound table.
const GeneratedSound kSounds[] = {
    {names::ThemeSong, "music", sounds::themeSong},
    {names::CandyWhistle, "event", sounds::candyWhistle},
    {names::RewardVoice, "fanfare", sounds::rewardVoice},
    {names::TNTExplosion, "event", sounds::tntExplosion},
    {names::StickVoice, "event", sounds::stickVoice},
    {names::IceBreak, "event", sounds::iceBreak},
    {names::WoodBreak, "event", sounds::woodBreak},
    {names::Death, "event", sounds::death},
    {names::Click, "interface", sounds::click},
    {names::Purchase, "interface", sounds::purchase},
    {names::StickPick, "stick", sounds::stickPick},
    {names::StickDrop, "stick", sounds::stickDrop},
    {names::StickRefused, "stick", sounds::stickRefused},
    {names::StarNote1, "star", sounds::starNote1},
    {names::StarNote2, "star", sounds::starNote2},
    {names::StarNote3, "star", sounds::starNote3},
};

// A 16-bit mono file's samples as floats in [-1, 1].
bool readSamples(const std::filesystem::path& path, std::vector<float>& out, int& rate, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path.string() + ": cannot be read", false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    platform::PcmSound pcm;
    if (!platform::readWav(bytes, path.string(), pcm, error)) return false;
    // Checked before the copy, because the loop below counts on exactly two bytes per frame.
    if (pcm.bitsPerSample != 16 || pcm.channels != 1)
        return error = path.string() + ": expected 16-bit mono, as `perch sounds build` writes", false;
    out.resize(pcm.frameCount());
    for (size_t i = 0; i < out.size(); ++i) {
        std::int16_t v;
        // Sample i starts at byte 2 * i, so sample 3 is at byte 6. Copying avoids reading a 16-bit
        // value through a pointer that may not be aligned for it.
        std::memcpy(&v, pcm.data.data() + 2 * i, 2);
        // The largest sample, 32767, becomes 1.0, and 16384 about 0.5.
        out[i] = float(v) / 32767.0f;
    }
    rate = pcm.sampleRate;
    return true;
}

}  // namespace

std::vector<std::string_view> builtSoundNames() {
    std::vector<std::string_view> names;
    for (const auto& s : kSounds) names.push_back(s.name);
    return names;
}

// A name that is not in the table gives an empty view.
std::string_view soundKind(std::string_view name) {
    for (const auto& s : kSounds)
        if (s.name == name) return s.kind;
    return {};
}

int buildSounds(const std::string& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // A folder that already exists is no error. The second test covers a path taken by something
    // else when no error code was set, which is why the message has its own words for that case.
    if (ec || !std::filesystem::is_directory(outDir)) {
        std::cerr << "perch sounds build: cannot make the folder " << outDir << ": "
                  << (ec ? ec.message() : "a file of that name is in the way") << "\n";
        return 1;
    }
    for (const auto& s : kSounds) {
        const std::string path = (std::filesystem::path(outDir) / (std::string(s.name) + ".wav")).string();
        const auto pcm = sounds::toPcm(s.make());
        std::string error;
        // The single channel matches what readSamples() accepts when the file is measured.
        if (!platform::writeWav(path, pcm, sounds::kSampleRate, 1, error)) {
            std::cerr << "perch sounds build: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

int measureSounds(const std::string& dir) {
    std::printf("%-14s %-9s %7s %8s %11s %15s %11s\n", "sound", "kind", "seconds", "peak dB", "active RMS",
                "active >300 Hz", "share >300");
    struct Range {
        // Starts inside out, so the first value sets both ends. Adding -20 and then -17.5 gives a
        // spread of 2.5; a kind with one sound, such as "music", gives 0.
        double low = 1e9, high = -1e9;
        void add(double v) { low = std::min(low, v), high = std::max(high, v); }
    };
    // The map sorts its keys, so the kinds are printed alphabetically and not in table order.
    std::map<std::string_view, std::pair<Range, Range>> kinds;  // active RMS, and above 300 Hz
    for (const auto& s : kSounds) {
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        if (!readSamples(std::filesystem::path(dir) / (std::string(s.name) + ".wav"), samples, rate, error)) {
            std::cerr << "perch sounds measure: " << error << "\n";
            return 1;
        }
        const sounds::Loudness l = sounds::measureLoudness(samples, rate);
        // Names and kinds are views, which need not end in a null character, so each is printed
        // with its length. The share is a fraction: 0.25 shows as 25%.
        std::printf("%-14.*s %-9.*s %7.2f %8.1f %11.1f %15.1f %10.0f%%\n", int(s.name.size()), s.name.data(),
                    int(s.kind.size()), s.kind.data(), double(samples.size()) / rate, l.peakDb, l.activeRmsDb,
                    l.activeRmsAbove300Db, 100 * l.shareAbove300);
        kinds[s.kind].first.add(l.activeRmsDb);
        kinds[s.kind].second.add(l.activeRmsAbove300Db);
    }
    std::printf("\nspread within each kind (balanced: at most %.0f dB)\n%-9s %11s %15s\n", kBalanceDb, "kind",
                "active RMS", "active >300 Hz");
    // The spread is only reported: a kind wider than kBalanceDb does not change the exit code.
    for (const auto& [kind, r] : kinds)
        std::printf("%-9.*s %8.1f dB %12.1f dB\n", int(kind.size()), kind.data(), r.first.high - r.first.low,
                    r.second.high - r.second.low);
    return 0;
}

}  // namespace app
