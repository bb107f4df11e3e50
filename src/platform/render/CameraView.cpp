/*
 * Maps points between world and screen through one uniform scale, flipping y about the screen's
 * middle.
 */
#include "platform/render/CameraView.h"

namespace platform {

float pixelsPerUnit(const CameraView& view, PixelSize screen) {
    // The negated test also rejects NaN; the returned 0 is what the inverse conversions check
    // before dividing.
    if (!(view.orthographicSize > 0) || screen.height <= 0) return 0;
    return static_cast<float>(screen.height) / (2 * view.orthographicSize);
}

Vec2 worldToScreen(const CameraView& view, PixelSize screen, Vec2 world) {
    // With size 5 on a 1000 px high screen k is 100, so one unit above the centre lands at y =
    // 400.
    float k = pixelsPerUnit(view, screen);
    return {screen.width * 0.5f + (world.x - view.centre.x) * k,
            screen.height * 0.5f - (world.y - view.centre.y) * k};
}

Vec2 screenToWorld(const CameraView& view, PixelSize screen, Vec2 p) {
    float k = pixelsPerUnit(view, screen);
    if (k == 0) return view.centre;
    return {view.centre.x + (p.x - screen.width * 0.5f) / k,
            view.centre.y - (p.y - screen.height * 0.5f) / k};
}

Vec2 visibleWorldSize(const CameraView& view, PixelSize screen) {
    float k = pixelsPerUnit(view, screen);
    if (k == 0) return {};
    return {screen.width / k, screen.height / k};
}

}  // namespace platform
