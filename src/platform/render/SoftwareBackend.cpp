// The software drawing path: every picture is baked once per quantised scale, angle and tint
// into a SpanImage and blended onto a 32-bit surface; labels likewise. SDL's own software
// renderer is much slower here (it rescales, rotates and colour-modulates through generic
// per-pixel blitters on every draw).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Bake.h"
#include "platform/render/CanvasFrame.h"
#include "platform/render/PictureKey.h"
#include "platform/render/PngFile.h"
#include "platform/render/RasterBackend.h"
#include "platform/render/SpanImage.h"

namespace platform {

namespace {

// Scales are kept to 1/1024 and angles to 1/4 degree: at most half a pixel off for a picture
// 500 pixels across, while a sprite held still always finds its bake.
constexpr float kScaleSteps = 1024;
constexpr float kAngleSteps = 4;

struct Baked {
    SpanImage image;
    int offsetX = 0, offsetY = 0;
};

bool isXrgbOrArgb(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

class SoftwareBackend final : public RasterBackend {
public:
    SoftwareBackend(const BackendContext& ctx, SDL_Surface* ownedFrame, SDL_Window* window, std::string note = {})
        : ctx_(ctx), note_(std::move(note)), frame_(ownedFrame), window_(window),
          bakes_(ctx.pictureCacheBytes, ctx.cacheIdleFrames), texts_(ctx.textCacheBytes, ctx.cacheIdleFrames) {
        if (frame_) whole_ = target_ = targetOf(frame_);
    }
    ~SoftwareBackend() override {
        if (frame_) SDL_FreeSurface(frame_);
    }

    PixelSize outputSize() const override {
#ifdef __EMSCRIPTEN__
        if (window_) return canvasPixelSize();
#endif
        if (window_) {
            SDL_Surface* s = SDL_GetWindowSurface(window_);
            return s ? PixelSize{s->w, s->h} : PixelSize{};
        }
        return {frame_->w, frame_->h};
    }

    bool keepsPixels() const override { return true; }

    bool beginFrame(long long frame) override {
        frameNumber_ = frame;
        bakesThisFrame_ = textRendersThisFrame_ = 0;
        const void* before = drawSurface();
        if (window_ && !attachWindowSurface()) {
            whole_ = target_ = {};
            return false;
        }
        if (drawSurface()->locked == 0 && SDL_MUSTLOCK(drawSurface())) SDL_LockSurface(drawSurface());
        whole_ = target_ = targetOf(drawSurface());
        originX_ = originY_ = 0;
        // A new surface (a resized window) holds nothing of what was drawn before.
        return drawSurface() == before;
    }

    void beginRegion(const PixelWindow& region, Colour clear) override {
        if (!whole_.pixels) return;
        const int x0 = std::clamp(region.x0, 0, whole_.width), y0 = std::clamp(region.y0, 0, whole_.height);
        const int x1 = std::clamp(region.x1, x0, whole_.width), y1 = std::clamp(region.y1, y0, whole_.height);
        target_ = {whole_.pixels + static_cast<size_t>(y0) * whole_.pitchPixels + x0, x1 - x0, y1 - y0, whole_.pitchPixels};
        originX_ = x0;
        originY_ = y0;
        // A plain loop, not SDL_FillRect: that one streams past the CPU caches, and the blending
        // that follows then reads the frame back from memory (slower overall, measured).
        fillTarget(target_, premultiply(clear));
    }

    bool pictureBounds(const PictureDesc& picture, const Placement& placement, Colour tint, PixelWindow& out) override {
        Placed p;
        if (!whole_.pixels || !place(picture, placement, tint, p)) return false;
        PixelWindow onScreen{-p.ax, -p.ay, whole_.width - p.ax, whole_.height - p.ay};
        PixelWindow visible = bakeBounds(p.source.size, p.map, &onScreen);
        if (visible.empty()) return false;
        if (p.huge) {
            out = {visible.x0 + p.ax, visible.y0 + p.ay, visible.x1 + p.ax, visible.y1 + p.ay};
            return true;
        }
        const Baked& baked = bakeFor(picture, p, tint);
        if (baked.image.width() == 0) return false;
        out = {p.ax + baked.offsetX, p.ay + baked.offsetY, p.ax + baked.offsetX + baked.image.width(),
               p.ay + baked.offsetY + baked.image.height()};
        return true;
    }

    bool drawPicture(const PictureDesc& picture, const Placement& placement, Colour tint) override {
        Placed p;
        if (!target_.pixels || !place(picture, placement, tint, p)) return false;
        // In the frame of the part being drawn.
        const int ax = p.ax - originX_, ay = p.ay - originY_;
        PixelWindow onScreen{-ax, -ay, target_.width - ax, target_.height - ay};
        PixelWindow visible = bakeBounds(p.source.size, p.map, &onScreen);
        if (visible.empty()) return false;
        // A picture far larger than the screen (zoomed in) is baked for the visible part only,
        // and not kept.
        if (p.huge) {
            Baked once = bake(picture, p.source, p.map, tint, &onScreen);
            once.image.drawTo(target_, ax + once.offsetX, ay + once.offsetY);
            return true;
        }
        const Baked& baked = bakeFor(picture, p, tint);
        baked.image.drawTo(target_, ax + baked.offsetX, ay + baked.offsetY);
        return true;
    }

    bool textBounds(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v, PixelWindow& out) override {
        const SpanImage& label = labelFor(key);
        if (label.width() == 0) return false;
        int x = 0, y = 0;
        alignInRect(rect, label.width(), label.height(), h, v, x, y);
        out = {x, y, x + label.width(), y + label.height()};
        return true;
    }

    bool drawText(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v) override {
        if (!target_.pixels) return false;
        const SpanImage& label = labelFor(key);
        if (label.width() == 0) return false;
        int x = 0, y = 0;
        alignInRect(rect, label.width(), label.height(), h, v, x, y);
        label.drawTo(target_, x - originX_, y - originY_);
        return true;
    }

    void endFrame() override {
        if (whole_.pixels && drawSurface()->locked) SDL_UnlockSurface(drawSurface());
        bakes_.trim(frameNumber_);
        texts_.trim(frameNumber_);
    }

    void present(const std::vector<PixelWindow>& regions) override {
#ifdef __EMSCRIPTEN__
        if (window_ && frame_) putOnCanvas(static_cast<const uint32_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch / 4, regions);
        return;
#endif
        if (!window_ || !windowSurface_) return;
        std::vector<SDL_Rect> rects;
        for (const PixelWindow& w : regions) rects.push_back({w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0});
        if (frame_) {
            if (rects.empty()) SDL_BlitSurface(frame_, nullptr, windowSurface_, nullptr);
            for (SDL_Rect r : rects) {
                SDL_Rect to = r;
                SDL_BlitSurface(frame_, &r, windowSurface_, &to);
            }
        }
        if (rects.empty()) SDL_UpdateWindowSurface(window_);
        else SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    }

    Colour readPixel(int x, int y) override {
        SDL_Surface* s = window_ ? drawSurface() : frame_;
        if (!s || x >= s->w || y >= s->h) return Colour::transparent();
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        uint32_t p = row[x];
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) p |= 0xFF000000u;
        return unpremultiply(p);
    }

    bool savePng(const std::string& path, std::string& error) override {
        SDL_Surface* s = window_ ? drawSurface() : frame_;
        if (!s) {
            error = "no frame to save";
            return false;
        }
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        const bool ok = writePng(path, static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4,
                                 s->format->format == SDL_PIXELFORMAT_ARGB8888 ? PixelAlpha::Premultiplied : PixelAlpha::Unused,
                                 error);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return ok;
    }

    void fillStats(RenderStats& stats) const override {
        stats.pictureBakes = bakesThisFrame_;
        stats.textRenders = textRendersThisFrame_;
        stats.pictureCacheEntries = bakes_.size();
        stats.textCacheEntries = texts_.size();
        stats.cacheBytes = bakes_.cost() + texts_.cost();
    }

    void releaseCaches() override {
        bakes_.clear();
        texts_.clear();
    }

    std::string name() const override { return note_.empty() ? "software" : "software (" + note_ + ")"; }

private:
    // Where a picture lands: its quantised scale and angle, the map they give, and the whole
    // pixel at which its top-left corner sits.
    struct Placed {
        PictureSource source;
        int32_t qx = 0, qy = 0, qa = 0;
        Linear2 map;
        int ax = 0, ay = 0;
        bool huge = false;  // far larger than the screen: baked for the part shown, never kept
    };

    bool place(const PictureDesc& picture, const Placement& placement, Colour tint, Placed& p) const {
        if (tint.a == 0) return false;
        if (!resolvePicture(picture, ctx_.images, p.source)) return false;
        p.qx = quantise(placement.scaleX, kScaleSteps);
        p.qy = quantise(placement.scaleY, kScaleSteps);
        float angle = std::fmod(placement.angleDegrees, 360.0f);
        if (angle < 0) angle += 360.0f;
        p.qa = quantise(angle, kAngleSteps) % static_cast<int32_t>(360 * kAngleSteps);
        if (p.qx == 0 || p.qy == 0) return false;
        p.map = screenFromPicture(p.qx / kScaleSteps, p.qy / kScaleSteps, p.qa / kAngleSteps);
        // The bake is made with the picture's top-left corner on a whole pixel, so it serves the
        // sprite wherever it moves; the corner is then rounded to the nearest pixel.
        Vec2 corner = placement.pivot - p.map.apply(p.source.pivot);
        p.ax = static_cast<int>(std::lround(corner.x));
        p.ay = static_cast<int>(std::lround(corner.y));
        PixelWindow bounds = bakeBounds(p.source.size, p.map);
        const long long screenArea = static_cast<long long>(whole_.width) * whole_.height;
        p.huge = bounds.area() > 4 * screenArea || bounds.x1 - bounds.x0 > 16384 || bounds.y1 - bounds.y0 > 16384;
        return true;
    }

    const Baked& bakeFor(const PictureDesc& picture, const Placed& p, Colour tint) {
        PictureKeyView key{&picture, hashPicture(picture), p.qx, p.qy, p.qa, tint};
        Baked* baked = bakes_.find(key, frameNumber_);
        if (!baked) {
            Baked made = bake(picture, p.source, p.map, tint, nullptr);
            size_t cost = made.image.byteSize() + sizeof(PictureKey);
            baked = &bakes_.insert(PictureKey(key), std::move(made), cost, frameNumber_);
        }
        return *baked;
    }

    const SpanImage& labelFor(const TextKeyView& key) {
        SpanImage* label = texts_.find(key, frameNumber_);
        if (!label) {
            ++textRendersThisFrame_;
            SpanImage made(ctx_.text.render(key));
            size_t cost = made.byteSize() + key.text.size() + sizeof(TextKey);
            label = &texts_.insert(TextKey(key), std::move(made), cost, frameNumber_);
        }
        return *label;
    }

    // Clamped so that absurd scales stay inside int32_t; they are baked clipped to the screen.
    static int32_t quantise(float v, float steps) {
        return static_cast<int32_t>(std::lround(std::clamp(v * steps, -1e9f, 1e9f)));
    }

    static PixelTarget targetOf(SDL_Surface* s) {
        return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    }

    SDL_Surface* drawSurface() const { return frame_ ? frame_ : windowSurface_; }

    // Finds the window's surface (it changes when the window is resized); pictures are drawn
    // straight into it when it holds 32-bit RGB, else into a frame of our own copied at present.
    bool attachWindowSurface() {
#ifdef __EMSCRIPTEN__
        return attachCanvasFrame();
#endif
        windowSurface_ = SDL_GetWindowSurface(window_);
        if (!windowSurface_) {
            if (!reportedNoSurface_) ctx_.messages(std::string("the window has no surface: ") + SDL_GetError());
            reportedNoSurface_ = true;
            return false;
        }
        if (isXrgbOrArgb(windowSurface_->format->format)) {
            if (frame_) SDL_FreeSurface(frame_);
            frame_ = nullptr;
            return true;
        }
        if (!frame_ || frame_->w != windowSurface_->w || frame_->h != windowSurface_->h) {
            if (frame_) SDL_FreeSurface(frame_);
            frame_ = SDL_CreateRGBSurfaceWithFormat(0, windowSurface_->w, windowSurface_->h, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
        }
        return frame_ != nullptr;
    }

    // In a browser: a frame of our own at the canvas's backing size (see CanvasFrame.h).
    bool attachCanvasFrame() {
        const PixelSize size = canvasPixelSize();
        if (size.width <= 0 || size.height <= 0) return false;
        if (!frame_ || frame_->w != size.width || frame_->h != size.height) {
            if (frame_) SDL_FreeSurface(frame_);
            frame_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        return frame_ != nullptr;
    }

    Baked bake(const PictureDesc& picture, const PictureSource& source, const Linear2& map, Colour tint,
               const PixelWindow* clip) {
        ++bakesThisFrame_;
        BakedPicture b = picture.isShape() ? bakeShape(picture, map, tint, clip)
                                           : bakeImage(*source.bitmap, source.rect, map, tint, clip);
        return {SpanImage(std::move(b.bitmap)), b.offsetX, b.offsetY};
    }

    BackendContext ctx_;
    std::string note_;
    SDL_Surface* frame_;          // headless target, or our own frame for an unusual window format
    SDL_Window* window_;
    SDL_Surface* windowSurface_ = nullptr;
    PixelTarget whole_;   // the frame
    PixelTarget target_;  // the part of it being drawn
    int originX_ = 0, originY_ = 0;  // where that part sits in the frame
    long long frameNumber_ = 0;
    int bakesThisFrame_ = 0, textRendersThisFrame_ = 0;
    bool reportedNoSurface_ = false;
    LruCache<PictureKey, Baked, PictureKeyHash, PictureKeyEqual> bakes_;
    TextCache<SpanImage> texts_;
};

}  // namespace

std::unique_ptr<RasterBackend> makeSoftwareHeadless(int width, int height, const BackendContext& ctx,
                                                    std::string& error) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) {
        error = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
                " surface: " + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SoftwareBackend>(ctx, frame, nullptr);
}

std::unique_ptr<RasterBackend> makeSoftwareForWindow(void* window, const BackendContext& ctx, std::string& error,
                                                     const std::string& note) {
    auto* w = static_cast<SDL_Window*>(window);
    // On X11 the window's surface is shared memory that X copies from, a rectangle at a time.
    // SDL would otherwise put an OpenGL texture behind it, which on a CPU rasteriser costs more
    // than all our drawing and always shows the whole window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __EMSCRIPTEN__
    (void)error;  // a page's canvas is always there to draw on
#else
    if (!SDL_GetWindowSurface(w)) {
        error = std::string("the window has no surface to draw on: ") + SDL_GetError();
        return nullptr;
    }
#endif
    return std::make_unique<SoftwareBackend>(ctx, nullptr, w, note);
}

}  // namespace platform
