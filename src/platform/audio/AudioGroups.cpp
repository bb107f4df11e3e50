/*
 * Keeps one clamped volume per named group and reports whether a set changed what is heard, so
 * callers can skip needless updates.
 */
#include "platform/audio/AudioGroups.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool AudioGroups::setGroupVolume(const std::string& name, float volume) {
    // NaN is refused here because std::clamp would let it through.
    if (name.empty() || std::isnan(volume)) return false;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    auto [it, inserted] = volumes_.try_emplace(name, clamped);
    // An unknown group already plays at 1, so first setting it to 1 records the name but reports
    // no change.
    if (inserted) return clamped != 1.0f;
    if (it->second == clamped) return false;
    it->second = clamped;
    return true;
}

float AudioGroups::groupVolume(const std::string& name) const {
    auto found = volumes_.find(name);
    return found == volumes_.end() ? 1.0f : found->second;
}

std::vector<std::string> AudioGroups::names() const {
    std::vector<std::string> out;
    out.reserve(volumes_.size());
    for (const auto& entry : volumes_) out.push_back(entry.first);
    return out;
}

}  // namespace platform
