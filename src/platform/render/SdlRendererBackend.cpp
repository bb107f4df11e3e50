// The SDL renderer drawing path: images become textures at their own size, shapes become
// textures rasterised near the size they are drawn at (scale buckets a quarter octave apart,
// so they stay crisp), and the renderer scales, mirrors, turns and tints them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <cctype>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Bake.h"
#include "platform/render/PictureKey.h"
#include "platform/render/RasterBackend.h"

namespace platform {

namespace {

// Draws pictures and labels through an SDL_Renderer, bound either to a window or to an owned
// surface. A draw call looks its texture up in a cache, makes and uploads it on a miss, sets its
// tint and copies it to the renderer. A blend mode tried once in the constructor settles how
// pixels are uploaded and how tints are applied from then on. beginFrame has to come before the
// draws, as it sets the frame number given to the caches and the output size used for culling;
// endFrame then trims the caches.
constexpr float kBucketsPerOctave = 4;
// Bounds a shape's longer side through the bucket choice in textureFor; images are uploaded at
// file size without regard to it.
constexpr float kMaxTextureSide = 4096;

// Sole owner of one SDL texture, so it can be moved but not copied. A null handle with zero size
// stands for an empty bitmap or a failed upload.
struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    Vec2 origin;            // picture pixel at the texture's top-left corner
    float pixelScale = 1;   // texture pixels per picture pixel

    Texture() = default;
    // The default initialisers make this handle null before the swap, so the source ends up with
    // null and its destructor frees nothing.
    Texture(Texture&& o) noexcept { *this = std::move(o); }
    Texture& operator=(Texture&& o) noexcept {
        // Swapping hands any texture held here to the source, whose destructor frees it; plain
        // assignment would leak it.
        std::swap(texture, o.texture);
        width = o.width;
        height = o.height;
        origin = o.origin;
        pixelScale = o.pixelScale;
        return *this;
    }
    ~Texture() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

class SdlRendererBackend final : public RasterBackend {
public:
    SdlRendererBackend(const BackendContext& ctx, SDL_Renderer* renderer, SDL_Surface* ownedSurface)
        : ctx_(ctx), renderer_(renderer), surface_(ownedSurface),
          pictures_(ctx.pictureCacheBytes, ctx.cacheIdleFrames), texts_(ctx.textCacheBytes, ctx.cacheIdleFrames) {
        // The result is source + destination * (1 - source alpha), for colour and alpha alike.
        // Half-transparent white stored as 128 over a white 255 gives 128 + 127 = 255.
        premultipliedMode_ = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        // Premultiplied textures blend soft edges exactly; renderers without custom blend modes
        // (SDL's software one) get straight-alpha textures instead.
        if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            // Setting the mode fails on a renderer that lacks it, which is the test. If even the
            // probe cannot be made, the flag stays false and the straight-alpha path is used.
            premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedMode_) == 0;
            SDL_DestroyTexture(probe);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        driver_ = info.name ? info.name : "?";
    }
    ~SdlRendererBackend() override {
        // Textures have to go before their renderer: SDL_DestroyRenderer frees those still alive,
        // and the caches, destroyed after this body, would then free them again. The surface goes
        // last because the renderer draws into it.
        pictures_.clear();
        texts_.clear();
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    PixelSize outputSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }

    // What a window's renderer shows after a present is its own affair (buffers are swapped):
    // every frame that changes is drawn whole.
    bool keepsPixels() const override { return false; }

    bool beginFrame(long long frame) override {
        frameNumber_ = frame;
        uploadsThisFrame_ = textRendersThisFrame_ = 0;
        // Read again each frame so that culling in drawPicture follows a resized window.
        size_ = outputSize();
        return false;
    }

    // The region is ignored and the whole target cleared, in keeping with keepsPixels.
    void beginRegion(const PixelWindow&, Colour clear) override {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    }

    bool pictureBounds(const PictureDesc&, const Placement&, Colour, PixelWindow&, Landing&) override { return false; }
    bool textBounds(const TextKeyView&, const ScreenRect&, HAlign, VAlign, PixelWindow&) override { return false; }

