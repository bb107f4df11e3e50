/*
 * Keeps loaded clips in a map under their normalized path and reads a file only when no entry is
 * found.
 */
#include "platform/audio/SoundClipCache.h"

#include <filesystem>

namespace platform {

std::shared_ptr<const SoundClip> SoundClipCache::load(const std::string& path, std::string& error) {
    // The path is normalized as text only, so a relative and an absolute path to one file remain
    // two entries.
    const std::string key = std::filesystem::path(path).lexically_normal().string();
    if (auto found = clips_.find(key); found != clips_.end()) return found->second;
    auto clip = SoundClip::load(path, error);
    if (clip) clips_.emplace(key, clip);
    return clip;
}

}  // namespace platform
