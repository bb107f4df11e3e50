#pragma once
// Whole-pixel rectangles and sizes (y down).

namespace platform {

/// A rectangle of whole pixels: top-left corner (x, y), y down, and its size.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

/// A size in whole pixels.
struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

}  // namespace platform
