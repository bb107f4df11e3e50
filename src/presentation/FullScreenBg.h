#pragma once
// A background sprite fitted to the screen once, when its object is created: the main camera
// takes the screen's aspect ratio, and the sprite is stretched to 1.35 times the visible area
// in each direction (assuming 100 picture pixels per world unit). Never refitted afterwards.
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace presentation {

class FullScreenBg : public platform::Component {
public:
    /// Picture pixels per world unit that the fit assumes.
    static constexpr float kPixelsPerUnit = 100;
    /// The background's height is this many times the camera's orthographic size.
    static constexpr float kHeightFactor = 2.7f;

    /// The fit step: sets the main camera's aspect to the screen's and this object's local scale.
    void onSetup() override;

    /// The local scale that fits a `pictureWidth` x `pictureHeight` pixel picture to a screen of
    /// aspect `screenAspect` (width / height) seen by a camera of `orthographicSize`; z is 0.
    static platform::Vec3 fitScale(float screenAspect, float orthographicSize, float pictureWidth,
                                   float pictureHeight);
};

}  // namespace presentation
