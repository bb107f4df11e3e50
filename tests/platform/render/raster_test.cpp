// The pixel machinery under the renderer: shape coverage, image resampling, span blending.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Bake.h"
#include "platform/render/LruCache.h"
#include "platform/render/SpanImage.h"

using namespace platform;

namespace {
// Alpha sits in the top byte, so a fully covered pixel adds 1 and a half covered one about 0.5.
// For an opaque shape baked with an opaque tint the sum is therefore its area in pixels.
double totalAlpha(const Bitmap& b) {
    double sum = 0;
    for (uint32_t p : b.pixels) sum += (p >> 24) / 255.0;
    return sum;
}
}  // namespace

// Compares the summed alpha of a baked shape with the area known from geometry, under maps that
// scale, turn and mirror it.
TEST(ShapeRaster, EdgeCoverageAddsUpToTheShapesArea) {
    const float pi = 3.14159265f;
    std::vector<Vec2> star;  // five points of radius 20 around a waist of 8.4
    for (int k = 0; k < 10; ++k) {
        // Even k gives a tip at radius 20 and odd k a waist point at 8.4, starting at 90 degrees
        // and going on in steps of 36.
        float a = (90 + 36 * k) * pi / 180, r = k % 2 ? 8.4f : 20;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The area is the one after the map, in output pixels, so scale factors are already multiplied
    // in.
    struct Case {
        PictureDesc shape;
        Linear2 map;
        double area;
    };
    // Scaling multiplies the area by both factors, while turning and mirroring leave its size
    // alone. The circle of 400 pi under 1.5 and 0.5 shrinks to 0.75 of that. The triangle of 40 x
    // 40 / 2 = 800 under -2 and 1 grows to 1600. The L shape is 40 x 10 plus 10 x 30 = 700. The
    // star is ten triangles of 20 x 8.4 x sin(36°) / 2, times 1.5 x 1.5 = 2.25.
    const Case cases[] = {
        {PictureDesc::circle(20, Colour::white()), {1, 0, 0, 1}, pi * 400},
        {PictureDesc::circle(20, Colour::white()), screenFromPicture(1.5f, 0.5f, 30), pi * 400 * 0.75},
        {PictureDesc::roundRect(30, 10, 0, Colour::white()), screenFromPicture(1, 1, 45), 300},
        {PictureDesc::roundRect(30, 20, 10, Colour::white()), {1, 0, 0, 1}, 600 - (4 - pi) * 100},
        {PictureDesc::polygon({{0, 0}, {40, 0}, {0, 40}}, Colour::white()), screenFromPicture(-2, 1, 10), 1600},
        {PictureDesc::polygon({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}}, Colour::white()),
         screenFromPicture(1, 1, 0), 700},
        {PictureDesc::polygon(star, Colour::white()), screenFromPicture(1.5f, 1.5f, 20), 5 * 20 * 8.4 * std::sin(pi / 5) * 2.25},
    };
    for (const Case& c : cases) {
        BakedPicture b = bakeShape(c.shape, c.map, Colour::white());
        // One percent leaves room for rounding alpha to bytes at the edges; for the area of 300
        // that is 3 pixels.
        EXPECT_NEAR(totalAlpha(b.bitmap), c.area, c.area * 0.01) << c.area;
    }
}

