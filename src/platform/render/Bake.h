#pragma once
// Turning a picture into ready-to-blend screen pixels for one scale, angle and tint. The
// software path draws every sprite this way: once baked, a sprite costs one unscaled blend.
#include <cstdint>

#include "platform/render/Bitmap.h"
#include "platform/render/Picture.h"
#include "platform/render/Placement.h"

namespace platform {

/// Baked pixels; the bitmap's top-left pixel sits at (offsetX, offsetY) from the screen point
/// where the picture's top-left corner (picture pixel (0, 0)) lands.
struct BakedPicture {
    Bitmap bitmap;
    int offsetX = 0, offsetY = 0;
};

/// Pixels touched by a picture of `pictureSize` pixels under `map`, with a pixel of margin for
/// soft edges, relative to where the picture's corner lands; cut to `clip` when given.
PixelWindow bakeBounds(Vec2 pictureSize, const Linear2& map, const PixelWindow* clip = nullptr);

/// The pixels [x0, x1) of row `y` (same frame as bakeBounds) that the picture can touch, soft
/// edges included; x0 >= x1 when none. Lets a turned picture skip its bounding box's corners.
void rowExtent(Vec2 pictureSize, const Linear2& map, int y, int& x0, int& x1);

/// Rasterises a shape picture with antialiased edges; `tint` multiplies every pixel's colour and
/// alpha. `clip` (same frame as bakeBounds) limits the output when given. Pixels far from every
/// edge are filled or skipped in runs; `everyPixel` evaluates each one instead (same result).
BakedPicture bakeShape(const PictureDesc& shape, const Linear2& map, Colour tint,
                       const PixelWindow* clip = nullptr, bool everyPixel = false);

/// Resamples `source` (premultiplied) restricted to `sourceRect`: bilinear, several taps when
/// shrinking, transparent outside the rectangle. Arguments as for bakeShape.
BakedPicture bakeImage(const Bitmap& source, Rect sourceRect, const Linear2& map, Colour tint,
                       const PixelWindow* clip = nullptr);

}  // namespace platform
