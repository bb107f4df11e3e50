#pragma once
// The orthographic camera the world is drawn through, and the conversions between world units
// (y up) and screen pixels (origin at the top-left corner of the target, y down). The input
// layer uses the same helpers so a touch lands where the picture was drawn.
#include "platform/math/Vec.h"
#include "platform/render/PixelTypes.h"

namespace platform {

struct CameraView {
    Vec2 centre{0, 0};            // world point shown at the middle of the screen
    float orthographicSize = 5;   // half the visible height, in world units
};

/// Screen pixels per world unit: screen height / (2 x orthographic size). 0 for a degenerate view.
float pixelsPerUnit(const CameraView& view, PixelSize screen);
/// World point to screen pixels (x right, y down, (0, 0) the top-left corner of the target).
Vec2 worldToScreen(const CameraView& view, PixelSize screen, Vec2 world);
/// Screen pixels to the world point drawn there; the inverse of worldToScreen.
Vec2 screenToWorld(const CameraView& view, PixelSize screen, Vec2 screenPoint);
/// Visible world width and height: 2 x orthographic size tall, as wide as the screen's aspect.
Vec2 visibleWorldSize(const CameraView& view, PixelSize screen);

}  // namespace platform
