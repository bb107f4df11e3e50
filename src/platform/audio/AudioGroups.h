#pragma once
// The output mixer groups: named volumes ("Music", "Effects") that scale every player routed to
// them. A group exists once its volume is set; an unknown group plays at volume 1.
#include <map>
#include <string>
#include <vector>

namespace platform {

class AudioGroups {
public:
    /// Sets the volume of group `name`, clamped to [0, 1]; a NaN is ignored. The empty name means
    /// "no group" and cannot be set. Returns whether the stored volume changed.
    bool setGroupVolume(const std::string& name, float volume);
    /// Volume of group `name` in [0, 1]; 1 for the empty name and for groups never set.
    float groupVolume(const std::string& name) const;
    /// Names of the groups whose volume was set, in alphabetical order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, float> volumes_;
};

}  // namespace platform
