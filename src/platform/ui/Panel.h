#pragma once
// A filled rounded rectangle of the user interface, the size of its RectPosition. A panel also
// stops pointer presses from reaching the world beneath it when `blocksPointer` is set.
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class Panel : public Component {
public:
    std::string colour = "#ffffff";
    std::string outline = "";  // empty: none
    float corner = 16;         // reference pixels
    float outlineWidth = 0;
    bool blocksPointer = true;
};

}  // namespace platform
