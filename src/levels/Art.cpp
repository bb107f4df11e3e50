/*
 * Builds the JSON that describes shapes, sprites and small interface objects, along with the
 * colour arithmetic they need. Board shapes take world units and are multiplied by kPixelsPerUnit
 * on the way out, while the interface ones keep their reference pixels unchanged. Colours travel
 * as text: they are parsed to channels, worked on and formatted again, and text that does not
 * parse falls back to a plain result instead of failing. Functions that edit finished objects rely
 * on the order of the component array, with the rectangle at index 0 and the image at index 1.
 */
#include "platform/render/ButtonLook.h"
#include "platform/render/DrawList.h"
#include "levels/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/render/Colour.h"

namespace levels::art {

namespace {
// A colour's three channels; anything that is not a colour is not worked on.
bool parse(const std::string& c, int rgb[3]) {
    // Alpha is dropped here, so shade and mix return opaque six-digit colours whatever they were
    // given.
    const std::optional<platform::Colour> colour = platform::parseColour(c);
    if (!colour) return false;
    rgb[0] = colour->r;
    rgb[1] = colour->g;
    rgb[2] = colour->b;
    return true;
}
std::string format(const int rgb[3]) {
    // Room for '#', six digits and the terminator. The clamp keeps every channel at two digits; a
    // larger value would need more and be cut off.
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", std::clamp(rgb[0], 0, 255), std::clamp(rgb[1], 0, 255),
                  std::clamp(rgb[2], 0, 255));
    return b;
}
Json withOutline(Json j, const std::string& outline, float width) {
    // Both a colour and a positive width are needed; otherwise the keys are absent altogether,
    // which is how the default arguments give a shape without an outline.
    if (!outline.empty() && width > 0) {
        j["outline"] = outline;
        j["outlineWidth"] = width;
    }
    return j;
}
}  // namespace

Json stretched(Json o) {
    // Expects the rectangle to be the first component of the object.
    o["components"][0]["stretch"] = true;
    return o;
}

std::string shade(const std::string& colour, float keep) {
    int c[3];
    if (!parse(colour, c)) return colour;
    // Truncates instead of rounding: 255 kept at 0.5 becomes 127. A factor above 1 brightens until
    // format clamps it at 255.
    for (int& v : c) v = int(v * keep);
    return format(c);
}

std::string disabledLook(const std::string& colour) {
    const std::optional<platform::Colour> c = platform::parseColour(colour);
    if (!c) return colour;
    platform::ButtonItem item;
    item.colour = *c;
    item.state = platform::ButtonState::Disabled;
    const platform::Colour d = platform::buttonLook(item).panel;
    char b[10];
    std::snprintf(b, sizeof b, "#%02x%02x%02x%02x", d.r, d.g, d.b, d.a);
    return b;
}

std::string mix(const std::string& a, const std::string& b, float t) {
    int x[3], y[3];
    if (!parse(a, x) || !parse(b, y)) return a;
    int m[3];
    // Adding 0.5 before the cut rounds to the nearest step: halfway from 0 to 255 is 127.5, which
    // gives 128.
    for (int i = 0; i < 3; ++i) m[i] = int(x[i] + (y[i] - x[i]) * t + 0.5f);
    return format(m);
}

namespace {
// Relative luminance, 0 for black to 1 for white. The channels are made linear first, since sRGB
// values are not proportional to light.
float luminance(const int rgb[3]) {
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return float(0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]));
}
}  // namespace

float contrast(const std::string& a, const std::string& b) {
    int x[3], y[3];
    if (!parse(a, x) || !parse(b, y)) return 1;
    // The 0.05 on both sides keeps the division away from zero and sets the range: white on black
    // is 1.05 / 0.05 = 21, and equal colours give 1. Dividing the lighter by the darker makes the
    // order of the arguments irrelevant.
    const float la = luminance(x) + 0.05f, lb = luminance(y) + 0.05f;
    return la > lb ? la / lb : lb / la;
}

std::string inkOn(const std::string& colour) {
    return contrast(colour, "#ffffff") >= 3 ? "#ffffff" : "#1d2a3a";
}

