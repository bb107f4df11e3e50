#pragma once
// A baked bitmap prepared for fast blending onto 32-bit pixels: each row is split into spans
// that are skipped (transparent), copied (opaque) or blended, so a sprite or a text label costs
// about as much as its visible pixels.
#include <cstdint>
#include <vector>

#include "platform/render/Bitmap.h"

namespace platform {

/// 32-bit 0xAARRGGBB (or 0xXXRRGGBB) pixels to draw on; the software path's frame.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitchPixels = 0;  // pixels from one row to the next
};

class SpanImage {
public:
    SpanImage() = default;
    /// Takes a premultiplied bitmap and finds its spans.
    explicit SpanImage(Bitmap bitmap);

    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    const Bitmap& bitmap() const { return bitmap_; }
    /// Bytes held, for cache budgets.
    size_t byteSize() const { return bitmap_.pixels.size() * 4 + spans_.size() * sizeof(Span); }

    /// Blends "over" the target with the image's top-left pixel at (x, y); clipped to the target.
    void drawTo(const PixelTarget& target, int x, int y) const;

private:
    struct Span {
        uint16_t y, x, length;
        bool opaque;
    };
    Bitmap bitmap_;
    std::vector<Span> spans_;
};

/// Blends `count` premultiplied pixels over `dst` (out[i] = src[i] + dst[i] * (1 - alpha)).
void blendRow(uint32_t* dst, const uint32_t* src, int count);
/// Sets every pixel of the target to `pixel`.
void fillTarget(const PixelTarget& target, uint32_t pixel);

}  // namespace platform
