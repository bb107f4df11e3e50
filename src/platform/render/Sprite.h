#pragma once
// A sprite: a picture drawn at its object's transform, in draw order. The picture is either an
// image file or a vector shape described in the file (see docs/scene-format.md).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/JsonField.h"
#include "platform/scene/Marked.h"

namespace platform {

class Sprite : public Component {
public:
    Marked<bool> enabled{true};
    Marked<int> drawOrder{0};
    Marked<Json> picture;                   // description of the picture
    Marked<std::string> colour{"#ffffff"};  // tint
    /// A figure drawn from parts: switching this sprite off also hides its object's children.
    Marked<bool> hidesParts{false};
};

}  // namespace platform
