/*
 * Copies an SDL surface pixel by pixel into a premultiplied bitmap, through a temporary ARGB8888
 * surface when the source has another format.
 */
#include "platform/render/SurfaceBitmap.h"

#include <SDL.h>

namespace platform {

Bitmap bitmapFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    Bitmap out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch counts bytes and can exceed width * 4, so rows are found by byte arithmetic
        // before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            out.at(x, y) = premultiply({uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    }
    SDL_UnlockSurface(argb);
    // When the format already matched, argb is the caller's own surface.
    if (argb != surface) SDL_FreeSurface(argb);
    return out;
}

}  // namespace platform
