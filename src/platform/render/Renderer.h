#pragma once
// Draws a frame's DrawList through an orthographic camera, on a window or on an off-screen
// surface. Two drawing paths share every rule of placement and look:
// - software: each picture is baked once per scale, angle and tint into spans of ready pixels
//   and blended onto a 32-bit surface (headless and windows without an accelerated renderer);
// - SDL renderer: pictures become textures that the renderer scales and turns (accelerated
//   windows; also available headless, on SDL's software renderer, so tests cover it).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/Colour.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/RenderMessages.h"

namespace platform {

class RasterBackend;
class TextRasteriser;

enum class RasterPath {
    Automatic,    // headless: Software; window: SdlRenderer when accelerated, else Software
    Software,
    SdlRenderer,
};

struct RendererOptions {
    std::filesystem::path assetsRoot;  // holds images/; empty: the build's assets folder
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    RasterPath path = RasterPath::Automatic;
    MessageSink messages;                     // empty: SDL's log
    size_t pictureCacheBytes = 96u << 20;     // baked pictures or shape textures
    size_t textCacheBytes = 32u << 20;        // rendered labels
    long long cacheIdleFrames = 600;          // entries unused this many frames are dropped
};

/// What the last draw did; the cache counters are totals since creation.
struct RenderStats {
    int sprites = 0;          // world pictures drawn (culled ones not counted)
    int uiItems = 0;          // interface items drawn
    int textRenders = 0;      // labels the font engine rendered (text-cache misses)
    int pictureBakes = 0;     // pictures rasterised, resampled or uploaded (picture-cache misses)
    size_t textCacheEntries = 0, pictureCacheEntries = 0;
    size_t cacheBytes = 0;    // bytes held by both caches
};

class Renderer {
public:
    /// An off-screen `width` x `height` target (no window, no video driver needed). nullptr
    /// and `error` set when the size is not positive or the surface cannot be made.
    static std::unique_ptr<Renderer> createHeadless(int width, int height, const RendererOptions& options = {},
                                                    std::string* error = nullptr);
    /// Draws into an SDL_Window* (passed untyped so callers need no SDL header): accelerated with
    /// vsync when available, else the software path on the window's surface. Sizes are the
    /// drawable's pixels (HiDPI aware). nullptr and `error` set on failure.
    static std::unique_ptr<Renderer> createForWindow(void* sdlWindow, const RendererOptions& options = {},
                                                     std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears to `clear`, draws the sprites by draw order through `camera`, then the interface
    /// items in insertion order. Nothing shows on a window until present().
    void draw(const DrawList& list, const CameraView& camera, Colour clear);
    /// Shows the drawn frame on the window; nothing to do headless.
    void present();

    /// Writes the drawn frame as a PNG file; false with `error` set on failure.
    bool savePng(const std::string& path, std::string* error = nullptr);
    /// The drawn frame's colour at pixel (x, y); transparent black outside the target.
    Colour readPixel(int x, int y);
    /// The target's size in pixels (the drawable size for a window; it follows resizes).
    PixelSize outputSize() const;

    const RenderStats& stats() const { return stats_; }
    /// "software" or "sdl-renderer:<driver>".
    std::string pathName() const;
    /// The image files pictures name (to measure pictures when a scene loads).
    ImageLibrary& images() { return *images_; }
    /// Drops every cached picture and label, for instance after the GPU device was reset.
    void releaseCaches();

private:
    Renderer(const RendererOptions& options);
    void drawSprites(const DrawList& list, const CameraView& camera);
    void drawInterface(const DrawList& list);

    RendererOptions options_;
    std::unique_ptr<ImageLibrary> images_;
    std::unique_ptr<TextRasteriser> text_;
    std::unique_ptr<RasterBackend> backend_;
    RenderStats stats_;
    long long frame_ = 0;
    std::vector<uint32_t> order_;  // reused every frame
};

}  // namespace platform
