#include "app/SecondCopy.h"

#include <iostream>

#include "platform/host/WindowHost.h"
#include "platform/services/Runtime.h"

namespace app {

bool savesHeldElsewhere(const platform::Runtime& rt, bool inWindow) {
    if (!rt.savesInUse()) return false;
    const std::string folder = rt.savesInUseDir();
    std::cerr << "perch: " << platform::kSavesInUseMessage << " (" << folder
              << "); this copy ends and leaves them untouched\n";
    if (inWindow)
        platform::WindowHost::showMessage(
            "Perch", std::string(platform::kSavesInUseMessage) +
                         ".\n\nThis window closes: go on playing in the one already open.\n\nSave folder: " + folder);
    return true;
}

}  // namespace app
