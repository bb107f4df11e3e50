#include "presentation/CameraFit.h"

#include <algorithm>

#include "platform/input/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Log.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Layout.h"

namespace presentation {

CameraFit::Fit CameraFit::fitFor(platform::Vec2 screen, platform::Vec2 min, platform::Vec2 max, float topReserve) {
    Fit f;
    const float w = std::max(0.01f, max.x - min.x), h = std::max(0.01f, max.y - min.y);
    if (screen.x <= 0 || screen.y <= 0) return f;
    // The band is scaled like the interface; the rectangle gets what is left below it.
    const float band = std::clamp(topReserve * platform::canvasScale(screen), 0.0f, screen.y * 0.5f);
    const float room = screen.y - band;
    const float pixelsPerUnit = std::min(room / h, screen.x / w);
    f.orthographicSize = screen.y / (2 * pixelsPerUnit);
    // The rectangle's centre sits at the middle of the room below the band.
    const float centreFromTop = band + room / 2;
    f.centre = {(min.x + max.x) / 2, (min.y + max.y) / 2 + (centreFromTop - screen.y / 2) / pixelsPerUnit};
    return f;
}

void CameraFit::onSetup() { fit(); }

void CameraFit::onFrame() {
    const platform::Vec2 screen = runtime().screenSize();
    if (screen.x != fittedScreen_.x || screen.y != fittedScreen_.y) fit();
}

void CameraFit::fit() {
    platform::Camera* camera = object().getComponent<platform::Camera>();
    if (camera == nullptr) {
        runtime().log().warn("CameraFit on \"" + object().path() + "\": needs a Camera on its object; nothing fitted");
        fittedScreen_ = runtime().screenSize();
        return;
    }
    const platform::Vec2 screen = runtime().screenSize();
    fittedScreen_ = screen;
    if (screen.x <= 0 || screen.y <= 0) return;
    const Fit f = fitFor(screen, viewMin, viewMax, topReserve);
    camera->orthographicSize = f.orthographicSize;
    // A camera told another aspect (a background fitted to the screen it had) follows the new one.
    if (camera->aspectOverride > 0) camera->setAspect(screen.x / screen.y);
    const platform::Vec3 at = object().position();
    object().setPosition({f.centre.x, f.centre.y, at.z});
}

}  // namespace presentation
