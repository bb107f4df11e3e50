#include "platform/ui/Layout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectPosition.h"

namespace platform {

float canvasScale(Vec2 screen) {
    float sx = screen.x / kReferenceCanvas.x;
    float sy = screen.y / kReferenceCanvas.y;
    return sx < sy ? sx : sy;
}

namespace {

// The box of `o` and the scale its subtree is drawn at: a rectangle's local scale scales it and
// every rectangle anchored inside it (sizes and offsets), as a world transform scales children.
bool boxAndScale(const SceneObject& o, Vec2 screen, ScreenBox& out, Vec2& scale) {
    const RectPosition* r = o.getComponent<RectPosition>();
    if (!r) return false;
    ScreenBox parent{0, 0, screen.x, screen.y};
    Vec2 parentScale{1, 1};
    for (const SceneObject* a = o.parent(); a; a = a->parent()) {
        if (a->getComponent<RectPosition>()) {
            boxAndScale(*a, screen, parent, parentScale);
            break;
        }
    }
    float k = canvasScale(screen);
    Vec3 sc = o.localScale();
    scale = {parentScale.x * (sc.x < 0 ? -sc.x : sc.x), parentScale.y * (sc.y < 0 ? -sc.y : sc.y)};
    const Vec2 size = r->size, offset = r->anchoredPosition;
    float w = r->stretch ? parent.w * (sc.x < 0 ? -sc.x : sc.x) : size.x * k * scale.x;
    float h = r->stretch ? parent.h * (sc.y < 0 ? -sc.y : sc.y) : size.y * k * scale.y;
    // Anchor in the parent box (y up in the anchor, as the layout is authored), offset y up; a
    // stretched rectangle is centred on its parent's box.
    const Vec2 anchor = r->stretch ? Vec2{0.5f, 0.5f} : r->anchor.get();
    float ax = parent.x + anchor.x * parent.w;
    float ay = parent.y + (1 - anchor.y) * parent.h;
    float cx = ax + offset.x * k * parentScale.x;
    float cy = ay - offset.y * k * parentScale.y;
    out = {cx - w / 2, cy - h / 2, w, h};
    return true;
}

}  // namespace

bool screenBoxOf(const SceneObject& o, Vec2 screen, ScreenBox& out) {
    Vec2 scale;
    return boxAndScale(o, screen, out, scale);
}

}  // namespace platform
