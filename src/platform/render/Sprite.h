#pragma once
// A sprite: a picture drawn at its object's transform, in draw order. The picture is either an
// image file or a vector shape described in the file (see docs/scene-format.md).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/JsonField.h"

namespace platform {

class Sprite : public Component {
public:
    bool enabled = true;
    int drawOrder = 0;
    Json picture;                   // description of the picture
    std::string colour = "#ffffff";  // tint
    /// A figure drawn from parts: switching this sprite off also hides its object's children.
    bool hidesParts = false;
};

}  // namespace platform
