#include "platform/render/CanvasFrame.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

// One rectangle of RGBA bytes onto the canvas's 2D context, straight from the program's memory.
EM_JS(void, perch_put_rgba, (const uint8_t* rgba, int x, int y, int w, int h), {
    var canvas = Module["canvas"];
    var ctx = Module["perchCanvas2d"];
    if (!ctx || ctx.canvas !== canvas) {
        ctx = Module["perchCanvas2d"] = canvas.getContext("2d", {alpha : false});
        if (!ctx) return;
    }
    ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), x, y);
});

// Frames put onto the canvas, for the page's figures (frames drawn a second).
EM_JS(void, perch_count_present, (), { Module["perchFramesPresented"] = (Module["perchFramesPresented"] || 0) + 1; });

}  // namespace
#endif

namespace platform {

PixelSize canvasPixelSize() {
#ifdef __EMSCRIPTEN__
    int w = 0, h = 0;
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS) return {w, h};
#endif
    return {};
}

void putOnCanvas(const uint32_t* pixels, int width, int height, int pitch, const std::vector<PixelWindow>& regions) {
#ifdef __EMSCRIPTEN__
    static std::vector<uint32_t> rgba;
    perch_count_present();
    std::vector<PixelWindow> parts = regions;
    if (parts.empty()) parts.push_back({0, 0, width, height});
    for (PixelWindow r : parts) {
        r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
        r.x1 = std::min(r.x1, width), r.y1 = std::min(r.y1, height);
        if (r.empty()) continue;
        const int w = r.x1 - r.x0, h = r.y1 - r.y0;
        rgba.resize(size_t(w) * size_t(h));
        uint32_t* out = rgba.data();
        // 0xAARRGGBB in memory as B, G, R, A; the canvas takes R, G, B, A, opaque.
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t* row = pixels + size_t(y) * size_t(pitch) + r.x0;
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            }
        }
        perch_put_rgba(reinterpret_cast<const uint8_t*>(rgba.data()), r.x0, r.y0, w, h);
    }
#else
    (void)pixels, (void)width, (void)height, (void)pitch, (void)regions;
#endif
}

}  // namespace platform
