/*
 * Setup runs the fit a single time: it gives the main camera the screen's aspect, measures the
 * sprite's picture and turns both into a local scale. The camera's orthographic size must already
 * be final by then, because a later change is not followed.
 */
#include "presentation/FullScreenBg.h"

#include "platform/services/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePicture.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Log.h"

namespace presentation {

platform::Vec3 FullScreenBg::fitScale(float screenAspect, float orthographicSize, float pictureWidth,
                                      float pictureHeight) {
    // Single precision, multiplied in this order: the scales must come out exactly as specified.
    const float h = orthographicSize * kPixelsPerUnit * kHeightFactor;
    // For size 5, h is 1350; with aspect 0.5, a 500 x 1000 picture gets 1.35 on both axes. Other
    // proportions give unequal scales.
    return {screenAspect * h / pictureWidth, h / pictureHeight, 0};
}

void FullScreenBg::onSetup() {
    const platform::Vec2 screen = runtime().screenSize();
    const float aspect = float(screen.x) / float(screen.y);
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        runtime().log().warn("FullScreenBg on \"" + object().path() + "\": the scene has no main camera; not fitted");
        return;
    }
    camera->setAspect(aspect);
    const platform::Sprite* sprite = object().getComponent<platform::Sprite>();
    const platform::Rect rect = sprite ? platform::spritePixelRect(*sprite) : platform::Rect{};
    // The sizes are divisors in fitScale, so zero must stop here. The camera keeps its new aspect
    // even then.
    if (rect.width <= 0 || rect.height <= 0) {
        runtime().log().warn("FullScreenBg on \"" + object().path() +
                             "\": needs a sprite whose picture has a pixel size; not scaled");
        return;
    }
    object().setLocalScale(fitScale(aspect, camera->orthographicSize, float(rect.width), float(rect.height)));
}

}  // namespace presentation
