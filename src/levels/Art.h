#pragma once
// Picture descriptions for the vector art of the boards and the user interface, in world units
// (converted to picture pixels at 100 per unit) or in reference pixels for the interface.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace levels::art {

using Json = nlohmann::ordered_json;
using platform::Vec2;

inline constexpr float kPixelsPerUnit = 100;

/// A darker shade of "#rrggbb" (factor 0..1 of the brightness kept).
std::string shade(const std::string& colour, float keep);
/// A colour as a control that cannot be pressed shows it ("#rrggbbaa"), for a picture that
/// stands in for such a control.
std::string disabledLook(const std::string& colour);
/// Mixes two colours (t = 0: a, 1: b).
std::string mix(const std::string& a, const std::string& b, float t);
/// The colour of a label drawn on a fill of `colour`: white where white stands out enough for
/// large bold text (a contrast of at least 3 to 1), else a dark ink.
std::string inkOn(const std::string& colour);
/// The contrast ratio (1 … 21) of two colours "#rrggbb", as readability guidelines measure it.
float contrast(const std::string& a, const std::string& b);

Json box(Vec2 size, float corner, const std::string& fill, const std::string& outline = "", float outlineWidth = 0);
Json circle(float radius, const std::string& fill, const std::string& outline = "", float outlineWidth = 0);
Json polygon(const std::vector<Vec2>& points, const std::string& fill, const std::string& outline = "",
             float outlineWidth = 0);
/// A picture for the user interface, in reference pixels.
Json uiBox(Vec2 size, float corner, const std::string& fill);
/// An interface rectangle (an object made by the scene builders' `ui`) made to fill its parent's
/// box (the whole screen for a root) whatever the screen's shape, so what is anchored to its
/// edges sits at the screen's edges.
Json stretched(Json o);

/// A five-pointed star for the user interface, `size` reference pixels across: an object whose
/// own picture is the star's centre, with its five points as children (pictures must be
/// convex, a star is not).
Json uiStar(const std::string& name, Vec2 anchor, Vec2 position, float size, bool filled);

/// The same star as one object with one picture (its outline of ten corners), for the level
/// map, where three stars on each of 300 buttons would otherwise make 5,400 objects.
Json uiStarShape(const std::string& name, Vec2 anchor, Vec2 position, float size, bool filled);

/// A repeatable sequence of numbers in [0, 1) (a small linear congruential generator), so
/// scenery can vary from place to place and be the same in every build.
struct Scatter {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    float in(float lo, float hi) { return lo + (hi - lo) * next(); }
};

/// A sprite component.
Json sprite(const Json& picture, int drawOrder, const std::string& tint = "#ffffff");
/// A child object that only shows a picture.
Json decor(const std::string& name, Vec2 at, const Json& picture, int drawOrder, float angle = 0);

}  // namespace levels::art
