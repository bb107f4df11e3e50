// Splitting outlines into convex pieces of at most 8 corners, and refusing the ones that cannot
// be split.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/ConvexPieces.h"

namespace {

using platform::Vec2;
using platform::physics::splitConvex;

// Signed area by the shoelace sum: positive for counter-clockwise corners, negative for clockwise
// ones. The unit square gives (0 + 1 + 1 + 0) / 2 = 1, and -1 when walked the other way.
double area(const std::vector<Vec2>& p) {
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        s += double(a.x) * b.y - double(b.x) * a.y;
    }
    return s / 2;
}

// Looks at the turn at every corner through the cross product of the two edges that meet there. A
// right turn or a straight corner fails, so leftover collinear points are caught too. An empty
// list passes, which is why the caller also checks the size.
bool convexCounterClockwise(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) return false;
    }
    return true;
}

// Corners of a regular polygon, counter-clockwise from (radius, 0).
std::vector<Vec2> ring(int corners, float radius) {
    std::vector<Vec2> p;
    for (int i = 0; i < corners; ++i) {
        float a = 6.2831853f * float(i) / float(corners);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// The outlines cover both windings, the limit of 8 corners and one step past it, notches, and
// corners that have to be merged.
TEST(ConvexPieces, SplitsIntoConvexPiecesThatCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        size_t pieces;  // 0: any number above 1
    } cases[] = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"octagon", ring(8, 1), 1},
        {"twelve corners", ring(12, 1), 0},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"bump stick (arch)",
         {{-1, 0}, {1, 0}, {1, 0.3f}, {0.5f, 0.3f}, {0.3f, 0.15f}, {-0.3f, 0.15f}, {-0.5f, 0.3f}, {-1, 0.3f}},
         0},
        {"straight and doubled corners", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 1.001f}, {0, 1}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto split = splitConvex(c.outline);
        // A refusal ends the whole test here, so the later cases do not run.
        ASSERT_TRUE(split.ok()) << split.error;
        if (c.pieces) EXPECT_EQ(split.pieces.size(), c.pieces);
        else EXPECT_GT(split.pieces.size(), 1u);
        double total = 0;
        for (const auto& piece : split.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(convexCounterClockwise(piece));
            // Every piece should be counter-clockwise, so the areas are positive and cannot cancel
            // out: a gap lowers the total and an overlap raises it.
            total += area(piece);
        }
        // fabs is needed because the clockwise square has area -1 while its piece has +1. The
        // doubled corner sets the tolerance: that outline measures 2.001, and 2.0 once (2, 1.001)
        // is merged into (2, 1).
        EXPECT_NEAR(total, std::fabs(area(c.outline)), 2e-3);  // merged corners shave a sliver
    }
}

// Points on a line are expected to fail as "fewer than 3", the same reason as for too few points.
// The bow tie has edges that cross at (0.5, 0.5).
TEST(ConvexPieces, RefusesWhatCannotBeSplitWithAReason) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        const char* reason;
    } cases[] = {
        {"two points", {{0, 0}, {1, 0}}, "fewer than 3"},
        {"points on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "fewer than 3"},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "cross"},
        {"not a number", {{0, 0}, {1, 0}, {NAN, 1}}, "finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto split = splitConvex(c.outline);
        EXPECT_FALSE(split.ok());
        // Only a fragment of the reason is matched, so the wording around it may change.
        EXPECT_NE(split.error.find(c.reason), std::string::npos) << split.error;
        EXPECT_TRUE(split.pieces.empty());
    }
}

}  // namespace
