#pragma once
// Keeps a world rectangle in view on a screen of any shape: the main camera (this object's) is
// sized and placed so that the rectangle is shown as large as the screen allows, centred, below a
// band along the screen's top edge kept for the interface (the top bar of a level). It fits once
// before anything else reads the camera (backgrounds fitted to it come after it in the scene) and
// again whenever the screen's size changes (a window resized, a phone turned), the camera's aspect
// then following the screen's so the world is never drawn stretched.
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace presentation {

class CameraFit : public platform::Component {
public:
    /// The world rectangle that must be in view (corners, world units).
    platform::Vec2 viewMin{-5, -5};
    platform::Vec2 viewMax{5, 5};
    /// The band along the screen's top edge that the rectangle keeps clear of, in reference pixels
    /// of the interface canvas (scaled with the interface).
    float topReserve = 0;

    struct Fit {
        float orthographicSize = 5;
        platform::Vec2 centre;
    };
    /// The camera's size and position that show [`min`, `max`] on a `screen` (pixels) below a
    /// band of `topReserve` reference pixels.
    static Fit fitFor(platform::Vec2 screen, platform::Vec2 min, platform::Vec2 max, float topReserve);

    void onSetup() override;
    void onFrame() override;

private:
    void fit();
    platform::Vec2 fittedScreen_{};
};

}  // namespace presentation