Json box(Vec2 size, float corner, const std::string& fill, const std::string& outline, float ow) {
    Json j = {{"shape", "roundrect"},
              {"size", {size.x * kPixelsPerUnit, size.y * kPixelsPerUnit}},
              {"corner", corner * kPixelsPerUnit},
              {"fill", fill}};
    return withOutline(j, outline, ow * kPixelsPerUnit);
}

Json circle(float r, const std::string& fill, const std::string& outline, float ow) {
    Json j = {{"shape", "circle"}, {"radius", r * kPixelsPerUnit}, {"fill", fill}};
    return withOutline(j, outline, ow * kPixelsPerUnit);
}

// Needs at least one point, since the bounds start from the first.
Json polygon(const std::vector<Vec2>& points, const std::string& fill, const std::string& outline, float ow) {
    Json pts = Json::array();
    for (Vec2 p : points) pts.push_back({p.x * kPixelsPerUnit, p.y * kPixelsPerUnit});
    // The polygon's own origin is its centre of bounds: give the pivot so (0, 0) stays the object's.
    float minx = points[0].x, maxx = minx, miny = points[0].y, maxy = miny;
    for (Vec2 p : points) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    float w = maxx - minx, h = maxy - miny;
    Json j = {{"shape", "polygon"}, {"points", pts}, {"fill", fill}};
    // The pivot is the origin's place within the bounds, as a fraction: with x from −1 to 3 it is
    // (0 + 1) / 4 = 0.25. Points on one vertical or horizontal line have no extent to divide by
    // and get no pivot.
    if (w > 0 && h > 0) j["pivot"] = {(0 - minx) / w, (0 - miny) / h};
    return withOutline(j, outline, ow * kPixelsPerUnit);
}

Json uiBox(Vec2 size, float corner, const std::string& fill) {
    return {{"shape", "roundrect"}, {"size", {size.x, size.y}}, {"corner", corner}, {"fill", fill}};
}

Json uiStar(const std::string& name, Vec2 anchor, Vec2 position, float size, bool filled) {
    // R is the radius of the tips and r that of the notches between them: a size of 100 gives 50
    // and 21.
    const float R = size / 2, r = R * 0.42f;
    const std::string fill = filled ? "#ffd60a" : "#5a5a7a", edge = filled ? "#e09f3e" : "#3a3a55";
    auto at = [](float radius, float degrees) {
        float a = degrees * 3.14159265f / 180;
        return Vec2{radius * std::cos(a), radius * std::sin(a)};
    };
    // Makes one convex piece whose rectangle is the bounds of its points, placed at the middle of
    // those bounds. The points themselves stay relative to the star's centre.
    auto part = [&](const std::string& partName, const std::vector<Vec2>& pts) {
        float minx = pts[0].x, maxx = minx, miny = pts[0].y, maxy = miny;
        for (Vec2 p : pts) {
            minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
        }
        Json poly = Json::array();
        for (Vec2 p : pts) poly.push_back({p.x, p.y});
        return Json{{"name", partName},
                    {"components", Json::array({{{"type", "RectPosition"},
                                                 {"anchor", {0.5, 0.5}},
                                                 {"anchoredPosition", {(minx + maxx) / 2, (miny + maxy) / 2}},
                                                 {"size", {maxx - minx, maxy - miny}}},
                                                {{"type", "Image"},
                                                 {"picture", {{"shape", "polygon"}, {"points", poly}, {"fill", fill}}}}})}};
    };
    std::vector<Vec2> inner;
    // The notches lie halfway between tips, 36 degrees on from each; the first tip points straight
    // up at 90 degrees.
    for (int k = 0; k < 5; ++k) inner.push_back(at(r, 90 + 72 * k + 36));
    Json star = part(name, inner);
    star["components"][0]["anchor"] = {anchor.x, anchor.y};
    star["components"][0]["anchoredPosition"] = {position.x, position.y};
    star["components"][1]["picture"]["outline"] = edge;
    star["components"][1]["picture"]["outlineWidth"] = 0;
    Json points = Json::array();
    // Each point reaches a little past its base into the centre, along its own edges: where two
    // smoothed edges meet exactly, a faint seam would show through.
    for (int k = 0; k < 5; ++k) {
        const Vec2 tip = at(R, 90 + 72 * k);
        // Moves a base corner 12% of the edge's length further away from the tip, which lands it
        // inside the centre.
        auto into = [&](Vec2 base) { return Vec2{base.x + (base.x - tip.x) * 0.12f, base.y + (base.y - tip.y) * 0.12f}; };
        points.push_back(part("Point", {into(at(r, 90 + 72 * k - 36)), tip, into(at(r, 90 + 72 * k + 36))}));
    }
    // The centre's own rectangle is the inner pentagon; the points sit around it.
    Vec2 c{0, 0};
    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (Vec2 p : inner) minx = std::min(minx, p.x), maxx = std::max(maxx, p.x), miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    // The pentagon's bounds are not centred on the star: for r = 21 they run from −21 to about 17
    // in height, so c.y is about −2.
    c = {(minx + maxx) / 2, (miny + maxy) / 2};
    for (auto& pt : points) {
        auto& pos = pt["components"][0]["anchoredPosition"];
        // The children are anchored to the middle of the centre's rectangle, which is at c, so c
        // has to come off their positions.
        pos = {pos[0].get<float>() - c.x, pos[1].get<float>() - c.y};
    }
    // The same c is added back here, which puts the star's true centre on `position`. Changing one
    // of these two steps without the other pulls the points away from the centre.
    star["components"][0]["anchoredPosition"] = {position.x + c.x, position.y + c.y};
    star["children"] = points;
    return star;
}

