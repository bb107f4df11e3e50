/*
 * Turns a JSON picture object into a PictureDesc, builds descriptions from plain arguments, and
 * derives their extent and hash. PictureDesc::fromJson decides between image and shape, then
 * passes the keys to a PictureReader, which stores accepted values and writes the first problem
 * into the caller's error string. That string doubles as the failure flag, so it must be empty
 * before reading starts, and later reads do nothing once it is filled. Polygon corners also go
 * through a geometry test before they are accepted. Shape rectangles and world sizes both come
 * from pixelSize, so a new kind has to be handled there first.
 */
#include "platform/render/Picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Larger pictures are refused: a typo in a scene file must not allocate gigabytes.
constexpr float kMaxPixels = 8192;

// Reads the keys of one picture object; the first problem found is kept in `error`.
class PictureReader {
public:
    // Both arguments are held by reference, so the JSON and the error string must outlive the
    // reader. A string that is not empty at this point makes the reader count as failed from the
    // start.
    PictureReader(const nlohmann::json& json, std::string& error) : json_(json), error_(error) {}

    bool failed() const { return !error_.empty(); }

    void fail(const std::string& key, const std::string& expected) {
        // Keeping the first message lets fromJson call the readers one after another without
        // checking between them.
        if (failed()) return;
        error_ = "key \"" + key + "\": expected " + expected;
        // A missing key has no value to quote, so the "got" part is left out. A radius of -3 ends
        // the message with "got -3".
        if (json_.contains(key)) error_ += ", got " + json_.at(key).dump();
    }

    bool has(const char* key) const { return json_.contains(key); }

    // An absent key is no error: `out` keeps the default it came with. Both limits are allowed
    // values, and a rejected number leaves `out` as it was.
    void number(const char* key, float& out, float lo, float hi, const std::string& expected) {
        if (failed() || !has(key)) return;
        const auto& v = json_.at(key);
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
            v.get<double>() > hi) {
            fail(key, expected);
            return;
        }
        out = v.get<float>();
    }

    void colour(const char* key, Colour& out) {
        if (failed() || !has(key)) return;
        const auto& v = json_.at(key);
        // A value that is not a string leaves this empty, so it ends in the same message as a
        // string parseColour refuses.
        std::optional<Colour> c;
        if (v.is_string()) c = parseColour(v.get<std::string>());
        if (!c) {
            fail(key, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return;
        }
        out = *c;
    }

    // A [x, y] pair of finite numbers; `positive` demands both above zero and at most kMaxPixels.
    bool pair(const nlohmann::json& v, Vec2& out, bool positive) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        double x = v[0].get<double>(), y = v[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (positive && !(x > 0 && y > 0 && x <= kMaxPixels && y <= kMaxPixels)) return false;
        // The limit on magnitude holds for pairs that may be negative too, such as pivots and
        // polygon corners: -8192 passes, -8193 does not. `out` is written only after all tests.
        if (std::fabs(x) > kMaxPixels || std::fabs(y) > kMaxPixels) return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    void pairKey(const char* key, Vec2& out, bool positive, const std::string& expected) {
        if (failed() || !has(key)) return;
        if (!pair(json_.at(key), out, positive)) fail(key, expected);
    }

    void rect(const char* key, std::optional<Rect>& out) {
        if (failed() || !has(key)) return;
        const auto& v = json_.at(key);
        bool ok = v.is_array() && v.size() == 4;
        // Numbers written with a fraction are refused even when whole: 32 passes, 32.0 does not.
        // The loop stops at the first bad entry, and `ok` starts false for a wrong length, so no
        // missing element is read.
        for (size_t i = 0; ok && i < 4; ++i) ok = v[i].is_number_integer();
        if (ok) {
            Rect r{v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
            if (r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.width <= kMaxPixels &&
                r.height <= kMaxPixels) {
                out = r;
                return;
            }
        }
        fail(key, "[x, y, width, height] in whole pixels, x and y at least 0, sizes above 0");
    }

    void points(const char* key, std::vector<Vec2>& out) {
        if (failed()) return;
        // Unlike the other readers, this one treats an absent key as an error, because the default
        // polygon has no corners to fall back on.
        if (!has(key)) {
            fail(key, "the polygon's corners [[x, y], ...] (the key is missing)");
            return;
        }
        const auto& v = json_.at(key);
        const std::string expected = "at least 3 corners [[x, y], ...] of a polygon whose edges do not cross";
        if (!v.is_array() || v.size() < 3) {
            fail(key, expected);
            return;
        }
        // Corners are added as they are read, so a failure further on leaves a partial list in
        // `out`. fromJson drops the whole picture in that case.
        out.clear();
        for (const auto& p : v) {
            Vec2 point;
            if (!pair(p, point, false)) {
                fail(key, expected + " (every corner a pair of numbers)");
                return;
            }
            out.push_back(point);
        }
        if (!isSimplePolygon(out)) fail(key, expected + " (these edges cross, or the polygon has no area)");
    }

    // Every key present must be one the picture's kind reads.
    void onlyKeys(std::initializer_list<const char*> allowed, const std::string& what) {
        if (failed()) return;
        for (const auto& item : json_.items()) {
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* k) { return item.key() == k; });
            if (!known) {
                std::string list;
                for (const char* k : allowed) list += std::string(list.empty() ? "" : ", ") + k;
                error_ = "key \"" + item.key() + "\" is not read for " + what + " (keys: " + list + ")";
                return;
            }
        }
    }

private:
    const nlohmann::json& json_;
    std::string& error_;
};

}  // namespace

