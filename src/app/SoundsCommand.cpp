/*
 * Generates sounds in code and writes each as a WAV file. One table pairs a file name with the
 * function that makes its samples, and both the name list and the build loop walk it, so a new row
 * reaches both in the same order.
 */
#include "app/SoundsCommand.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/sounds/Effects.h"
#include "app/sounds/ThemeSong.h"
#include "content/Contract.h"
#include "platform/audio/WavWriter.h"

namespace app {

namespace {

// A row holds only a function pointer; no sound is computed until the build loop calls it.
struct GeneratedSound {
    std::string_view name;
    sounds::Track (*make)();
};

// Music first: it is entry 0 of the sound table.
const GeneratedSound kSounds[] = {
    {content::sounds::ThemeSong, sounds::themeSong},
    {content::sounds::CandyWhistle, sounds::candyWhistle},
    {content::sounds::RewardVoice, sounds::rewardVoice},
    {content::sounds::TNTExplosion, sounds::tntExplosion},
    {content::sounds::StickVoice, sounds::stickVoice},
    {content::sounds::IceBreak, sounds::iceBreak},
    {content::sounds::WoodBreak, sounds::woodBreak},
    {content::sounds::Click, sounds::click},
};

}  // namespace

std::vector<std::string_view> builtSoundNames() {
    std::vector<std::string_view> names;
    for (const auto& s : kSounds) names.push_back(s.name);
    return names;
}

int buildSounds(const std::string& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // A folder that already exists sets no error, so a repeated build gets past this point.
    if (ec || !std::filesystem::is_directory(outDir)) {
        std::cerr << "perch sounds build: cannot make the folder " << outDir << ": "
                  << (ec ? ec.message() : "a file of that name is in the way") << "\n";
        return 1;
    }
    for (const auto& s : kSounds) {
        const std::string path = (std::filesystem::path(outDir) / (std::string(s.name) + ".wav")).string();
        const auto pcm = sounds::toPcm(s.make());
        std::string error;
        // The first failed write ends the build; files written before it stay in the folder.
        if (!platform::writeWav(path, pcm, sounds::kSampleRate, 1, error)) {
            std::cerr << "perch sounds build: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace app