Json uiStarShape(const std::string& name, Vec2 anchor, Vec2 position, float size, bool filled) {
    const float R = size / 2, r = R * 0.42f;
    const std::string fill = filled ? "#ffd60a" : "#5a5a7a";
    std::vector<Vec2> corners;
    for (int k = 0; k < 10; ++k) {
        // Even corners are tips and odd ones notches, going round in steps of 36 degrees from the
        // top.
        float a = (90 + 36 * k) * 3.14159265f / 180, radius = k % 2 ? r : R;
        corners.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // Hundredths of a reference pixel are plenty, and keep the file readable.
    auto hundredths = [](float v) { return std::round(double(v) * 100) / 100; };
    // The star reaches higher than it goes low: at size 100 it spans about −40.45 to 50, so its
    // rectangle is about 90.45 high and sits 4.77 above `position`.
    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (Vec2 p : corners) minx = std::min(minx, p.x), maxx = std::max(maxx, p.x), miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    Json poly = Json::array();
    for (Vec2 p : corners) poly.push_back({hundredths(p.x), hundredths(p.y)});
    // The rectangle is the outline's extent, placed so that the star's centre sits at `position`.
    return Json{{"name", name},
                {"components", Json::array({{{"type", "RectPosition"},
                                             {"anchor", {anchor.x, anchor.y}},
                                             {"anchoredPosition", {hundredths(position.x + (minx + maxx) / 2), hundredths(position.y + (miny + maxy) / 2)}},
                                             {"size", {hundredths(maxx - minx), hundredths(maxy - miny)}}},
                                            {{"type", "Image"}, {"picture", {{"shape", "polygon"}, {"points", poly}, {"fill", fill}}}}})}};
}

Json sprite(const Json& picture, int drawOrder, const std::string& tint) {
    Json s = {{"type", "Sprite"}, {"drawOrder", drawOrder}, {"picture", picture}};
    // The default tint is left out to keep the data short. The test compares text, so white
    // spelled another way is written out.
    if (tint != "#ffffff") s["colour"] = tint;
    return s;
}

Json decor(const std::string& name, Vec2 at, const Json& picture, int drawOrder, float angle) {
    Json o = {{"name", name}, {"position", {at.x, at.y}}};
    if (angle != 0) o["rotation"] = angle;
    o["components"] = Json::array({sprite(picture, drawOrder)});
    return o;
}

}  // namespace levels::art
