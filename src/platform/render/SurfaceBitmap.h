#pragma once
// Turning an SDL surface into the renderer's premultiplied bitmap (images and rendered text).
// Only the renderer's own .cpp files include this; no SDL header is pulled in here.
#include "platform/render/Bitmap.h"

struct SDL_Surface;

namespace platform {

/// Copies a surface in any pixel format into a premultiplied bitmap; an empty bitmap when it
/// cannot be converted. The surface stays the caller's.
Bitmap bitmapFromSurface(SDL_Surface* surface);

}  // namespace platform
