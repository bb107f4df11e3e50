#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/render/ButtonLook.h"
#include "platform/render/RasterBackend.h"
#include "platform/render/TextCache.h"

namespace platform {

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(const ScreenRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
}  // namespace

bool resolvePicture(const PictureDesc& picture, ImageLibrary& images, PictureSource& out) {
    if (picture.isShape()) {
        out.bitmap = nullptr;
        out.size = picture.pixelSize();
    } else {
        out.bitmap = images.load(picture.imagePath);
        if (!out.bitmap) return false;
        out.rect = picture.imageRect.value_or(Rect{0, 0, out.bitmap->width, out.bitmap->height});
        out.size = {static_cast<float>(out.rect.width), static_cast<float>(out.rect.height)};
    }
    if (!(out.size.x > 0 && out.size.y > 0)) return false;
    out.pivot = {picture.pivot.x * out.size.x, (1 - picture.pivot.y) * out.size.y};
    return true;
}

Renderer::Renderer(const RendererOptions& options) : options_(options) {
    if (!options_.messages) options_.messages = printRenderMessage;
    if (options_.assetsRoot.empty()) options_.assetsRoot = PERCH_DEFAULT_ASSETS_DIR;
    images_ = std::make_unique<ImageLibrary>(options_.assetsRoot, options_.messages);
    text_ = std::make_unique<TextRasteriser>(options_.regularFont, options_.boldFont, options_.messages);
}

Renderer::~Renderer() {
    backend_.reset();  // its textures and labels go before the font engine and images
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height, const RendererOptions& options,
                                                   std::string* error) {
    std::string problem;
    std::unique_ptr<Renderer> r;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        problem = "headless size " + std::to_string(width) + " x " + std::to_string(height) +
                  " is outside 1 .. 16384 pixels";
    } else {
        r.reset(new Renderer(options));
        BackendContext ctx{*r->images_, *r->text_, r->options_.messages, options.pictureCacheBytes,
                           options.textCacheBytes, options.cacheIdleFrames};
        r->backend_ = options.path == RasterPath::SdlRenderer ? makeSdlRendererHeadless(width, height, ctx, problem)
                                                              : makeSoftwareHeadless(width, height, ctx, problem);
        if (!r->backend_) r.reset();
    }
    if (error) *error = problem;
    return r;
}

std::unique_ptr<Renderer> Renderer::createForWindow(void* window, const RendererOptions& options, std::string* error) {
    std::string problem;
    std::unique_ptr<Renderer> r;
    if (!window) {
        problem = "no window to draw in";
    } else {
        r.reset(new Renderer(options));
        BackendContext ctx{*r->images_, *r->text_, r->options_.messages, options.pictureCacheBytes,
                           options.textCacheBytes, options.cacheIdleFrames};
        switch (options.path) {
            case RasterPath::Automatic:
                r->backend_ = makeSdlRendererForWindow(window, ctx, true, problem);
                if (!r->backend_ && problem.empty()) r->backend_ = makeSoftwareForWindow(window, ctx, problem);
                break;
            case RasterPath::Software: r->backend_ = makeSoftwareForWindow(window, ctx, problem); break;
            case RasterPath::SdlRenderer: r->backend_ = makeSdlRendererForWindow(window, ctx, false, problem); break;
        }
        if (!r->backend_) r.reset();
    }
    if (error) *error = problem;
    return r;
}

void Renderer::draw(const DrawList& list, const CameraView& camera, Colour clear) {
    ++frame_;
    stats_ = {};
    backend_->beginFrame(clear, frame_);
    drawSprites(list, camera);
    drawInterface(list);
    backend_->endFrame();
    backend_->fillStats(stats_);
}

void Renderer::drawSprites(const DrawList& list, const CameraView& camera) {
    const PixelSize screen = backend_->outputSize();
    const float unitPixels = pixelsPerUnit(camera, screen);
    if (unitPixels <= 0) return;
    list.spriteDrawOrder(order_);
    for (uint32_t index : order_) {
        const SpriteItem& s = list.sprites()[index];
        const PictureDesc& picture = *s.picture;
        if (!(picture.pixelsPerUnit > 0) || !finite(s.position) || !finite(s.scale) ||
            !std::isfinite(s.rotationDegrees))
            continue;
        float k = unitPixels / picture.pixelsPerUnit;
        Placement placement;
        placement.pivot = worldToScreen(camera, screen, s.position);
        placement.scaleX = s.scale.x * k;
        placement.scaleY = s.scale.y * k;
        placement.angleDegrees = -s.rotationDegrees;  // counter-clockwise in the world, y flips
        if (backend_->drawPicture(picture, placement, s.tint)) ++stats_.sprites;
    }
}

void Renderer::drawInterface(const DrawList& list) {
    auto panel = [this](const ScreenRect& r, Colour colour, float corner) {
        if (!finite(r) || r.width <= 0 || r.height <= 0 || colour.a == 0) return false;
        PictureDesc shape = PictureDesc::roundRect(r.width, r.height, corner, colour);
        Placement p;
        p.pivot = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        return backend_->drawPicture(shape, p, Colour::white());
    };
    auto text = [this](std::string_view s, int size, Colour colour, FontFace face, const ScreenRect& r, HAlign h,
                       VAlign v) {
        if (s.empty() || colour.a == 0 || !finite(r)) return false;
        return backend_->drawText(textKeyFor(s, size, colour, face, h), r, h, v);
    };
    for (const DrawList::UiEntry& entry : list.ui()) {
        bool drawn = false;
        switch (entry.kind) {
            case UiKind::Panel: {
                const PanelItem& item = list.panels()[entry.index];
                drawn = panel(item.rect, item.colour, item.cornerRadius);
                break;
            }
            case UiKind::Image: {
                const ImageItem& item = list.images()[entry.index];
                PictureSource source;
                if (!finite(item.rect) || !resolvePicture(*item.picture, *images_, source)) break;
                Placement p;
                p.scaleX = item.rect.width / source.size.x;
                p.scaleY = item.rect.height / source.size.y;
                p.pivot = {item.rect.x + source.pivot.x * p.scaleX, item.rect.y + source.pivot.y * p.scaleY};
                drawn = backend_->drawPicture(*item.picture, p, item.tint);
                break;
            }
            case UiKind::Text: {
                const TextItem& item = list.texts()[entry.index];
                drawn = text(item.text, item.sizePx, item.colour, item.face, item.rect, item.hAlign, item.vAlign);
                break;
            }
            case UiKind::Button: {
                const ButtonItem& item = list.buttons()[entry.index];
                ButtonLook look = buttonLook(item);
                ScreenRect r = item.rect;
                r.y += look.offsetY;
                drawn = panel(r, look.panel, item.cornerRadius);
                drawn |= text(item.label, item.labelSizePx, look.label, item.labelFace, r, HAlign::Centre,
                              VAlign::Middle);
                break;
            }
        }
        if (drawn) ++stats_.uiItems;
    }
}

void Renderer::present() { backend_->present(); }

bool Renderer::savePng(const std::string& path, std::string* error) {
    std::string problem;
    bool ok = backend_->savePng(path, problem);
    if (error) *error = problem;
    return ok;
}

Colour Renderer::readPixel(int x, int y) {
    PixelSize s = backend_->outputSize();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return Colour::transparent();
    return backend_->readPixel(x, y);
}

PixelSize Renderer::outputSize() const { return backend_->outputSize(); }

std::string Renderer::pathName() const { return backend_->name(); }

void Renderer::releaseCaches() {
    backend_->releaseCaches();
    images_->clear();
}

}  // namespace platform