// Takes the cross product of each pair of successive edges, wrapping at the end, and compares its
// sign with the first one that is not zero. Either winding passes. For (0,0), (2,0), (2,2), (0,2)
// every product is 4, so the result is true.
bool isConvexPolygon(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    if (n < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A corner lying on a straight line has no turn and is skipped. If all corners are like
        // that, `sign` stays 0 and the result is false.
        if (cross == 0) continue;
        if (sign == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    return sign != 0;
}

bool isSimplePolygon(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    if (n < 3) return false;
    double area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        // The index wraps, so a list that repeats its first corner at the end to close the outline
        // is refused as well.
        if (a == b) return false;
        // Sums twice the signed area, in double to limit rounding: a 10 x 10 square gives 200 or
        // -200 depending on the winding. The bow tie (0,0), (2,2), (2,0), (0,2) sums to 0 and is
        // refused below.
        area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // Written as a negated comparison so that a NaN sum is refused too.
    if (!(std::fabs(area2) > 1e-3)) return false;
    if (isConvexPolygon(pts)) return true;
    // Edges that are not neighbours must not touch; neighbours only at their shared corner.
    auto orient = [](Vec2 a, Vec2 b, Vec2 c) {
        double v = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        return (v > 0) - (v < 0);
    };
    // Tests only the bounding box of a-b, so it is meaningful just for a point already known to be
    // in line with it.
    auto onSegment = [](Vec2 a, Vec2 b, Vec2 p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
               p.y <= std::max(a.y, b.y);
    };
    auto touch = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
        if (o1 * o2 < 0 && o3 * o4 < 0) return true;  // a proper crossing
        // A zero means an end of one edge is in line with the other edge, so it touches only if it
        // also lies within that edge's box. This catches a corner resting on another edge and
        // edges overlapping along a line.
        return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
               (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // The second case is the first and last edge, which meet at corner 0. Neighbours would
            // always count as touching at their shared corner, so they get their own test.
            if (j == i + 1 || (i == 0 && j == n - 1)) {
                // Neighbours: folding back onto each other is touching along a line.
                Vec2 shared = j == i + 1 ? pts[j] : pts[0];
                Vec2 p = j == i + 1 ? pts[i] : pts[n - 1], q = j == i + 1 ? pts[(j + 1) % n] : pts[1];
                // In line with a positive dot product means both edges leave the shared corner in
                // the same direction. With p (0,0), shared (4,0) and q (2,0) the product is 8, a
                // fold; with q (6,0) it is -8, a straight run that is allowed.
                if (orient(p, shared, q) == 0 && (q.x - shared.x) * (p.x - shared.x) + (q.y - shared.y) * (p.y - shared.y) > 0)
                    return false;
                continue;
            }
            if (touch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return false;
        }
    return true;
}

// Like the other factories below, sets only the fields of its kind, leaves the rest at their
// defaults and applies none of the range checks of fromJson.
PictureDesc PictureDesc::image(std::string path) {
    PictureDesc p;
    p.kind = PictureKind::Image;
    p.imagePath = std::move(path);
    return p;
}

PictureDesc PictureDesc::roundRect(float width, float height, float corner, Colour fill) {
    PictureDesc p;
    p.kind = PictureKind::RoundRect;
    p.size = {width, height};
    p.cornerRadius = corner;
    p.fill = fill;
    return p;
}

PictureDesc PictureDesc::circle(float radius, Colour fill) {
    PictureDesc p;
    p.kind = PictureKind::Circle;
    p.radius = radius;
    p.fill = fill;
    return p;
}

PictureDesc PictureDesc::polygon(std::vector<Vec2> points, Colour fill) {
    PictureDesc p;
    p.kind = PictureKind::Polygon;
    p.points = std::move(points);
    p.fill = fill;
    return p;
}

PictureDesc PictureDesc::fromJson(const nlohmann::json& json, std::string& error) {
    error.clear();
    PictureDesc p;
    if (!json.is_object()) {
        error = "expected a picture object such as {\"image\": \"name.png\"} or "
                "{\"shape\": \"circle\", \"radius\": 50}, got " + json.dump();
        return {};
    }
    PictureReader in(json, error);
    const bool hasImage = in.has("image"), hasShape = in.has("shape");
    // Equal flags mean both keys or neither, and either way the kind cannot be decided.
    if (hasImage == hasShape) {
        error = hasImage ? "keys \"image\" and \"shape\" both given: a picture is one or the other"
                         : "key \"image\" or \"shape\" is missing: a picture needs one of them";
        return {};
    }
    if (hasImage) {
        p.kind = PictureKind::Image;
        const auto& v = json.at("image");
        std::string path = v.is_string() ? v.get<std::string>() : std::string();
        auto endsWithPng = [](const std::string& s) {
            // At least one character must precede the extension, so "a.png" passes and ".png" does
            // not. An empty path, which also stands for a non-string value, fails here before
            // path.front() is evaluated.
            if (s.size() < 5) return false;
            std::string ext = s.substr(s.size() - 4);
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return ext == ".png";
        };
        if (!endsWithPng(path) || path.front() == '/' || path.find("..") != std::string::npos)
            in.fail("image", "a .png file name below the images/ folder, such as \"birds/red.png\"");
        p.imagePath = path;
        in.rect("rect", p.imageRect);
        in.onlyKeys({"image", "rect", "pixelsPerUnit", "pivot"}, "an image picture");
    } else {
        const auto& v = json.at("shape");
        std::string shape = v.is_string() ? v.get<std::string>() : std::string();
        if (shape == "roundrect") p.kind = PictureKind::RoundRect;
        else if (shape == "circle") p.kind = PictureKind::Circle;
        else if (shape == "polygon") p.kind = PictureKind::Polygon;
        else in.fail("shape", "\"roundrect\", \"circle\" or \"polygon\"");
        if (in.failed()) return {};
        switch (p.kind) {
            case PictureKind::RoundRect:
                // pairKey passes over an absent key, so a required one is tested separately;
                // otherwise the default size would be used silently.
                if (!in.has("size")) in.fail("size", "[width, height] in pixels (the key is missing)");
                in.pairKey("size", p.size, true, "[width, height] in pixels, each above 0 and at most 8192");
                in.number("corner", p.cornerRadius, 0, kMaxPixels, "a corner radius in pixels, at least 0");
                in.onlyKeys({"shape", "size", "corner", "fill", "outline", "outlineWidth",
                             "pixelsPerUnit", "pivot"}, "a roundrect shape");
                break;
            case PictureKind::Circle:
                if (!in.has("radius")) in.fail("radius", "a radius in pixels (the key is missing)");
                // The upper limit is half of kMaxPixels because the diameter is what counts as the
                // picture's extent.
                in.number("radius", p.radius, 1e-3f, kMaxPixels / 2, "a radius in pixels, above 0 and at most 4096");
                in.onlyKeys({"shape", "radius", "fill", "outline", "outlineWidth", "pixelsPerUnit", "pivot"},
                            "a circle shape");
                break;
            case PictureKind::Polygon:
                in.points("points", p.points);
                in.onlyKeys({"shape", "points", "fill", "outline", "outlineWidth", "pixelsPerUnit", "pivot"},
                            "a polygon shape");
                break;
            case PictureKind::Image: break;
        }
        in.colour("fill", p.fill);
        in.colour("outline", p.outline);
        in.number("outlineWidth", p.outlineWidth, 0, kMaxPixels, "an outline width in pixels, at least 0");
    }
    // Must stay above 0, since worldSize divides by it.
    in.number("pixelsPerUnit", p.pixelsPerUnit, 1e-3f, 1e6f, "pixels per world unit, above 0");
    in.pairKey("pivot", p.pivot, false, "[x, y], fractions of the picture from its left and bottom");
    // Gives back a fresh default picture, so values read before the failure do not reach the
    // caller.
    if (in.failed()) return {};
    return p;
}

Vec2 PictureDesc::pixelSize() const {
    switch (kind) {
        case PictureKind::Image:
            return imageRect ? Vec2(static_cast<float>(imageRect->width), static_cast<float>(imageRect->height))
                             : Vec2();
        case PictureKind::RoundRect: return size;
        case PictureKind::Circle: return {2 * radius, 2 * radius};
        case PictureKind::Polygon: {
            if (points.empty()) return {};
            Vec2 lo = points[0], hi = points[0];
            for (Vec2 p : points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            // Only the extent counts, not where the polygon lies: corners (10,20), (40,20),
            // (40,50.5) give 30 x 30.5.
            return hi - lo;
        }
    }
    return {};
}

Rect PictureDesc::pixelRect() const {
    if (kind == PictureKind::Image) return imageRect.value_or(Rect{});
    Vec2 s = pixelSize();
    // Rounding up keeps partly covered edge pixels inside: a circle of radius 50.3 is 100.6 across
    // and gets 101 x 101.
    return {0, 0, static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y))};
}

Vec2 PictureDesc::worldSize() const { return pixelSize() / pixelsPerUnit; }

size_t hashPicture(const PictureDesc& p) {
    size_t h = std::hash<int>()(static_cast<int>(p.kind));
    // Each step depends on the hash so far, so order matters: a width of 2 and height of 3 is
    // mixed differently from 3 and 2.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    auto mixFloat = [&mix](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    };
    auto mixColour = [&mix](Colour c) {
        mix((uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a);
    };
    mixFloat(p.pixelsPerUnit);
    mixFloat(p.pivot.x);
    mixFloat(p.pivot.y);
    if (p.kind == PictureKind::Image) {
        mix(std::hash<std::string>()(p.imagePath));
        if (p.imageRect) {
            mix(p.imageRect->x);
            mix(p.imageRect->y);
            mix(p.imageRect->width);
            mix(p.imageRect->height);
        }
        // Shape fields are left out for images. Two images differing only in `fill` therefore
        // share a hash though == tells them apart, which costs a collision but no wrong match.
        return h;
    }
    mixFloat(p.size.x);
    mixFloat(p.size.y);
    mixFloat(p.cornerRadius);
    mixFloat(p.radius);
    for (Vec2 v : p.points) {
        mixFloat(v.x);
        mixFloat(v.y);
    }
    mixColour(p.fill);
    mixColour(p.outline);
    mixFloat(p.outlineWidth);
    return h;
}

}  // namespace platform
