#pragma once
// Clips by file path: each WAV file is read once and its clip shared by every later request.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"

namespace platform {

class SoundClipCache {
public:
    /// The clip of the WAV file at `path`, read on the first request and shared afterwards
    /// ("a/./b.wav" and "a/b.wav" are one entry). nullptr with `error` naming the file and the
    /// fault; a failure is not remembered, so a repaired file loads on the next request.
    std::shared_ptr<const SoundClip> load(const std::string& path, std::string& error);
    /// Number of clips held.
    std::size_t size() const { return clips_.size(); }
    /// Forgets every clip; players keep the clips they were given.
    void clear() { clips_.clear(); }

private:
    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
};

}  // namespace platform
