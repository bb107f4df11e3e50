/*
 * Converts between straight-alpha colours and premultiplied pixels and tints such pixels, with one
 * rounding 8-bit multiply shared by both jobs.
 */
#include "platform/render/Bitmap.h"

namespace platform {

namespace {
// round(x * y / 255) for 8-bit x and y, without a division.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    // The 128 makes the shifts round to nearest: 255 * 128 gives t = 32768, and (32768 + 128) >> 8
    // is 128.
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
}  // namespace

uint32_t premultiply(Colour c) {
    return (uint32_t(c.a) << 24) | (mul255(c.r, c.a) << 16) | (mul255(c.g, c.a) << 8) | mul255(c.b, c.a);
}

Colour unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return Colour::transparent();
    auto channel = [a](uint32_t v) {
        // Adding a / 2 rounds the division; a channel above its alpha would pass 255, hence the
        // cap.
        uint32_t s = (v * 255 + a / 2) / a;
        return static_cast<uint8_t>(s > 255 ? 255 : s);
    };
    return {channel((p >> 16) & 255), channel((p >> 8) & 255), channel(p & 255), static_cast<uint8_t>(a)};
}

uint32_t tintPixel(uint32_t p, uint32_t t) {
    if (t == 0xFFFFFFFFu) return p;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= mul255((p >> shift) & 255, (t >> shift) & 255) << shift;
    return out;
}

}  // namespace platform
