/*
 * Checks an outline and cuts it into convex pieces. The points are cleaned, tested for crossing
 * edges and enclosed area, and turned counter-clockwise; an outline that is already convex and
 * small enough is returned whole. Otherwise ears are clipped off until triangles remain, and
 * neighbours are joined again while the result stays convex and within the corner limit. Triangles
 * and joined pieces are rings of indices into the cleaned points, so shared edges are matched by
 * exact integers and not by coordinates. Each failure returns an error and no pieces.
 */
#include "platform/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {
namespace {

// Corners whose turn is below this sine count as straight: the engine would drop them and could
// be left with fewer than three corners.
constexpr float kStraightSine = 1e-4f;

// Twice the signed area of triangle o, a, b, positive when b lies left of o -> a: (0,0), (1,0),
// (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float length(Vec2 a, Vec2 b) { return (b - a).length(); }

// Turn at `b` on the way a -> b -> c: positive when it turns left by more than a sliver.
bool turnsLeft(Vec2 a, Vec2 b, Vec2 c) { return cross(a, b, c) > kStraightSine * length(a, b) * length(b, c); }
bool isStraight(Vec2 a, Vec2 b, Vec2 c) {
    // The cross product is both lengths times the sine of the turn, so scaling by the lengths
    // makes the test independent of size. A spike that doubles back also has a sine of zero and
    // counts as straight.
    return std::fabs(cross(a, b, c)) <= kStraightSine * length(a, b) * length(b, c);
}

double signedArea(const std::vector<Vec2>& p) {
    double sum = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        // Shoelace sum, positive for counter-clockwise outlines. The unit square from (0,0) adds
        // 0, 1, 1 and 0, and half of that is 1.
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum * 0.5;
}

// A bounding box test, enough only because callers first found p to be in line with a and b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether segments ab and cd meet anywhere, touching included.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A proper crossing: each segment has its ends strictly on opposite sides of the other. The
    // return below handles ends that lie on the other segment and overlaps in line.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

std::vector<Vec2> cleaned(std::span<const Vec2> points, float minEdge) {
    std::vector<Vec2> p(points.begin(), points.end());
    // Dropping a corner can create a new short edge or straight turn, so both passes repeat until
    // neither removes anything. Each repeat has removed a point, so this ends; fewer than three
    // points may be left, which the caller must check.
    for (bool changed = true; changed && p.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            // Wraps around, so a last point that repeats the first is merged as well.
            size_t next = (i + 1) % p.size();
            if (length(p[i], p[next]) < minEdge) {
                p.erase(p.begin() + long(next));
                changed = true;
            }
        }
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            if (isStraight(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
                p.erase(p.begin() + long(i));
                changed = true;
            }
        }
    }
    return p;
}

bool isConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (!turnsLeft(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) return false;
    return true;
}

std::vector<Vec2> corners(const std::vector<Vec2>& p, const std::vector<int>& ring) {
    std::vector<Vec2> out;
    out.reserve(ring.size());
    for (int i : ring) out.push_back(p[size_t(i)]);
    return out;
}

// Joins two counter-clockwise rings that share the edge u -> v of `a` (v -> u of `b`).
bool joinAcrossSharedEdge(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            // With a = {0,1,2} and b = {0,2,3} the shared edge is 2 -> 0, and the result is
            // {0,1,2,3}: the two shared corners appear once, giving 3 + 3 - 2 corners.
            out.clear();
            for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // v ... u
            for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);      // after u, before v
            return true;
        }
    }
    return false;
}

}  // namespace

ConvexPieces splitConvex(std::span<const Vec2> points, size_t maxCorners, float minEdge) {
    ConvexPieces result;
    // Comes first because comparisons with NaN are false, so such a point could slip through the
    // later tests.
    for (const Vec2& v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            result.error = "a point is not a finite number";
            return result;
        }
    }
    std::vector<Vec2> p = cleaned(points, minEdge);
    if (p.size() < 3) {
        result.error = "fewer than 3 distinct corners (" + std::to_string(points.size()) + " points given)";
        return result;
    }
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Starts two edges on, since neighbouring edges share a corner and would always meet. The
        // edge numbers in the error refer to the cleaned outline, not to the points as given.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing corner
            if (segmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % n])) {
                result.error = "edges " + std::to_string(i) + " and " + std::to_string(j) +
                               " cross: the outline must not cross itself";
                return result;
            }
        }
    }

    double area = signedArea(p);
    // The smallest area accepted is a square with sides of minEdge: 0.000025 at the default 0.005.
    if (std::fabs(area) < double(minEdge) * minEdge) {
        result.error = "the outline encloses no area";
        return result;
    }

    // The convexity, ear and triangle tests below all expect counter-clockwise order.
    if (area < 0) std::reverse(p.begin(), p.end());

    if (isConvex(p) && n <= maxCorners) {
        result.pieces.push_back(std::move(p));
        return result;
    }

    // Ear clipping into triangles.
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = int(i);
    std::vector<std::vector<int>> rings;
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t m = ring.size();
        for (size_t k = 0; k < m && !clipped; ++k) {
            int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            // Inward and nearly straight corners cannot be ears.
            if (!turnsLeft(p[size_t(a)], p[size_t(b)], p[size_t(c)])) continue;
            bool blocked = false;
            for (int v : ring) {
                if (v == a || v == b || v == c) continue;
                // Another remaining corner in or on the triangle means that cutting here could cut
                // through the outline.
                if (insideOrOnTriangle(p[size_t(v)], p[size_t(a)], p[size_t(b)], p[size_t(c)])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            rings.push_back({a, b, c});
            // Only the tip b leaves the ring; a and c become neighbours. The search then starts
            // over, because `k` and `m` no longer fit the shorter ring.
            ring.erase(ring.begin() + long(k));
            clipped = true;
        }
        if (!clipped) {
            result.error = "the outline could not be split into convex pieces (corners nearly touching?)";
            return result;
        }
    }
    // The last three corners never went through the ear test, so their turn is checked here.
    if (!turnsLeft(p[size_t(ring[0])], p[size_t(ring[1])], p[size_t(ring[2])])) {
        result.error = "the outline could not be split without a sliver piece";
        return result;
    }
    rings.push_back(ring);

    // Join neighbouring pieces while the union stays convex and small enough.
    std::vector<int> joined;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rings.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rings.size() && !merged; ++j) {
                // Two corners are shared, so two triangles make 4 corners. This cheap test runs
                // before the join is built.
                if (rings[i].size() + rings[j].size() - 2 > maxCorners) continue;
                if (!joinAcrossSharedEdge(rings[i], rings[j], joined)) continue;
                if (!isConvex(corners(p, joined))) continue;
                rings[i] = joined;
                // Erasing shifts the later rings, so the search starts again after every join. The
                // loop ends because each join leaves one ring fewer.
                rings.erase(rings.begin() + long(j));
                merged = true;
            }
        }
    }
    for (const auto& r : rings) {
        result.pieces.push_back(corners(p, r));
        // The engine refuses pieces of (nearly) no area.
        if (signedArea(result.pieces.back()) < double(minEdge) * minEdge * 0.01) {
            // Pieces already added are thrown away, so a caller never receives part of an outline.
            result.pieces.clear();
            result.error = "the outline could not be split without a sliver piece";
            return result;
        }
    }
    return result;
}

}  // namespace platform::physics
