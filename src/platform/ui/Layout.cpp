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
    float w = r->size.x * k * (sc.x < 0 ? -sc.x : sc.x);
    float h = r->size.y * k * (sc.y < 0 ? -sc.y : sc.y);
    // Anchor in the parent box (y up in the anchor, as the layout is authored), offset y up.
    float ax = parent.x + r->anchor.x * parent.w;
    float ay = parent.y + (1 - r->anchor.y) * parent.h;
    float cx = ax + r->anchoredPosition.x * k;
    float cy = ay - r->anchoredPosition.y * k;
    out = {cx - w / 2, cy - h / 2, w, h};
    return true;
}

}  // namespace platform