    bool drawPicture(const PictureDesc& picture, const Placement& placement, Colour tint) override {
        // A zero scale must stop here, since textureFor takes the logarithm of the larger scale.
        // False means that nothing was drawn.
        if (tint.a == 0 || placement.scaleX == 0 || placement.scaleY == 0) return false;
        PictureSource source;
        if (!resolvePicture(picture, ctx_.images, source)) return false;
        // Sizes are worked out from magnitudes; the signs only come back as flips further down.
        const float sx = std::fabs(placement.scaleX), sy = std::fabs(placement.scaleY);
        // Off screen: the picture lies within its farthest corner's distance of the pivot.
        float reach = std::hypot(std::max(source.pivot.x, source.size.x - source.pivot.x) * sx,
                                 std::max(source.pivot.y, source.size.y - source.pivot.y) * sy) + 2;
        // The reach holds at any angle, so the rotation need not be worked out. A 100 x 60 picture
        // with a central pivot at scale 2 reaches hypot(100, 60) + 2, about 118.6, so with its
        // pivot at x = -130 it is skipped.
        if (placement.pivot.x + reach < 0 || placement.pivot.y + reach < 0 || placement.pivot.x - reach > size_.width ||
            placement.pivot.y - reach > size_.height)
            return false;

        // The larger scale picks the raster, so the more magnified axis stays sharp and the other
        // is shrunk further.
        const Texture* tex = textureFor(picture, source, std::max(sx, sy));
        if (!tex) return false;
        // The texture's extent in picture pixels, then around the pivot in screen pixels.
        // (An image's texture is the whole file; only its source rectangle is drawn.)
        Vec2 p0{0, 0}, p1 = source.size;
        // A shape's texture carries a margin for soft edges, so its quad has to be larger than the
        // shape. A 100 pixel wide shape baked at scale 1 is 102 wide with origin -1, giving -1 to
        // 101.
        if (picture.isShape()) {
            p0 = tex->origin;
            p1 = tex->origin + Vec2(tex->width, tex->height) / tex->pixelScale;
        }
        float x0 = (p0.x - source.pivot.x) * sx, x1 = (p1.x - source.pivot.x) * sx;
        float y0 = (p0.y - source.pivot.y) * sy, y1 = (p1.y - source.pivot.y) * sy;
        int flip = SDL_FLIP_NONE;
        // Mirroring about the pivot turns the span [x0, x1] into [-x1, -x0]: -10 to 30 becomes -30
        // to 10. The width stays positive, and the flip flag mirrors the contents.
        if (placement.scaleX < 0) {
            std::swap(x0, x1);
            x0 = -x0;
            x1 = -x1;
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (placement.scaleY < 0) {
            std::swap(y0, y1);
            y0 = -y0;
            y1 = -y1;
            flip |= SDL_FLIP_VERTICAL;
        }
        SDL_FRect dst{placement.pivot.x + x0, placement.pivot.y + y0, x1 - x0, y1 - y0};
        // SDL measures the turning centre from the corner of dst, so the pivot lies at (-x0, -y0)
        // there; with x0 = -30 it is 30 pixels in from the left edge.
        SDL_FPoint centre{-x0, -y0};
        // The tint is state of the texture, which other draws of the same picture share, so it has
        // to be set before every copy.
        applyTint(tex->texture, tint);
        SDL_Rect src{source.rect.x, source.rect.y, source.rect.width, source.rect.height};
        SDL_RenderCopyExF(renderer_, tex->texture, picture.isShape() ? nullptr : &src, &dst,
                          placement.angleDegrees, &centre, static_cast<SDL_RendererFlip>(flip));
        return true;
    }

    bool drawText(const TextKeyView& key, const ScreenRect& rect, HAlign h, VAlign v) override {
        Texture* label = texts_.find(key, frameNumber_);
        if (!label) {
            ++textRendersThisFrame_;
            Texture made = upload(ctx_.text.render(key));
            // Four bytes a pixel plus the key and its text. The cast comes first so that the
            // product is computed in size_t, not int.
            size_t cost = static_cast<size_t>(made.width) * made.height * 4 + key.text.size() + sizeof(TextKey);
            label = &texts_.insert(TextKey(key), std::move(made), cost, frameNumber_);
        }
        // A label without a texture is cached too, so while its entry lives it is not rendered
        // again.
        if (!label->texture) return false;
        int x = 0, y = 0;
        alignInRect(rect, label->width, label->height, h, v, x, y);
        SDL_Rect dst{x, y, label->width, label->height};
        applyTint(label->texture, Colour::white());
        SDL_RenderCopy(renderer_, label->texture, nullptr, &dst);
        return true;
    }

    void endFrame() override {
        pictures_.trim(frameNumber_);
        texts_.trim(frameNumber_);
    }

    void present(const std::vector<PixelWindow>&) override { SDL_RenderPresent(renderer_); }

    Colour readPixel(int x, int y) override {
        SDL_Rect r{x, y, 1, 1};
        uint32_t p = 0;
        // To be called before present, after which SDL leaves the back buffer's contents
        // undefined. A failed read yields transparent.
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Colour::transparent();
        // The format is a packed 32-bit value, so the shifts hold on either byte order: 0xFF204060
        // gives red 0x20, green 0x40, blue 0x60, alpha 0xFF.
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
    }

    bool savePng(const std::string& path, std::string& error) override {
        PixelSize s = outputSize();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        // Covers both a surface that could not be made and a failed read. The error string is left
        // alone on success.
        if (!ok) error = std::string("cannot read the frame back: ") + SDL_GetError();
        if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
            error = "cannot write " + path + " (" + IMG_GetError() + ")";
            ok = false;
        }
        if (shot) SDL_FreeSurface(shot);
        return ok;
    }

