// Shape pictures rasterised by signed distance: each output pixel maps back into picture space,
// where the shape's distance field gives exact edge coverage at any scale, angle and mirroring.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/render/Bake.h"

namespace platform {

namespace {

struct Distance {
    float d;   // signed distance in picture pixels, negative inside
    Vec2 n;    // unit direction in which d grows fastest
};

// One shape in picture pixels (origin top-left, y down).
class ShapeField {
public:
    explicit ShapeField(const PictureDesc& p) : kind_(p.kind) {
        switch (p.kind) {
            case PictureKind::RoundRect: {
                half_ = p.size * 0.5f;
                centre_ = half_;
                corner_ = std::clamp(p.cornerRadius, 0.0f, std::min(half_.x, half_.y));
                break;
            }
            case PictureKind::Circle:
                centre_ = {p.radius, p.radius};
                corner_ = p.radius;
                break;
            case PictureKind::Polygon: buildPolygon(p.points); break;
            case PictureKind::Image: break;
        }
    }

    Distance at(Vec2 p) const {
        switch (kind_) {
            case PictureKind::RoundRect: return roundRect(p);
            case PictureKind::Circle: {
                Vec2 v = p - centre_;
                float len = v.length();
                return {len - corner_, len > 0 ? v / len : Vec2(1, 0)};
            }
            case PictureKind::Polygon: return polygon(p);
            case PictureKind::Image: break;
        }
        return {1e9f, {1, 0}};
    }

private:
    Distance roundRect(Vec2 p) const {
        Vec2 v = p - centre_;
        float sx = v.x < 0 ? -1.0f : 1.0f, sy = v.y < 0 ? -1.0f : 1.0f;
        Vec2 q{std::fabs(v.x) - (half_.x - corner_), std::fabs(v.y) - (half_.y - corner_)};
        if (q.x > 0 && q.y > 0) {
            float len = q.length();
            return {len - corner_, Vec2(sx * q.x, sy * q.y) / len};
        }
        if (q.x > q.y) return {q.x - corner_, {sx, 0}};
        return {q.y - corner_, {0, sy}};
    }

    Distance polygon(Vec2 p) const {
        if (!convex_) return anyPolygon(p);
        Distance best{-1e9f, {1, 0}};
        for (const Edge& e : edges_) {
            float d = e.n.x * p.x + e.n.y * p.y - e.offset;
            if (d > best.d) best = {d, e.n};
        }
        return best;
    }

    // The exact distance to the nearest edge, negative inside (an odd number of edges crossed
    // on the way out), for outlines that turn both ways, such as a star.
    Distance anyPolygon(Vec2 p) const {
        float best = 1e30f;
        Vec2 away{1, 0};
        bool inside = false;
        const size_t n = corners_.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = corners_[i], b = corners_[j];
            Vec2 e = b - a, w = p - a;
            float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
            Vec2 off = w - e * t;
            float d2 = off.x * off.x + off.y * off.y;
            if (d2 < best) {
                best = d2;
                away = off;
                if (d2 == 0) away = {e.y, -e.x};
            }
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
        }
        float len = away.length();
        Vec2 n1 = len > 0 ? away / len : Vec2(1, 0);
        float d = std::sqrt(best);
        return inside ? Distance{-d, -n1} : Distance{d, n1};
    }

    void buildPolygon(const std::vector<Vec2>& points) {
        if (points.size() < 3) return;
        convex_ = isConvexPolygon(points);
        float minX = points[0].x, maxY = points[0].y;
        for (Vec2 v : points) {
            minX = std::min(minX, v.x);
            maxY = std::max(maxY, v.y);
        }
        std::vector<Vec2> pts;
        Vec2 centroid;
        for (Vec2 v : points) {
            pts.push_back({v.x - minX, maxY - v.y});  // y up to y down
            centroid += pts.back();
        }
        centroid = centroid / static_cast<float>(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            Vec2 e = b - a;
            float len = e.length();
            if (len == 0) continue;
            Vec2 n{e.y / len, -e.x / len};
            // Outward is away from the centroid, whatever the winding.
            if (n.x * (a.x - centroid.x) + n.y * (a.y - centroid.y) < 0) n = -n;
            edges_.push_back({n, n.x * a.x + n.y * a.y});
        }
        corners_ = std::move(pts);
    }

    struct Edge {
        Vec2 n;
        float offset;
    };
    PictureKind kind_;
    Vec2 centre_, half_;
    float corner_ = 0;
    std::vector<Edge> edges_;
    std::vector<Vec2> corners_;  // picture pixels, y down
    bool convex_ = true;
};

// The largest factor by which `m` stretches a vector: its largest singular value.
float largestStretch(const Linear2& m) {
    const float p = m.a * m.a + m.b * m.b, q = m.c * m.c + m.d * m.d, r = m.a * m.c + m.b * m.d;
    return std::sqrt(std::max(0.0f, 0.5f * (p + q + std::sqrt((p - q) * (p - q) + 4 * r * r))));
}

inline float coverage(float screenDistance) { return std::clamp(0.5f - screenDistance, 0.0f, 1.0f); }

struct Premul {
    float a, r, g, b;
};
Premul premulFloat(Colour c) {
    float a = c.a / 255.0f;
    return {a, c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a};
}

}  // namespace

