// Image pictures resampled to a scale and angle: bilinear taps in premultiplied space (so soft
// edges keep their colour), several taps per pixel when the picture shrinks (so it does not
// shimmer), transparent outside the source rectangle (so atlas neighbours never bleed in).
#include <algorithm>
#include <cmath>

#include "platform/render/Bake.h"

namespace platform {

namespace {

struct Sample {
    float a = 0, r = 0, g = 0, b = 0;
    void add(uint32_t p, float w) {
        a += (p >> 24) * w;
        r += ((p >> 16) & 255) * w;
        g += ((p >> 8) & 255) * w;
        b += (p & 255) * w;
    }
};

class BilinearSource {
public:
    BilinearSource(const Bitmap& bitmap, Rect rect) : bitmap_(bitmap), rect_(rect) {
        // The rectangle never reaches outside the bitmap.
        rect_.x = std::clamp(rect_.x, 0, bitmap.width);
        rect_.y = std::clamp(rect_.y, 0, bitmap.height);
        rect_.width = std::clamp(rect_.width, 0, bitmap.width - rect_.x);
        rect_.height = std::clamp(rect_.height, 0, bitmap.height - rect_.y);
    }

    // Adds the bilinear sample at picture point p (pixel centres at +0.5) weighted by `weight`.
    void add(Vec2 p, float weight, Sample& s) const {
        float fx = p.x - 0.5f, fy = p.y - 0.5f;
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        tap(x0, y0, (1 - tx) * (1 - ty) * weight, s);
        tap(x0 + 1, y0, tx * (1 - ty) * weight, s);
        tap(x0, y0 + 1, (1 - tx) * ty * weight, s);
        tap(x0 + 1, y0 + 1, tx * ty * weight, s);
    }

private:
    void tap(int x, int y, float w, Sample& s) const {
        if (w <= 0 || x < 0 || y < 0 || x >= rect_.width || y >= rect_.height) return;
        s.add(bitmap_.at(rect_.x + x, rect_.y + y), w);
    }
    const Bitmap& bitmap_;
    Rect rect_;
};

}  // namespace

BakedPicture bakeImage(const Bitmap& source, Rect sourceRect, const Linear2& map, Colour tint,
                       const PixelWindow* clip) {
    BakedPicture out;
    if (source.empty() || sourceRect.width <= 0 || sourceRect.height <= 0 || map.determinant() == 0)
        return out;
    Vec2 size{static_cast<float>(sourceRect.width), static_cast<float>(sourceRect.height)};
    PixelWindow w = bakeBounds(size, map, clip);
    if (w.empty()) return out;
    out.offsetX = w.x0;
    out.offsetY = w.y0;
    out.bitmap = Bitmap(w.x1 - w.x0, w.y1 - w.y0);

    const BilinearSource src(source, sourceRect);
    const Linear2 toPicture = map.inverse();
    // How many picture pixels one screen pixel spans along each screen axis.
    Vec2 stepX = toPicture.apply({1, 0}), stepY = toPicture.apply({0, 1});
    float footprint = std::max(stepX.length(), stepY.length());
    const int taps = std::clamp(static_cast<int>(std::ceil(footprint - 1e-3f)), 1, 4);
    const float weight = 1.0f / (taps * taps);
    const uint32_t tintPremul = premultiply(tint);

    for (int y = w.y0; y < w.y1; ++y) {
        uint32_t* row = &out.bitmap.at(0, y - w.y0);
        int from = 0, to = 0;
        rowExtent(size, map, y, from, to);
        for (int x = std::max(from, w.x0); x < std::min(to, w.x1); ++x) {
            Sample s;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    Vec2 q{x + (i + 0.5f) / taps, y + (j + 0.5f) / taps};
                    src.add(toPicture.apply(q), weight, s);
                }
            if (s.a < 0.5f) continue;
            auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
            uint32_t a = byte(s.a);
            uint32_t p = (a << 24) | (std::min(byte(s.r), a) << 16) | (std::min(byte(s.g), a) << 8) | std::min(byte(s.b), a);
            row[x - w.x0] = tintPixel(p, tintPremul);
        }
    }
    return out;
}

}  // namespace platform