// An outline lies inside the shape's edge: with width 3 on a 20 pixel square it takes columns 0 to
// 2, and the fill starts at column 3.
TEST(ShapeRaster, OutlineFillsTheRingInsideTheEdge) {
    PictureDesc ring = PictureDesc::roundRect(20, 20, 0, Colour{255, 0, 0, 255});
    ring.outline = Colour{0, 0, 255, 255};
    ring.outlineWidth = 3;
    BakedPicture b = bakeShape(ring, {1, 0, 0, 1}, Colour::white());
    ASSERT_EQ(b.offsetX, -1);  // one pixel of margin for soft edges
    // Turns shape coordinates into bitmap ones. With an offset of -1, shape column 0 is bitmap
    // column 1, and shape column -1 is the margin at bitmap column 0.
    auto at = [&](int x, int y) { return b.bitmap.at(x - b.offsetX, y - b.offsetY); };
    EXPECT_EQ(at(0, 10), 0xFF0000FFu);   // outline
    EXPECT_EQ(at(2, 10), 0xFF0000FFu);
    EXPECT_EQ(at(3, 10), 0xFFFF0000u);   // fill
    EXPECT_EQ(at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(at(19, 19), 0xFF0000FFu);
    EXPECT_EQ(at(-1, 10), 0u);           // outside
    EXPECT_EQ(at(20, 10), 0u);
}

// Bakes the same picture twice, the second time with the last argument true, and demands identical
// pixels. The shapes are large so that long runs of inside and outside pixels occur, and several
// colours are partly transparent so that a wrong blend within a run would show.
TEST(ShapeRaster, RunsOfInsideAndOutsidePixelsAreWhatEachPixelWouldBe) {
    PictureDesc ring = PictureDesc::roundRect(300, 200, 40, Colour{250, 200, 10, 255});
    ring.outline = Colour{20, 20, 200, 200};
    ring.outlineWidth = 12;
    PictureDesc disc = PictureDesc::circle(120, Colour{10, 220, 90, 180});
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k) {
        float a = (90 + 36 * k) * 3.14159265f / 180, r = k % 2 ? 40.0f : 100.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    PictureDesc outlinedStar = PictureDesc::polygon(star, Colour::white());
    outlinedStar.outline = Colour::black();
    outlinedStar.outlineWidth = 5;
    PictureDesc wedge = PictureDesc::polygon({{0, 0}, {200, 0}, {0, 150}}, Colour{200, 30, 30, 255});
    // No scaling, an even enlargement, an uneven scale with a turn, a mirrored one turned nearly
    // half way round, and a strong zoom.
    const Linear2 maps[] = {{1, 0, 0, 1}, screenFromPicture(2.7f, 2.7f, 0), screenFromPicture(0.4f, 1.9f, 33),
                            screenFromPicture(-1.3f, 0.8f, 171), screenFromPicture(5, 5, 12.5f)};
    for (const PictureDesc* shape : {&ring, &disc, &outlinedStar, &wedge})
        for (const Linear2& map : maps) {
            BakedPicture fast = bakeShape(*shape, map, Colour{255, 255, 255, 200});
            BakedPicture exact = bakeShape(*shape, map, Colour{255, 255, 255, 200}, nullptr, true);
            // Stops here if the widths differ, since pixel lists of different shape would only
            // produce a long, useless diff.
            ASSERT_EQ(fast.bitmap.width, exact.bitmap.width);
            EXPECT_EQ(fast.bitmap.pixels, exact.bitmap.pixels) << int(shape->kind) << " under " << map.a << " " << map.b;
        }
}

// cw holds the corners of ccw in reverse order. The pixels must match exactly, so neither the sign
// of the area nor the order in which edges are visited may influence coverage.
TEST(ShapeRaster, PolygonWindingDoesNotMatter) {
    PictureDesc ccw = PictureDesc::polygon({{0, 0}, {30, 5}, {10, 25}}, Colour{10, 200, 30, 255});
    PictureDesc cw = PictureDesc::polygon({{10, 25}, {30, 5}, {0, 0}}, Colour{10, 200, 30, 255});
    Linear2 map = screenFromPicture(1.3f, 0.9f, 17);
    EXPECT_EQ(bakeShape(ccw, map, Colour::white()).bitmap.pixels, bakeShape(cw, map, Colour::white()).bitmap.pixels);
}

// The source columns have red 0, 60, 120 and 180, so a pixel's red tells which column it came
// from.
TEST(ImageResample, CopiesExactlyAtUnitScaleAndKeepsToItsRectangle) {
    Bitmap src(4, 2);
    for (int x = 0; x < 4; ++x) {
        src.at(x, 0) = premultiply(Colour{uint8_t(60 * x), 0, 0, 255});
        src.at(x, 1) = src.at(x, 0);
    }
    BakedPicture whole = bakeImage(src, {0, 0, 4, 2}, {1, 0, 0, 1}, Colour::white());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(whole.bitmap.at(x - whole.offsetX, y - whole.offsetY), src.at(x, y));
    // The right half only: its left neighbour column never bleeds in, even when resampled.
    BakedPicture half = bakeImage(src, {2, 0, 2, 2}, {2.5f, 0, 0, 2.5f}, Colour::white());
    // (A leak would show as opaque pixels of red below 120; soft edges fade to transparent.)
    int opaque = 0;
    // Nearly transparent pixels are skipped because dividing by a small alpha magnifies rounding.
    // At alpha 32 one stored step is about 8 in the restored colour, so half a step off 120 gives
    // 116, the bound used here. An even mix with column 1 would give (60 + 120) / 2 = 90 and fail.
    for (uint32_t p : half.bitmap.pixels) {
        Colour c = unpremultiply(p);
        if (c.a >= 32) {
            EXPECT_GE(c.r, 116) << "column 1's red leaked in";
        }
        opaque += c.a == 255;
    }
    EXPECT_GE(opaque, 9);  // the middle 3 x 3 of the 5 x 5 result
    // A tint multiplies colour and alpha.
    BakedPicture tinted = bakeImage(src, {0, 0, 4, 2}, {1, 0, 0, 1}, Colour{255, 255, 255, 128});
    EXPECT_EQ(tinted.bitmap.at(3 - tinted.offsetX, 0 - tinted.offsetY) >> 24, 128u);
}

TEST(SpanImage, BlendsLikeThePixelFormulaAndClipsAtEveryEdge) {
    // Opaque runs, soft pixels and transparent gaps of every length, in rows of odd widths.
    Bitmap b(37, 5);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Alpha is 0, 90 or 255: at y = 0, x = 0 is clear, x = 1 is soft and x = 3 is opaque.
            // The next line makes x 11 to 29 opaque in the rows other than 2, giving a long run
            // beside the broken ones.
            int a = (x * 7 + y * 13) % 5 == 0 ? 0 : (x / 3 + y) % 4 == 0 ? 90 : 255;
            if (x > 10 && x < 30 && y != 2) a = 255;
            b.at(x, y) = premultiply(Colour{uint8_t(x * 6), uint8_t(y * 40), 200, uint8_t(a)});
        }
    // Hands over a copy, because b is still needed below as the reference.
    SpanImage image{Bitmap(b)};
    const uint32_t background = 0xFF204060u;
    // The offsets cut the 37 x 5 image at the left and top, then right and bottom. At -36 just its
    // last column remains, at -4 just its last row, and at 60 it lies wholly outside the 40 x 6
    // target.
    for (auto [dx, dy] : {std::pair{0, 0}, {-5, -2}, {20, 3}, {-36, 0}, {25, -4}, {60, 0}}) {
        std::vector<uint32_t> pixels(40 * 6, background);
        PixelTarget target{pixels.data(), 40, 6, 40};
        image.drawTo(target, dx, dy);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 40; ++x) {
                int sx = x - dx, sy = y - dy;
                // The expected pixel is worked out on its own with a blendRow of length 1. Target
                // pixels outside the image must keep the background.
                uint32_t expected = background;
                if (sx >= 0 && sy >= 0 && sx < b.width && sy < b.height) {
                    uint32_t out = background;
                    blendRow(&out, &b.at(sx, sy), 1);
                    expected = out;
                }
                ASSERT_EQ(pixels[y * 40 + x], expected) << "at " << x << "," << y << " offset " << dx << "," << dy;
            }
    }
    // The vector and the one-pixel paths agree.
    std::vector<uint32_t> wide(b.pixels.size(), background), single(b.pixels.size(), background);
    // The run is 37 x 5 = 185 pixels, an odd number, so handling pixels in even-sized groups
    // leaves a remainder that is compared too.
    blendRow(wide.data(), b.pixels.data(), static_cast<int>(wide.size()));
    for (size_t i = 0; i < single.size(); ++i) blendRow(&single[i], &b.pixels[i], 1);
    EXPECT_EQ(wide, single);
}

