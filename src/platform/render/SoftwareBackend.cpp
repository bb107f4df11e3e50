// The software drawing path: every picture is baked once per quantised scale, angle and tint
// into a SpanImage and blended onto a 32-bit surface; labels likewise. SDL's own software
// renderer is much slower here (it rescales, rotates and colour-modulates through generic
// per-pixel blitters on every draw).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Bake.h"
#include "platform/render/PictureKey.h"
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
    SoftwareBackend(const BackendContext& ctx, SDL_Surface* ownedFrame, SDL_Window* window)
        : ctx_(ctx), frame_(ownedFrame), window_(window),
          bakes_(ctx.pictureCacheBytes, ctx.cacheIdleFrames), texts_(ctx.textCacheBytes, ctx.cacheIdleFrames) {
        if (frame_) target_ = targetOf(frame_);
    }
    ~SoftwareBackend() override {
        if (frame_) SDL_FreeSurface(frame_);
    }

    PixelSize outputSize() const override {
        if (window_) {
            SDL_Surface* s = SDL_GetWindowSurface(window_);
            return s ? PixelSize{s->w, s->h} : PixelSize{};
        }
        return {frame_->w, frame_->h};
    }

    void beginFrame(Colour clear, long long frame) override {
        frameNumber_ = frame;
        bakesThisFrame_ = textRendersThisFrame_ = 0;
        if (window_ && !attachWindowSurface()) {
            target_ = {};
            return;
        }
        if (drawSurface()->locked == 0 && SDL_MUSTLOCK(drawSurface())) SDL_LockSurface(drawSurface());
        target_ = targetOf(drawSurface());
        // A plain loop, not SDL_FillRect: that one streams past the CPU caches, and the blending
        // that follows then reads the frame back from memory (slower overall, measured).
        fillTarget(target_, premultiply(clear));
    }

    bool drawPicture(const PictureDesc& picture, const Placement& placement, Colour tint) override {
        if (!target_.pixels || tint.a == 0) return false;
        PictureSource source;
        if (!resolvePicture(picture, ctx_.images, source)) return false;
        int32_t qx = quantise(placement.scaleX, kScaleSteps), qy = quantise(placement.scaleY, kScaleSteps);
        float angle = std::fmod(placement.angleDegrees, 360.0f);
        if (angle < 0) angle += 360.0f;
        int32_t qa = quantise(angle, kAngleSteps) % static_cast<int32_t>(360 * kAngleSteps);
        if (qx == 0 || qy == 0) return false;
        const Linear2 map = screenFromPicture(qx / kScaleSteps, qy / kScaleSteps, qa / kAngleSteps);

        // The bake is made with the picture's top-left corner on a whole pixel, so it serves the
        // sprite wherever it moves; the corner is then rounded to the nearest pixel.
        Vec2 corner = placement.pivot - map.apply(source.pivot);
        int ax = static_cast<int>(std::lround(corner.x)), ay = static_cast<int>(std::lround(corner.y));
        PixelWindow bounds = bakeBounds(source.size, map);
        PixelWindow onScreen{-ax, -ay, target_.width - ax, target_.height - ay};
        PixelWindow visible = bakeBounds(source.size, map, &onScreen);
        if (visible.empty()) return false;

        // A picture far larger than the screen (zoomed in) is baked for the visible part only,
        // and not kept.
        const long long screenArea = static_cast<long long>(target_.width) * target_.height;
        if (bounds.area() > 4 * screenArea || bounds.x1 - bounds.x0 > 16384 || bounds.y1 - bounds.y0 > 16384) {
            Baked once = bake(picture, source, map, tint, &onScreen);
            once.image.drawTo(target_, ax + once.offsetX, ay + once.offsetY);
            return true;
        }
        PictureKeyView key{&picture, hashPicture(picture), qx, qy, qa, tint};
        Baked* baked = bakes_.find(key, frameNumber_);
        if (!baked) {
            Baked made = bake(picture, source, map, tint, nullptr);
            size_t cost = made.image.byteSize() + sizeof(PictureKey);
            baked = &bakes_.insert(PictureKey(key), std::move(made), cost, frameNumber_);
        }
        baked->image.drawTo(target_, ax + baked->offsetX, ay + baked->offsetY);
        return true;
    }

    bool drawText(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v) override {
        if (!target_.pixels) return false;
        SpanImage* label = texts_.find(key, frameNumber_);
        if (!label) {
            ++textRendersThisFrame_;
            SpanImage made(ctx_.text.render(key));
            size_t cost = made.byteSize() + key.text.size() + sizeof(TextKey);
            label = &texts_.insert(TextKey(key), std::move(made), cost, frameNumber_);
        }
        if (label->width() == 0) return false;
        int x = 0, y = 0;
        alignInRect(rect, label->width(), label->height(), h, v, x, y);
        label->drawTo(target_, x, y);
        return true;
    }

    void endFrame() override {
        if (target_.pixels && drawSurface()->locked) SDL_UnlockSurface(drawSurface());
        bakes_.trim(frameNumber_);
        texts_.trim(frameNumber_);
    }

    void present() override {
        if (!window_ || !windowSurface_) return;
        if (frame_) SDL_BlitSurface(frame_, nullptr, windowSurface_, nullptr);
        SDL_UpdateWindowSurface(window_);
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
        if (IMG_SavePNG(s, path.c_str()) != 0) {
            error = "cannot write " + path + " (" + IMG_GetError() + ")";
            return false;
        }
        return true;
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

    std::string name() const override { return "software"; }

private:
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

    Baked bake(const PictureDesc& picture, const PictureSource& source, const Linear2& map, Colour tint,
               const PixelWindow* clip) {
        ++bakesThisFrame_;
        BakedPicture b = picture.isShape() ? bakeShape(picture, map, tint, clip)
                                           : bakeImage(*source.bitmap, source.rect, map, tint, clip);
        return {SpanImage(std::move(b.bitmap)), b.offsetX, b.offsetY};
    }

    BackendContext ctx_;
    SDL_Surface* frame_;          // headless target, or our own frame for an unusual window format
    SDL_Window* window_;
    SDL_Surface* windowSurface_ = nullptr;
    PixelTarget target_;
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

std::unique_ptr<RasterBackend> makeSoftwareForWindow(void* window, const BackendContext& ctx, std::string& error) {
    auto* w = static_cast<SDL_Window*>(window);
    if (!SDL_GetWindowSurface(w)) {
        error = std::string("the window has no surface to draw on: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SoftwareBackend>(ctx, nullptr, w);
}

}  // namespace platform
