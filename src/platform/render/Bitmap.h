#pragma once
// A picture in memory: premultiplied-alpha 0xAARRGGBB pixels, rows top to bottom, no padding.
// Premultiplied so that resampling and blending never darken or brighten soft edges.
#include <cstdint>
#include <vector>

#include "platform/render/Colour.h"

namespace platform {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // width * height premultiplied 0xAARRGGBB values

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

/// Straight-alpha colour to a premultiplied 0xAARRGGBB pixel.
uint32_t premultiply(Colour c);
/// Premultiplied pixel back to a straight-alpha colour (transparent pixels read as 0, 0, 0, 0).
Colour unpremultiply(uint32_t pixel);
/// A premultiplied pixel with every channel (alpha too) multiplied by `tint` premultiplied.
uint32_t tintPixel(uint32_t pixel, uint32_t tintPremultiplied);

}  // namespace platform