// The cache takes a cost budget of 30 and an idle limit of 5 frames. The last argument of insert
// and find is the current frame, and a successful find counts as a use, so the order of the
// lookups below decides what gets evicted.
TEST(LruCache, EvictsLeastRecentlyUsedBeyondBudgetAndIdleEntries) {
    LruCache<int, std::string> cache(30, 5);
    cache.insert(1, "one", 10, 0);
    cache.insert(2, "two", 10, 0);
    cache.insert(3, "three", 10, 0);
    ASSERT_NE(cache.find(1, 1), nullptr);  // 1 is now the most recent
    cache.insert(4, "four", 10, 1);        // over budget: 2 goes
    EXPECT_EQ(cache.find(2, 1), nullptr);
    EXPECT_NE(cache.find(3, 1), nullptr);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.cost(), 30u);
    // Entries 1, 3 and 4 are pushed out and 5 stays although 100 exceeds 30, so a value that was
    // just inserted can still be used.
    cache.insert(5, "huge", 100, 2);       // bigger than the budget: kept alone
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.find(5, 2), "huge");
    // Entry 5 was last used in frame 2. 7 - 2 = 5 is still within the limit, while 8 - 2 = 6 is
    // beyond it.
    cache.trim(7);                          // idle for 5 frames: kept
    EXPECT_EQ(cache.size(), 1u);
    cache.trim(8);                          // idle for 6 frames: dropped
    EXPECT_EQ(cache.size(), 0u);
    cache.insert(6, "six", 1, 8);
    cache.insert(6, "again", 2, 8);        // replacing keeps one entry
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.cost(), 2u);
    // Entry 2, then 1, 3 and 4, then the idle 5. Replacing entry 6 is not counted as an eviction.
    EXPECT_EQ(cache.counters().evictions, 5u);
}
