#pragma once
// One entry of the sound table: a named clip with its base volume and pitch, the width of their
// random variation at each play, and the sound source made for it when the table is set up.
#include <string>

#include "platform/scene/Fields.h"

namespace platform {
class SoundSource;
}

namespace presentation {

struct Sound {
    /// The name by which the entry is played and stopped (exact text).
    std::string name;
    /// The clip: a WAV file's path under the assets folder's sounds/ (empty for none).
    std::string clip;
    /// Base volume, 0 … 1.
    float volume = 0.75f;
    /// Width of the relative volume variation, 0 … 1 (0.1: ±5 %).
    float volumeVariance = 0.1f;
    /// Base pitch, 0.1 … 3 (1 = unchanged).
    float pitch = 1.0f;
    /// Width of the relative pitch variation, 0 … 1.
    float pitchVariance = 0.1f;
    /// The source repeats the clip.
    bool loop = false;
    /// Made at run time on the table's own object; not authored. Lives as long as the table.
    platform::SoundSource* source = nullptr;

    static void describe(platform::RecordFields<Sound>& f) {
        f.field("name", &Sound::name)
            .field("clip", &Sound::clip)
            .field("volume", &Sound::volume, platform::Limits::range(0, 1))
            .field("volumeVariance", &Sound::volumeVariance, platform::Limits::range(0, 1))
            .field("pitch", &Sound::pitch, platform::Limits::range(0.1, 3))
            .field("pitchVariance", &Sound::pitchVariance, platform::Limits::range(0, 1))
            .field("loop", &Sound::loop);
    }
};

}  // namespace presentation
