#pragma once
// A text label of the user interface. The game sets `text` freely (often to what it holds);
// drawing caches rendered text until it changes.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Marked.h"

namespace platform {

class Text : public Component {
public:
    Marked<std::string> text;
    Marked<float> fontSize{32.0f};           // pixels at the reference screen height
    Marked<std::string> colour{"#ffffff"};
    Marked<std::string> align{"center"};  // left, center, right
    Marked<bool> bold{false};
};

}  // namespace platform
