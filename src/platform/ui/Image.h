#pragma once
// A picture of the user interface, fitted into its RectPosition (keeping its proportions).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/JsonField.h"

namespace platform {

class Image : public Component {
public:
    Json picture;                   // as a sprite's picture
    std::string colour = "#ffffff";  // tint
    bool enabled = true;
};

}  // namespace platform