PixelWindow bakeBounds(Vec2 size, const Linear2& map, const PixelWindow* clip) {
    Vec2 corners[4] = {map.apply({0, 0}), map.apply({size.x, 0}), map.apply({0, size.y}),
                       map.apply({size.x, size.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    PixelWindow w{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                  static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
    if (clip) w = {std::max(w.x0, clip->x0), std::max(w.y0, clip->y0), std::min(w.x1, clip->x1),
                   std::min(w.y1, clip->y1)};
    return w;
}

void rowExtent(Vec2 size, const Linear2& map, int y, int& x0, int& x1) {
    // The picture's outline on screen is a parallelogram; intersect it with the band of rows
    // [y - 1, y + 2), one row of margin each side for soft edges.
    const Vec2 c[4] = {map.apply({0, 0}), map.apply({size.x, 0}), map.apply({size.x, size.y}), map.apply({0, size.y})};
    const float top = y - 1.0f, bottom = y + 2.0f;
    float lo = 1e30f, hi = -1e30f;
    auto take = [&](float x) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    };
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % 4];
        if (a.y >= top && a.y <= bottom) take(a.x);
        for (float band : {top, bottom}) {
            if ((a.y - band) * (b.y - band) < 0) take(a.x + (b.x - a.x) * (band - a.y) / (b.y - a.y));
        }
    }
    if (lo > hi) {
        x0 = x1 = 0;
        return;
    }
    x0 = static_cast<int>(std::floor(lo)) - 1;
    x1 = static_cast<int>(std::ceil(hi)) + 1;
}

BakedPicture bakeShape(const PictureDesc& shape, const Linear2& map, Colour tint, const PixelWindow* clip,
                       bool everyPixel) {
    BakedPicture out;
    if (!shape.isShape() || map.determinant() == 0) return out;
    PixelWindow w = bakeBounds(shape.pixelSize(), map, clip);
    if (w.empty()) return out;
    out.offsetX = w.x0;
    out.offsetY = w.y0;
    out.bitmap = Bitmap(w.x1 - w.x0, w.y1 - w.y0);

    const ShapeField field(shape);
    const Linear2 toPicture = map.inverse();
    const Linear2 gradient = toPicture.transposed();  // picture-space normal -> screen-space gradient
    Premul fill = premulFloat(shape.fill.modulated(tint));
    Premul line = premulFloat(shape.outline.modulated(tint));
    const float outline = std::max(0.0f, shape.outlineWidth);

    const Vec2 size = shape.pixelSize();
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const uint32_t solid = (byte(fill.a) << 24) | (byte(fill.r) << 16) | (byte(fill.g) << 8) | byte(fill.b);
    // Distances are 1-Lipschitz in picture space, and a step of one screen pixel along a row
    // moves `step` picture pixels: a pixel whose distance is far from the edge vouches for its
    // neighbours. Runs of pixels certainly inside the fill (or certainly outside the shape) are
    // written (or skipped) without evaluating the shape, with the same values as evaluated.
    const float step = Vec2(toPicture.a, toPicture.c).length();
    const float widest = largestStretch(toPicture);
    // A pixel is certainly all fill (or all outside) when its distance is half a pixel beyond
    // the edge at the largest rate a gradient can have (|G n| <= widest for a unit n).
    const float margin = 0.5f * widest + 1e-3f;
    const bool canSkip = !everyPixel && step > 0 && std::isfinite(step) && std::isfinite(widest);
    for (int y = w.y0; y < w.y1; ++y) {
        uint32_t* row = &out.bitmap.at(0, y - w.y0);
        int from = 0, to = 0;
        rowExtent(size, map, y, from, to);
        const int end = std::min(to, w.x1);
        for (int x = std::max(from, w.x0); x < end; ++x) {
            Vec2 p = toPicture.apply({x + 0.5f, y + 0.5f});
            Distance dist = field.at(p);
            if (canSkip) {
                // Pixels after this one whose distance stays beyond half a pixel of any edge.
                const float deepest = -dist.d - outline;  // inside the fill (the outline is never negative)
                int run = 0;
                if (deepest > margin) run = static_cast<int>((deepest - margin) / step);
                else if (dist.d > margin) run = -static_cast<int>((dist.d - margin) / step);
                if (run > 1) {
                    const int last = std::min(end, x + run);  // x itself is inside too
                    std::fill(row + (x - w.x0), row + (last - w.x0), solid);
                    x = last - 1;
                    continue;
                }
                if (run < -1) {
                    x = std::min(end, x - run) - 1;  // outside: left transparent
                    continue;
                }
            }
            float rate = gradient.apply(dist.n).length();  // picture pixels per screen pixel
            if (rate <= 0) continue;
            float edge = coverage(dist.d / rate);
            if (edge <= 0) continue;
            float inner = outline > 0 ? coverage((dist.d + outline) / rate) : edge;
            float ring = edge - inner;
            float a = fill.a * inner + line.a * ring;
            float r = fill.r * inner + line.r * ring;
            float g = fill.g * inner + line.g * ring;
            float b = fill.b * inner + line.b * ring;
            row[x - w.x0] = (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
        }
    }
    return out;
}

}  // namespace platform
