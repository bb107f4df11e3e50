#pragma once
// An 8-bit RGBA colour with straight (not premultiplied) alpha, and its "#rrggbb[aa]" text form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Colour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Colour&) const = default;

    static constexpr Colour white() { return {255, 255, 255, 255}; }
    static constexpr Colour black() { return {0, 0, 0, 255}; }
    static constexpr Colour transparent() { return {0, 0, 0, 0}; }
    /// The same colour with its alpha multiplied by `factor` (0..1).
    Colour withAlphaScaled(float factor) const;
    /// Each channel multiplied component-wise by `other` (255 = unchanged).
    Colour modulated(Colour other) const;
};

/// Reads "#rrggbb" or "#rrggbbaa" (hex digits of either case); nothing for any other text.
std::optional<Colour> parseColour(std::string_view text);
/// "#rrggbbaa" in lower case.
std::string toHex(Colour c);

}  // namespace platform
