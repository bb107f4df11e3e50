#pragma once
// A filled rounded rectangle of the user interface, the size of its RectPosition. A panel also
// stops pointer presses from reaching the world beneath it when `blocksPointer` is set.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Marked.h"

namespace platform {

class Panel : public Component {
public:
    Marked<std::string> colour{"#ffffff"};
    Marked<std::string> outline{""};  // empty: none
    Marked<float> corner{16.0f};      // reference pixels
    Marked<float> outlineWidth{0.0f};
    bool blocksPointer = true;
};

}  // namespace platform