    void fillStats(RenderStats& stats) const override {
        // Counts image uploads as well as shape rasters, since beginFrame last reset it.
        stats.pictureBakes = uploadsThisFrame_;
        stats.textRenders = textRendersThisFrame_;
        stats.pictureCacheEntries = pictures_.size();
        stats.textCacheEntries = texts_.size();
        stats.cacheBytes = pictures_.cost() + texts_.cost();
    }

    void releaseCaches() override {
        pictures_.clear();
        texts_.clear();
    }

    std::string name() const override { return "sdl-renderer:" + driver_; }

private:
    // Images: one texture of the whole file. Shapes: one per scale bucket, rasterised at or just
    // above the drawn scale so the renderer only ever shrinks them a little.
    const Texture* textureFor(const PictureDesc& picture, const PictureSource& source, float scale) {
        if (!picture.isShape()) {
            // The key is built from the path alone, so pictures cut from different rectangles of
            // one file share its texture.
            PictureDesc file = PictureDesc::image(picture.imagePath);
            PictureKeyView key{&file, hashPicture(file), 0, 0, 0, Colour::white()};
            if (Texture* t = pictures_.find(key, frameNumber_)) return t;
            ++uploadsThisFrame_;
            Texture made = upload(*source.bitmap);
            size_t cost = static_cast<size_t>(made.width) * made.height * 4 + sizeof(PictureKey);
            return &pictures_.insert(PictureKey(key), std::move(made), cost, frameNumber_);
        }
        // Rounds up to the next quarter octave: scale 1.5 gives log2 * 4 = 2.34, so bucket 3 and a
        // raster at 2^0.75 = 1.68. The small subtraction keeps rounding error from lifting a scale
        // that sits exactly on a bucket into the next one.
        int bucket = static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-4f));
        float largest = std::max(source.size.x, source.size.y);
        // Rounds down so that the side, before its margin, stays within the limit: 1000 pixels
        // allow log2(4.096) * 4 = 8.1, so bucket 8, scale 4 and 4000 pixels. Draws beyond that are
        // magnified by the renderer.
        int maxBucket = static_cast<int>(std::floor(std::log2(kMaxTextureSide / largest) * kBucketsPerOctave));
        bucket = std::min(bucket, maxBucket);
        // Only the bucket varies for a given shape; mirroring, angle and tint are left to the
        // draw, so all such variants share one texture.
        PictureKeyView key{&picture, hashPicture(picture), bucket, 0, 0, Colour::white()};
        if (Texture* t = pictures_.find(key, frameNumber_)) return t;
        ++uploadsThisFrame_;
        float rasterScale = std::exp2(bucket / kBucketsPerOctave);
        BakedPicture baked = bakeShape(picture, Linear2{rasterScale, 0, 0, rasterScale}, Colour::white());
        Texture made = upload(baked.bitmap);
        made.pixelScale = rasterScale;
        // The bake's offset is in raster pixels; dividing turns it into picture pixels, which
        // drawPicture then scales by the drawn scale.
        made.origin = Vec2(baked.offsetX, baked.offsetY) / rasterScale;
        size_t cost = static_cast<size_t>(made.width) * made.height * 4 + sizeof(PictureKey);
        return &pictures_.insert(PictureKey(key), std::move(made), cost, frameNumber_);
    }

    // Expects premultiplied ARGB pixels in rows without padding.
    Texture upload(const Bitmap& bitmap) {
        Texture t;
        if (bitmap.empty()) return t;
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                      bitmap.height);
        if (!t.texture) {
            // Reports the first failure only, as a texture that cannot be made may be asked for
            // again and again.
            if (!reportedUploadFailure_)
                ctx_.messages(std::string("cannot make a texture: ") + SDL_GetError() + "; it is not drawn");
            reportedUploadFailure_ = true;
            return t;
        }
        t.width = bitmap.width;
        t.height = bitmap.height;
        if (premultiplied_) {
            SDL_UpdateTexture(t.texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
            SDL_SetTextureBlendMode(t.texture, premultipliedMode_);
        } else {
            // SDL_BLENDMODE_BLEND multiplies colour by alpha itself, so premultiplied pixels would
            // be darkened twice at soft edges. A pixel with alpha 128 and red 64 is stored with
            // red of about 128.
            std::vector<uint32_t> straight(bitmap.pixels.size());
            for (size_t i = 0; i < straight.size(); ++i) {
                Colour c = unpremultiply(bitmap.pixels[i]);
                straight[i] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
            }
            SDL_UpdateTexture(t.texture, nullptr, straight.data(), bitmap.width * 4);
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        return t;
    }

    void applyTint(SDL_Texture* texture, Colour tint) {
        if (premultiplied_) {
            // Premultiplied pixels need their colour scaled by the tint's alpha as well.
            Colour c = Colour{tint.r, tint.g, tint.b, 255}.modulated({tint.a, tint.a, tint.a, 255});
            // A tint of (200, 100, 50) with alpha 128 becomes a colour factor of about (100, 50,
            // 25), because the blend mode takes source colour at full weight.
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        } else {
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        }
        SDL_SetTextureAlphaMod(texture, tint.a);
    }

    BackendContext ctx_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless target, owned
    SDL_BlendMode premultipliedMode_;
    bool premultiplied_ = false;
    bool reportedUploadFailure_ = false;
    std::string driver_;
    // As of the last beginFrame; used for culling.
    PixelSize size_;
    long long frameNumber_ = 0;
    int uploadsThisFrame_ = 0, textRendersThisFrame_ = 0;
    LruCache<PictureKey, Texture, PictureKeyHash, PictureKeyEqual> pictures_;
    TextCache<Texture> texts_;
};

