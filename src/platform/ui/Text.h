#pragma once
// A text label of the user interface. The game sets `text` freely (often to what it holds);
// drawing caches rendered text until it changes.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

class Text : public Component {
public:
    std::string text;
    float fontSize = 32;           // pixels at the reference screen height
    std::string colour = "#ffffff";
    std::string align = "center";  // left, center, right
    bool bold = false;
};

}  // namespace platform
