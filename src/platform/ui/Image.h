#pragma once
// A picture of the user interface, fitted into its RectPosition (keeping its proportions).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/JsonField.h"
#include "platform/scene/Marked.h"

namespace platform {

class Image : public Component {
public:
    Marked<Json> picture;                   // as a sprite's picture
    Marked<std::string> colour{"#ffffff"};  // tint
    Marked<bool> enabled{true};
};

}  // namespace platform