// The name of the OpenGL rasteriser behind an SDL_Renderer* when it runs on the CPU (Mesa's
// llvmpipe, softpipe or swrast); empty for a GPU or a renderer of another kind.
std::string softwareRasteriserBehind(void* sdlRenderer) {
    auto* renderer = static_cast<SDL_Renderer*>(sdlRenderer);
    SDL_RendererInfo info{};
    // An empty result means "not known to run on the CPU", so a failed query lets the caller keep
    // the renderer.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string driver = info.name;
    if (driver.rfind("opengl", 0) != 0) return {};  // "opengl", "opengles2": the renderer's context is current
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time, so the program need not link against OpenGL for this one call.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return {};
    std::string rasteriser(reinterpret_cast<const char*>(name));
    std::string lower = rasteriser;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Matched in lower case, but the name is returned as the driver spells it.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(soft) != std::string::npos) return rasteriser;
    return {};
}

}  // namespace

std::unique_ptr<RasterBackend> makeSdlRendererHeadless(int width, int height, const BackendContext& ctx,
                                                       std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        // The message is built before the surface is freed, while SDL_GetError still describes the
        // failure.
        error = std::string("cannot make a software renderer of ") + std::to_string(width) + " x " +
                std::to_string(height) + ": " + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // The renderer does not own the surface it draws into, so both are handed to the backend to
    // destroy.
    return std::make_unique<SdlRendererBackend>(ctx, renderer, surface);
}


std::unique_ptr<RasterBackend> makeSdlRendererForWindow(void* window, const BackendContext& ctx, bool acceleratedOnly,
                                                        std::string& error, std::string* softwareBehind) {
    auto* w = static_cast<SDL_Window*>(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A driver may refuse vsync, so acceleration is tried without it before being given up.
    if (!renderer) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && softwareBehind) {
        // "Accelerated" by a rasteriser on the CPU (Mesa without a GPU): the software path draws
        // only what changed and costs less than half as much.
        *softwareBehind = softwareRasteriserBehind(renderer);
        if (!softwareBehind->empty()) {
            // A window can have only one renderer, so this one must go before the caller sets up
            // another way to draw. The error stays untouched; the name in softwareBehind tells the
            // caller why null came back.
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
    }
    // Also returns null without setting an error: the caller asked for no fallback.
    if (!renderer && acceleratedOnly) return nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // No surface is passed, as the window provides the target.
    return std::make_unique<SdlRendererBackend>(ctx, renderer, nullptr);
}

}  // namespace platform
