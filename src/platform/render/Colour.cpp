/*
 * Scales and multiplies 8-bit colours and converts them to and from hex text. Parsing accepts six
 * or eight digits, while writing gives eight, so written text can be parsed back unchanged.
 */
#include "platform/render/Colour.h"

#include <cmath>

namespace platform {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Adding 127 before the division rounds to nearest; 255 leaves the other factor unchanged.
uint8_t mul255(uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); }
}  // namespace

Colour Colour::withAlphaScaled(float factor) const {
    if (!(factor > 0)) factor = 0;  // also catches NaN
    if (factor > 1) factor = 1;
    return {r, g, b, static_cast<uint8_t>(std::lround(a * factor))};
}

Colour Colour::modulated(Colour o) const {
    return {mul255(r, o.r), mul255(g, o.g), mul255(b, o.b), mul255(a, o.a)};
}

std::optional<Colour> parseColour(std::string_view text) {
    // Either length leaves an even number of digits after '#', so text[i + 1] below stays inside
    // the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts opaque because the six-digit form never writes the fourth channel.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

std::string toHex(Colour c) {
    static const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (uint8_t v : {c.r, c.g, c.b, c.a}) {
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

}  // namespace platform
