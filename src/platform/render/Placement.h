#pragma once
// How a picture lands on the screen, and the 2x2 linear map from picture pixels to screen pixels
// that both drawing paths derive from it. Picture pixels have their origin at the top-left
// corner of the picture's pixel rectangle, y down, like the screen.
#include <cmath>

#include "platform/math/Vec.h"

namespace platform {

struct Placement {
    Vec2 pivot;                     // screen position of the picture's pivot, pixels
    float scaleX = 1, scaleY = 1;   // screen pixels per picture pixel; negative mirrors that axis
    float angleDegrees = 0;         // clockwise as seen on the screen
};

/// The matrix [a b; c d] applied to column vectors.
struct Linear2 {
    float a = 1, b = 0, c = 0, d = 1;
    Vec2 apply(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    /// The inverse map; the identity when this one is singular.
    Linear2 inverse() const {
        float det = determinant();
        if (det == 0) return {};
        return {d / det, -b / det, -c / det, a / det};
    }
    Linear2 transposed() const { return {a, c, b, d}; }
};

/// Picture pixels to screen pixels: mirror/scale along the picture's axes, then turn clockwise.
inline Linear2 screenFromPicture(float scaleX, float scaleY, float angleDegrees) {
    float r = angleDegrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY};
}

}  // namespace platform
