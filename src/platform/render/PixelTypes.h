#pragma once
// Whole-pixel rectangles and sizes (y down).

namespace platform {

/// A rectangle of whole pixels: top-left corner (x, y), y down, and its size.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

/// A window of whole pixels [x0, x1) x [y0, y1).
struct PixelWindow {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

/// A size in whole pixels.
struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

}  // namespace platform
