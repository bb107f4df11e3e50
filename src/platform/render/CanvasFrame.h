#pragma once
// The software path's way onto a web page's canvas. SDL's own window surface there is sized in
// CSS pixels, not in the canvas's backing pixels: above one pixel per point it would fill only
// the top-left part of the canvas while the game measures taps against the whole. So in a
// browser the software path draws into a frame of the canvas's backing size and puts only the
// rectangles that changed onto the canvas's 2D context (putImageData).
// Only the web build has a canvas; elsewhere canvasPixelSize() is {0, 0}.
#include <cstdint>
#include <vector>

#include "platform/render/PixelTypes.h"

namespace platform {

/// The page canvas's backing size in pixels ({0, 0} outside a browser).
PixelSize canvasPixelSize();

/// Puts `regions` (all of it when empty) of a 32-bit frame (bytes B, G, R, A in memory, the
/// alpha ignored) of `width` x `height` pixels, `pitch` pixels a row, onto the page's canvas.
void putOnCanvas(const uint32_t* pixels, int width, int height, int pitch, const std::vector<PixelWindow>& regions);

}  // namespace platform
