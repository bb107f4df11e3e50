#pragma once
// Draws a frame's DrawList through an orthographic camera, on a window or on an off-screen
// surface. Two drawing paths share every rule of placement and look:
// - software: each picture is baked once per scale, angle and tint into spans of ready pixels
//   and blended onto a 32-bit surface (headless and windows without an accelerated renderer);
// - SDL renderer: pictures become textures that the renderer scales and turns (accelerated
//   windows; also available headless, on SDL's software renderer, so tests cover it).
//
// The renderer keeps what it drew last. A frame whose items are all the same as last time (by
// source, look, place and colour: see DrawList.h) draws nothing and needs no present. On the
// software path a frame where only some items changed redraws only the rectangles they covered
// before and cover now (clearing them and drawing every item that touches them, in order), and
// shows only those on the window; the SDL renderer draws the whole frame whenever anything
// changed.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/PixelTypes.h"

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
    std::filesystem::path assetsRoot;  // holds images/; empty: the assets found beside the program
    // The faces: a copy in fonts/ beside the assets folder (an installed tree carries one) is taken
    // before these, the system's.
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    RasterPath path = RasterPath::Automatic;
    MessageSink messages;                     // empty: SDL's log
    size_t pictureCacheBytes = 96u << 20;     // baked pictures or shape textures
    size_t textCacheBytes = 32u << 20;        // rendered labels
    long long cacheIdleFrames = 600;          // entries unused this many frames are dropped
    bool partialRedraw = true;                // redraw only the rectangles that changed, where the path allows
};

/// What the last draw did; the cache counters are totals since creation.
struct RenderStats {
    int sprites = 0;          // world pictures drawn (culled ones not counted)
    int uiItems = 0;          // interface items drawn
    int textRenders = 0;      // labels the font engine rendered (text-cache misses)
    int pictureBakes = 0;     // pictures rasterised, resampled or uploaded (picture-cache misses)
    size_t textCacheEntries = 0, pictureCacheEntries = 0;
    size_t cacheBytes = 0;    // bytes held by both caches
    bool unchanged = false;   // nothing differed from the last frame drawn: nothing was drawn
    int regions = 0;          // rectangles redrawn (one for a whole frame)
    long long pixels = 0;     // pixels redrawn
    long long framesDrawn = 0, framesUnchanged = 0;  // totals since creation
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

    /// Makes the target show `list`: cleared to `clear`, the sprites by draw order through
    /// `camera`, then the interface items in insertion order. Only what differs from the last
    /// frame is drawn; false when nothing did (then there is nothing to present). Nothing shows
    /// on a window until present().
    bool draw(const DrawList& list, const CameraView& camera, Colour clear);
    /// Shows what was drawn since the last present on the window (only the redrawn rectangles
    /// where the path allows); nothing to do headless or when nothing was drawn.
    void present();
    /// The next draw draws the whole frame (the window was uncovered, the screen was reset).
    void invalidate() { invalid_ = true; }
    /// The rectangles the last draw redrew (the whole target for a whole frame; none when
    /// nothing changed).
    const std::vector<Rect>& lastRegions() const { return lastRegions_; }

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

    /// One thing to put on the target, resolved from the list (internal to the renderer).
    struct Op;

private:
    Renderer(const RendererOptions& options);
    void collectSprites(const DrawList& list, const CameraView& camera, PixelSize screen);
    void collectInterface(const DrawList& list);
    bool changedSinceLast() const;
    void findChangedRegions(PixelSize screen);
    bool drawOp(const Op& op);

    RendererOptions options_;
    std::unique_ptr<ImageLibrary> images_;
    std::unique_ptr<TextRasteriser> text_;
    std::unique_ptr<RasterBackend> backend_;
    RenderStats stats_;
    long long frame_ = 0;
    std::vector<uint32_t> order_;  // reused every frame
    std::vector<Op> ops_, lastOps_;
    std::vector<Rect> regions_, lastRegions_, toPresent_;
    std::vector<PixelWindow> dirty_;                  // reused by each frame drawn in parts
    std::unordered_map<uint64_t, uint32_t> lastIndex_;
    bool invalid_ = true;
    bool presentWhole_ = false;
    PixelSize drawnSize_;
    Colour drawnClear_;
    long long totalDrawn_ = 0, totalUnchanged_ = 0;
};

}  // namespace platform
