#pragma once
// The two drawing paths behind Renderer. The Renderer works out where every picture and label
// goes; a backend only puts pixels there. Internal to the render folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Bake.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Placement.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace platform {

struct BackendContext {
    ImageLibrary& images;
    TextRasteriser& text;
    MessageSink messages;
    size_t pictureCacheBytes;
    size_t textCacheBytes;
    long long cacheIdleFrames;
};

/// Where a path puts a picture once it has snapped the placement to its steps of scale and angle
/// and to whole pixels; `snapped` false: the path does not tell.
struct Landing {
    int32_t scaleX = 0, scaleY = 0, angle = 0, x = 0, y = 0;
    bool snapped = false;
    bool operator==(const Landing&) const = default;
};

class RasterBackend {
public:
    virtual ~RasterBackend() = default;
    virtual PixelSize outputSize() const = 0;
    /// Whether the target keeps its pixels from one frame to the next, so that a frame may
    /// redraw parts of it (and the window may be shown in parts).
    virtual bool keepsPixels() const = 0;
    /// Starts frame number `frame` (counting from 1). False when the target lost what it showed
    /// (a new window surface): then the whole frame must be drawn.
    virtual bool beginFrame(long long frame) = 0;
    /// Clears `region` of the target to `clear`; drawing is cut to it until the next region.
    /// Paths that do not keep their pixels are always given the whole target.
    virtual void beginRegion(const PixelWindow& region, Colour clear) = 0;
    /// The target pixels a picture would touch; false when it would draw nothing. Paths that
    /// do not keep their pixels need not answer. `landing` is set to where the path snaps the
    /// placement: the same picture and tint with the same landing draw the same pixels.
    virtual bool pictureBounds(const PictureDesc& picture, const Placement& placement, Colour tint,
                               PixelWindow& out, Landing& landing) = 0;
    /// The target pixels a label would touch; false when it would draw nothing.
    virtual bool textBounds(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v, PixelWindow& out) = 0;
    /// Draws a picture; false when nothing was drawn (off screen, no pixels, unreadable file).
    virtual bool drawPicture(const PictureDesc& picture, const Placement& placement, Colour tint) = 0;
    /// Draws a label aligned in `rect`; false when nothing was drawn.
    virtual bool drawText(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v) = 0;
    /// Ends the frame: drops cache entries idle too long.
    virtual void endFrame() = 0;
    /// Shows the target on the window: only `regions` where the window allows it, all of it
    /// when `regions` is empty.
    virtual void present(const std::vector<PixelWindow>& regions) = 0;
    virtual Colour readPixel(int x, int y) = 0;
    virtual bool savePng(const std::string& path, std::string& error) = 0;
    /// Cache sizes and this frame's cache misses.
    virtual void fillStats(RenderStats& stats) const = 0;
    virtual void releaseCaches() = 0;
    virtual std::string name() const = 0;
};

std::unique_ptr<RasterBackend> makeSoftwareHeadless(int width, int height, const BackendContext& context,
                                                    std::string& error);
/// `note` is added to the path's name ("software (...)").
std::unique_ptr<RasterBackend> makeSoftwareForWindow(void* window, const BackendContext& context, std::string& error,
                                                     const std::string& note = {});
std::unique_ptr<RasterBackend> makeSdlRendererHeadless(int width, int height, const BackendContext& context,
                                                       std::string& error);
/// With `acceleratedOnly`, returns nullptr (no error) when no accelerated renderer is available.
/// With `softwareBehind`, also returns nullptr (no error) when the accelerated renderer is itself
/// a rasteriser on the CPU, and names it there.
std::unique_ptr<RasterBackend> makeSdlRendererForWindow(void* window, const BackendContext& context,
                                                        bool acceleratedOnly, std::string& error,
                                                        std::string* softwareBehind = nullptr);

/// Where a picture's pixels come from: the decoded file (images) or nothing (shapes).
struct PictureSource {
    const Bitmap* bitmap = nullptr;  // images only
    Rect rect;                       // images: the part of the file shown
    Vec2 size;                       // picture pixels
    Vec2 pivot;                      // pivot in picture pixels (from the top-left, y down)
};
/// False when the picture has no pixels to show (unreadable file, zero size).
bool resolvePicture(const PictureDesc& picture, ImageLibrary& images, PictureSource& out);

}  // namespace platform
