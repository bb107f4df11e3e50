#pragma once
// The main orthographic camera and the conversions between the world and the screen.
// Screen positions are pixels with the origin at the bottom-left corner and y up (the convention
// of touch and pointer positions the game reads); the depth of a screen point is its distance
// in front of the camera along the view axis.
#include "platform/math/Numbers.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Marked.h"

namespace platform {

class Camera : public Component {
public:
    Marked<float> orthographicSize{5.0f};        // half the visible height in world units
    Marked<std::string> background{"#8ecae6"};
    /// The aspect ratio (width / height) used for the view; 0 means: follow the screen.
    Marked<float> aspectOverride{0.0f};

    /// The main camera: the first active camera on an object tagged "MainCamera", else the first
    /// active camera; nullptr when the scene has none.
    static Camera* main();

    float aspect() const;
    void setAspect(float a) { aspectOverride = a; }
    /// Screen size in pixels.
    Vec2 screenSize() const;
    /// Screen pixels (and depth) to a world point.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// A world point to screen pixels, with the depth in front of the camera as z.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// A ray from the camera through a screen point: its origin lies on the near plane, its
    /// direction is the camera's forward axis (0, 0, 1).
    Ray screenPointToRay(Vec3 screen) const;
    /// The visible world size (2 x orthographic size high, aspect x that wide).
    Vec2 visibleSize() const;
    /// The camera's world position (x, y); drawing centres the view there.
    Vec2 centre() const;
    static constexpr float kNearClip = 0.3f;
};

}  // namespace platform
