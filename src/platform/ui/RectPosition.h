#pragma once
// A user-interface rectangle with an anchored position: `anchor` picks a point of the parent
// rectangle (0..1 in each axis, (0.5, 0.5) its centre; the screen for a root), and
// `anchoredPosition` is the rectangle's centre offset from it in reference pixels. A rectangle
// that `stretch`es fills its parent's box (the whole screen for a root, whatever its shape) and
// ignores its size: screens and layers built for the reference canvas then reach every edge.
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Marked.h"

namespace platform {

class RectPosition : public Component {
public:
    Marked<Vec2> anchor{Vec2{0.5f, 0.5f}};
    Marked<Vec2> anchoredPosition{Vec2{0, 0}};
    Marked<Vec2> size{Vec2{100, 100}};
    Marked<bool> stretch{false};
};

}  // namespace platform
