#pragma once
// Where user-interface rectangles land on the screen. Sizes and offsets are in reference
// pixels of a 720 x 1280 portrait canvas, scaled uniformly to fit the screen's height
// (so a phone of any size shows the same layout).
#include "platform/math/Vec.h"

namespace platform {

class SceneObject;

struct ScreenBox {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size in screen pixels (y down)
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

inline constexpr Vec2 kReferenceCanvas{720, 1280};

/// Screen pixels per reference pixel for a screen size.
float canvasScale(Vec2 screen);
/// The screen box of an object with a RectPosition (nested RectPositions anchor to their
/// parent's box, the first one up the tree to the screen); false when it has none. A
/// rectangle's local scale scales it and the rectangles anchored inside it, offsets included.
bool screenBoxOf(const SceneObject& o, Vec2 screen, ScreenBox& out);

}  // namespace platform
