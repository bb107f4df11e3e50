#pragma once
// The two drawing paths behind Renderer. The Renderer works out where every picture and label
// goes; a backend only puts pixels there. Internal to the render folder.
#include <cstdint>
#include <memory>
#include <string>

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

class RasterBackend {
public:
    virtual ~RasterBackend() = default;
    virtual PixelSize outputSize() const = 0;
    /// Starts frame number `frame` (counting from 1) by clearing to `clear`.
    virtual void beginFrame(Colour clear, long long frame) = 0;
    /// Draws a picture; false when nothing was drawn (off screen, no pixels, unreadable file).
    virtual bool drawPicture(const PictureDesc& picture, const Placement& placement, Colour tint) = 0;
    /// Draws a label aligned in `rect`; false when nothing was drawn.
    virtual bool drawText(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v) = 0;
    /// Ends the frame: drops cache entries idle too long.
    virtual void endFrame() = 0;
    virtual void present() = 0;
    virtual Colour readPixel(int x, int y) = 0;
    virtual bool savePng(const std::string& path, std::string& error) = 0;
    /// Cache sizes and this frame's cache misses.
    virtual void fillStats(RenderStats& stats) const = 0;
    virtual void releaseCaches() = 0;
    virtual std::string name() const = 0;
};

std::unique_ptr<RasterBackend> makeSoftwareHeadless(int width, int height, const BackendContext& context,
                                                    std::string& error);
std::unique_ptr<RasterBackend> makeSoftwareForWindow(void* window, const BackendContext& context, std::string& error);
std::unique_ptr<RasterBackend> makeSdlRendererHeadless(int width, int height, const BackendContext& context,
                                                       std::string& error);
/// With `acceleratedOnly`, returns nullptr (no error) when no accelerated renderer is available.
std::unique_ptr<RasterBackend> makeSdlRendererForWindow(void* window, const BackendContext& context,
                                                        bool acceleratedOnly, std::string& error);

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
