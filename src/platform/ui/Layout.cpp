#include "platform/ui/Layout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectPosition.h"

namespace platform {

float canvasScale(Vec2 screen) {
    float sx = screen.x / kReferenceCanvas.x;
    float sy = screen.y / kReferenceCanvas.y;
    return sx < sy ? sx : sy;
}

bool screenBoxOf(const SceneObject& o, Vec2 screen, ScreenBox& out) {
    const RectPosition* r = o.getComponent<RectPosition>();
    if (!r) return false;
    ScreenBox parent{0, 0, screen.x, screen.y};
    for (const SceneObject* a = o.parent(); a; a = a->parent()) {
        if (a->getComponent<RectPosition>()) {
            screenBoxOf(*a, screen, parent);
            break;
        }
    }
    float k = canvasScale(screen);
    Vec3 sc = o.localScale();
    const Vec2 size = r->size, anchor = r->anchor, offset = r->anchoredPosition;
    float w = size.x * k * (sc.x < 0 ? -sc.x : sc.x);
    float h = size.y * k * (sc.y < 0 ? -sc.y : sc.y);
    // Anchor in the parent box (y up in the anchor, as the layout is authored), offset y up.
    float ax = parent.x + anchor.x * parent.w;
    float ay = parent.y + (1 - anchor.y) * parent.h;
    float cx = ax + offset.x * k;
    float cy = ay - offset.y * k;
    out = {cx - w / 2, cy - h / 2, w, h};
    return true;
}

}  // namespace platform
