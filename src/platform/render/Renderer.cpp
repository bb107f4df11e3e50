/*
 * Turns a DrawList into a flat list of drawing operations in screen pixels, compares it with the
 * previous frame's, and has a backend redraw only what differs. draw collects the sprites and then
 * the interface, so the interface lies on top; an identical list ends the frame early, and a
 * backend that keeps its pixels may be given a few changed rectangles instead of the whole target.
 * The rectangles drawn pile up until present shows them, so several draws may precede one present.
 * The two create functions choose the backend and return either a renderer that has one or
 * nullptr.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/ButtonLook.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RasterBackend.h"
#include "platform/render/TextCache.h"
#include "platform/scene/AssetsDir.h"

namespace platform {

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(const ScreenRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
}  // namespace

// Shapes need no file and leave out.rect as it was. For images the bitmap belongs to the
// ImageLibrary, so the pointer lasts only until the library is cleared.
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
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(out.size.x > 0 && out.size.y > 0)) return false;
    // The picture's pivot is measured from the bottom, the result from the top: pivot.y 0.25 in a
    // picture 200 pixels high gives (1 - 0.25) * 200 = 150.
    out.pivot = {picture.pivot.x * out.size.x, (1 - picture.pivot.y) * out.size.y};
    return true;
}

// One thing a frame draws, kept to compare with the last frame's (defined before the
// constructor: the lists of them are members).
struct Renderer::Op {
    enum class Kind : uint8_t { Picture, Panel, Text };
    Kind kind = Kind::Picture;
    bool ui = false;
    uint32_t item = 0;     // the list entry it comes from (a button gives a panel and a label)
    uint64_t key = 0;      // its source, or its place in the list when it has none
    // Stands in for the contents of a picture or text when frames are compared. An item with 0
    // here counts as changed each time, so a frame holding one is never skipped.
    uint64_t look = 0;     // 0: unknown, never taken for unchanged
    // Pictures: what and where. Panels: the rectangle, colour and corner (made a picture when drawn).
    const PictureDesc* picture = nullptr;
    Placement placement;
    Colour colour = Colour::white();  // a picture's tint, a panel's or a label's colour
    ScreenRect rect;
    float corner = 0;
    // Labels.
    std::string_view text;
    int sizePx = 0;
    FontFace face = FontFace::Regular;
    HAlign h = HAlign::Centre;
    VAlign v = VAlign::Middle;
    // The target pixels it touches (paths that redraw parts only); empty: none.
    PixelWindow bounds;

    // Compares the look number and never reads through picture or text: in the last frame's ops
    // those refer to an earlier DrawList, which may no longer hold the same data. Panels carry all
    // their values in the op, so they need no look. bounds is left out because it is worked out
    // only after the comparison.
    bool sameAs(const Op& o) const {
        if (kind != o.kind || key != o.key || ui != o.ui) return false;
        switch (kind) {
            case Kind::Picture:
                return look != 0 && look == o.look && placement.pivot == o.placement.pivot &&
                       placement.scaleX == o.placement.scaleX && placement.scaleY == o.placement.scaleY &&
                       placement.angleDegrees == o.placement.angleDegrees && colour == o.colour;
            case Kind::Panel: return rect == o.rect && colour == o.colour && corner == o.corner;
            case Kind::Text:
                return look != 0 && look == o.look && rect == o.rect && colour == o.colour && sizePx == o.sizePx &&
                       face == o.face && h == o.h && v == o.v;
        }
        return false;
    }
    PictureDesc panelPicture() const { return PictureDesc::roundRect(rect.width, rect.height, corner, colour); }
    // The picture from roundRect has its pivot in the middle, so the pivot goes to the centre of
    // the rectangle: x 10 and width 40 give 30. The scale stays 1 because the picture is made at
    // the panel's own size.
    Placement panelPlacement() const {
        Placement p;
        p.pivot = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        return p;
    }
    TextKeyView textKey() const { return textKeyFor(text, sizePx, colour, face, h); }
};

namespace {
// A face of the same file name in fonts/ beside the assets folder, when there is one, in place of
// the system's: a copied or installed tree then draws the same text wherever it runs.
void preferBundledFace(const std::filesystem::path& assetsRoot, std::string& face) {
    // An empty face stays empty, and a path that cannot be examined counts as no file, since the
    // error_code overload does not throw; in both cases the caller's choice stands.
    if (assetsRoot.empty() || face.empty()) return;
    // Only the file name is kept: root game/assets and face /usr/share/fonts/Sans.ttf look for
    // game/assets/../fonts/Sans.ttf, stored as game/fonts/Sans.ttf.
    std::filesystem::path bundled = assetsRoot / ".." / "fonts" / std::filesystem::path(face).filename();
    std::error_code ec;
    if (std::filesystem::is_regular_file(bundled, ec)) face = bundled.lexically_normal().string();
}
}  // namespace

Renderer::Renderer(const RendererOptions& options) : options_(options) {
    // The defaults must be filled in before anything below uses them: the font lookup and the
    // image library need the final assets root, and both helpers take the final message sink.
    if (!options_.messages) options_.messages = printRenderMessage;
    if (options_.assetsRoot.empty()) options_.assetsRoot = defaultAssetsDir();
    preferBundledFace(options_.assetsRoot, options_.regularFont);
    preferBundledFace(options_.assetsRoot, options_.boldFont);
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
        // The context refers to the image library and the text rasteriser inside the renderer.
        // Both are held by unique_ptr, so their addresses stay put when r is handed to the caller.
        BackendContext ctx{*r->images_, *r->text_, r->options_.messages, options.pictureCacheBytes,
                           options.textCacheBytes, options.cacheIdleFrames};
        r->backend_ = options.path == RasterPath::SdlRenderer ? makeSdlRendererHeadless(width, height, ctx, problem)
                                                              : makeSoftwareHeadless(width, height, ctx, problem);
        if (!r->backend_) r.reset();
    }
    // Written on success as well, so a message from an earlier call does not linger in the
    // caller's string.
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
            case RasterPath::Automatic: {
                // No graphics processor at all: the software path, without trying an accelerated
                // renderer only to throw it away.
                if (std::string none = whyNoGraphicsDevice(); !none.empty()) {
                    r->backend_ = makeSoftwareForWindow(window, ctx, problem, none);
                    break;
                }
                std::string cpuRasteriser;
                r->backend_ = makeSdlRendererForWindow(window, ctx, true, problem, &cpuRasteriser);
                // nullptr with an empty problem means that no accelerated renderer suits, and only
                // then is the software path tried. A real error is passed on to the caller instead
                // of being hidden by the fallback.
                if (!r->backend_ && problem.empty())
                    r->backend_ = makeSoftwareForWindow(
                        window, ctx, problem,
                        cpuRasteriser.empty() ? std::string() : "the accelerated renderer is " + cpuRasteriser + ", on the CPU");
                break;
            }
            case RasterPath::Software: r->backend_ = makeSoftwareForWindow(window, ctx, problem); break;
            case RasterPath::SdlRenderer: r->backend_ = makeSdlRendererForWindow(window, ctx, false, problem); break;
        }
        if (!r->backend_) r.reset();
    }
    if (error) *error = problem;
    return r;
}

// --- what a frame draws ----------------------------------------------------------------------------

namespace {
// The high bits keep the places of sprites and interface items apart: sprite 3 gets bit 63 and 3,
// interface item 3 gets bits 63 and 40 and 3.
constexpr uint64_t kUnsourced = 1ull << 63;  // keys of items that name no source: their place
constexpr uint64_t kUiItem = 1ull << 40;     // ... among the interface items
constexpr uint64_t kLabelPart = 4;           // a button's label, beside its panel

// Right and bottom ends are exclusive, so windows that merely touch do not overlap: [0, 10) and
// [10, 20) share no pixel.
bool overlaps(const PixelWindow& a, const PixelWindow& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
PixelWindow unite(const PixelWindow& a, const PixelWindow& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Rect rectOf(const PixelWindow& w) { return {w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0}; }
PixelWindow windowOf(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
}  // namespace

// Adds one op per drawable sprite, in the list's drawing order, which later decides what covers
// what. Sprites with a non-finite position, scale or rotation, or a density that is not positive,
// are left out here so that no backend has to handle them.
void Renderer::collectSprites(const DrawList& list, const CameraView& camera, PixelSize screen) {
    const float unitPixels = pixelsPerUnit(camera, screen);
    if (unitPixels <= 0) return;
    list.spriteDrawOrder(order_);
    for (uint32_t index : order_) {
        const SpriteItem& s = list.sprites()[index];
        const PictureDesc& picture = *s.picture;
        if (!(picture.pixelsPerUnit > 0) || !finite(s.position) || !finite(s.scale) ||
            !std::isfinite(s.rotationDegrees))
            continue;
        // Screen pixels per picture pixel before the sprite's own scale: 64 pixels per world unit
        // and a picture of 100 pixels per unit give 0.64, and a sprite scaled by 2 is then drawn
        // at 1.28.
        float k = unitPixels / picture.pixelsPerUnit;
        Op op;
        op.kind = Op::Kind::Picture;
        op.item = index;
        // Without a source the key is the sprite's index in the list, so inserting or removing an
        // earlier sprite shifts it and the ones after it are compared with different neighbours.
        op.key = s.source ? s.source : kUnsourced | index;
        op.look = s.look;
        op.picture = &picture;
        op.placement.pivot = worldToScreen(camera, screen, s.position);
        op.placement.scaleX = s.scale.x * k;
        op.placement.scaleY = s.scale.y * k;
        op.placement.angleDegrees = -s.rotationDegrees;  // counter-clockwise in the world, y flips
        op.colour = s.tint;
        ops_.push_back(op);
    }
}

// Turns each interface entry into ops in list order; a button gives a panel followed by a label.
// Entries that would show nothing (empty text, a fully transparent colour, a panel without area)
// add no op.
void Renderer::collectInterface(const DrawList& list) {
    uint32_t item = 0;
    // Captures item by reference, so it uses the place of the entry being handled at the moment of
    // the call.
    auto keyOf = [&item](uint64_t source) { return source ? source : kUnsourced | kUiItem | item; };
    auto panel = [&](const ScreenRect& r, Colour colour, float corner, uint64_t key) {
        if (!finite(r) || r.width <= 0 || r.height <= 0 || colour.a == 0) return;
        Op op;
        op.kind = Op::Kind::Panel;
        op.ui = true;
        op.item = item;
        op.key = key;
        op.rect = r;
        op.colour = colour;
        op.corner = corner;
        ops_.push_back(op);
    };
    auto text = [&](std::string_view s, int size, Colour colour, FontFace face, const ScreenRect& r, HAlign h, VAlign v,
                    uint64_t key, uint64_t look) {
        if (s.empty() || colour.a == 0 || !finite(r)) return;
        Op op;
        op.kind = Op::Kind::Text;
        op.ui = true;
        op.item = item;
        op.key = key;
        op.look = look;
        // A view of the characters in the DrawList, not a copy, so the list must stay alive while
        // this frame is drawn.
        op.text = s;
        op.sizePx = size;
        op.colour = colour;
        op.face = face;
        op.rect = r;
        op.h = h;
        op.v = v;
        ops_.push_back(op);
    };
    for (const DrawList::UiEntry& entry : list.ui()) {
        switch (entry.kind) {
            case UiKind::Panel: {
                const PanelItem& p = list.panels()[entry.index];
                panel(p.rect, p.colour, p.cornerRadius, keyOf(p.source));
                break;
            }
            case UiKind::Image: {
                const ImageItem& i = list.images()[entry.index];
                PictureSource source;
                if (!finite(i.rect) || !resolvePicture(*i.picture, *images_, source)) break;
                Op op;
                op.kind = Op::Kind::Picture;
                op.ui = true;
                op.item = item;
                op.key = keyOf(i.source);
                op.look = i.look;
                op.picture = i.picture;
                // Stretches the picture to fill the rectangle: a 100 pixel wide source in a 200
                // pixel wide rectangle gets scale 2. The pivot is scaled alike, so a pivot at 50
                // lands at rect.x + 100 and the picture covers the same rectangle whatever its
                // pivot.
                op.placement.scaleX = i.rect.width / source.size.x;
                op.placement.scaleY = i.rect.height / source.size.y;
                op.placement.pivot = {i.rect.x + source.pivot.x * op.placement.scaleX,
                                      i.rect.y + source.pivot.y * op.placement.scaleY};
                op.colour = i.tint;
                ops_.push_back(op);
                break;
            }
            case UiKind::Text: {
                const TextItem& t = list.texts()[entry.index];
                text(t.text, t.sizePx, t.colour, t.face, t.rect, t.hAlign, t.vAlign, keyOf(t.source), t.look);
                break;
            }
            case UiKind::Button: {
                const ButtonItem& b = list.buttons()[entry.index];
                ButtonLook look = buttonLook(b);
                ScreenRect r = b.rect;
                // The shift is applied before both parts are added, so the label moves with its
                // panel.
                r.y += look.offsetY;
                const uint64_t key = keyOf(b.source);
                panel(r, look.panel, b.cornerRadius, key);
                // The label needs a key other than its panel's, or the two would count as
                // duplicates and be redrawn on each partial frame. Flipping one bit gives a key
                // that is the same from frame to frame.
                text(b.label, b.labelSizePx, look.label, b.labelFace, r, HAlign::Centre, VAlign::Middle, key ^ kLabelPart,
                     b.look);
                break;
            }
        }
        // Advances for entries that added no op too, so that item stays the index into list.ui(),
        // by which draw counts what was drawn.
        ++item;
    }
}

// Compares place by place, so a mere change of order counts as a change. It needs no bounds and
// thus also works for backends that do not keep their pixels.
bool Renderer::changedSinceLast() const {
    if (ops_.size() != lastOps_.size()) return true;
    for (size_t i = 0; i < ops_.size(); ++i)
        if (!ops_[i].sameAs(lastOps_[i])) return true;
    return false;
}

// Fills regions_ from the differences between ops_ and lastOps_. Both lists must have their bounds
// set, and the target must still show the last frame. The result may be empty when the changes
// touch no visible pixel.
void Renderer::findChangedRegions(PixelSize screen) {
    // Every op that is new, changed or gone dirties where it was and where it is. An op that
    // kept its look but now comes before one it used to follow dirties where it is: the two
    // can only look different where they overlap, which lies inside it.
    std::vector<PixelWindow>& dirty = dirty_;
    std::unordered_map<uint64_t, uint32_t>& before = lastIndex_;
    dirty.clear();
    before.clear();
    std::vector<bool> twice(lastOps_.size(), false), matched(lastOps_.size(), false);
    for (uint32_t i = 0; i < lastOps_.size(); ++i) {
        auto [it, fresh] = before.emplace(lastOps_[i].key, i);
        // A repeated key cannot tell which op became which, so every holder is marked: keys 7, 9,
        // 7 mark places 0 and 2. Those ops are then treated as gone, and the new ones with that
        // key as new.
        if (!fresh) twice[it->second] = twice[i] = true;
    }
    long long latest = -1;
    for (const Op& op : ops_) {
        auto it = before.find(op.key);
        if (it == before.end() || twice[it->second] || matched[it->second]) {
            dirty.push_back(op.bounds);  // new, or its key is not unique
            continue;
        }
        const uint32_t j = it->second;
        matched[j] = true;
        if (!op.sameAs(lastOps_[j])) {
            dirty.push_back(op.bounds);
            dirty.push_back(lastOps_[j].bounds);
        } else if (j < latest) {
            dirty.push_back(op.bounds);
        }
        latest = std::max<long long>(latest, j);
    }
    for (uint32_t j = 0; j < lastOps_.size(); ++j)
        if (!matched[j]) dirty.push_back(lastOps_[j].bounds);

    // Cut to the target and join rectangles that overlap or nearly touch, so that a moving
    // sprite is one rectangle and a handful of changes a handful of rectangles.
    const PixelWindow whole{0, 0, screen.width, screen.height};
    std::vector<PixelWindow> out;
    for (PixelWindow w : dirty) {
        // A window wholly outside comes out inverted and is dropped: x from -30 to -10 becomes 0
        // to -10.
        w = {std::max(w.x0, 0), std::max(w.y0, 0), std::min(w.x1, whole.x1), std::min(w.y1, whole.y1)};
        if (!w.empty()) out.push_back(w);
    }
    constexpr int kNear = 8;  // pixels apart that are still one rectangle
    // Starts over after each join, because the larger rectangle may now reach ones already passed.
    // Each join removes one entry, so the loop ends, and at the end no two rectangles overlap.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size() && !joined; ++j) {
                // Growing only one of the two makes the limit a gap below 8 pixels: [0, 10) and
                // [17, 27) join into [0, 27), while [18, 28) would stay apart on that axis.
                PixelWindow grown{out[i].x0 - kNear, out[i].y0 - kNear, out[i].x1 + kNear, out[i].y1 + kNear};
                PixelWindow u = unite(out[i], out[j]);
                if (overlaps(grown, out[j]) || u.area() <= out[i].area() + out[j].area()) {
                    out[i] = u;
                    out.erase(out.begin() + long(j));
                    joined = true;
                }
            }
    }
    // Many small rectangles, or most of the screen: one pass over the whole target is cheaper.
    long long area = 0;
    // The rectangles no longer overlap, so the sum counts no pixel twice. On a 720 x 1280 target,
    // more than 460800 changed pixels switch to a full redraw.
    for (const PixelWindow& w : out) area += w.area();
    regions_.clear();
    if (out.size() > 16 || area * 2 > whole.area()) {
        regions_.push_back(rectOf(whole));
        return;
    }
    for (const PixelWindow& w : out) regions_.push_back(rectOf(w));
}

bool Renderer::drawOp(const Op& op) {
    switch (op.kind) {
        case Op::Kind::Picture: return backend_->drawPicture(*op.picture, op.placement, op.colour);
        // The panel's colour is already the fill of its picture, so the tint is white; passing the
        // colour again would apply it twice.
        case Op::Kind::Panel: return backend_->drawPicture(op.panelPicture(), op.panelPlacement(), Colour::white());
        case Op::Kind::Text: return backend_->drawText(op.textKey(), op.rect, op.h, op.v);
    }
    return false;
}

// Returns false when the frame equals the last one and nothing was drawn. The list's pictures and
// texts are used until the end of the call.
bool Renderer::draw(const DrawList& list, const CameraView& camera, Colour clear) {
    ++frame_;
    stats_ = {};
    const PixelSize screen = backend_->outputSize();
    const bool kept = backend_->beginFrame(frame_);
    ops_.clear();
    collectSprites(list, camera, screen);
    collectInterface(list);

    const bool partial = options_.partialRedraw && backend_->keepsPixels();
    const bool sameFrame = !invalid_ && screen == drawnSize_ && clear == drawnClear_;
    lastRegions_.clear();
    if (sameFrame && !changedSinceLast()) {
        backend_->endFrame();
        backend_->fillStats(stats_);
        // The same ops, with the same bounds (every input of them compared the same); these point
        // into this frame's list.
        if (partial)
            for (size_t i = 0; i < ops_.size(); ++i) ops_[i].bounds = lastOps_[i].bounds;
        // Keeps this frame's ops for the next comparison; the older list ends up in ops_ and is
        // cleared at the next draw.
        std::swap(ops_, lastOps_);
        stats_.unchanged = true;
        stats_.framesDrawn = totalDrawn_;
        stats_.framesUnchanged = ++totalUnchanged_;
        return false;
    }
    // The bounds are worked out even when the whole target is about to be drawn, since the next
    // frame needs them to know where things were.
    if (partial) {
        for (Op& op : ops_) {
            bool any = false;
            switch (op.kind) {
                case Op::Kind::Picture: any = backend_->pictureBounds(*op.picture, op.placement, op.colour, op.bounds); break;
                case Op::Kind::Panel:
                    any = backend_->pictureBounds(op.panelPicture(), op.panelPlacement(), Colour::white(), op.bounds);
                    break;
                case Op::Kind::Text: any = backend_->textBounds(op.textKey(), op.rect, op.h, op.v, op.bounds); break;
            }
            // Empty bounds overlap no region, so the op is passed over in partial drawing and
            // dirties nothing when it changes or goes.
            if (!any) op.bounds = {};
        }
    }
    // Parts are enough only if the rest of the target still shows the last frame, at the same size
    // and over the same clear colour.
    const bool inParts = partial && sameFrame && kept;
    if (inParts) findChangedRegions(screen);
    else regions_.assign(1, {0, 0, screen.width, screen.height});

    // Each item counts once, however many rectangles it was drawn in.
    std::vector<bool> spriteDrawn(list.sprites().size(), false), uiDrawn(list.ui().size(), false);
    for (const Rect& r : regions_) {
        const PixelWindow region = windowOf(r);
        const bool wholeTarget = r.x == 0 && r.y == 0 && r.width == screen.width && r.height == screen.height;
        backend_->beginRegion(region, clear);
        stats_.pixels += region.area();
        for (const Op& op : ops_) {
            // Unchanged ops that reach into the region are drawn again too, in their usual order,
            // because beginRegion has just cleared what they showed there. The bounds are not
            // consulted for the whole target, as they stay empty on paths that do not redraw in
            // parts.
            if (!wholeTarget && !overlaps(op.bounds, region)) continue;
            if (!drawOp(op)) continue;
            std::vector<bool>& drawn = op.ui ? uiDrawn : spriteDrawn;
            if (op.item < drawn.size() && !drawn[op.item]) {
                drawn[op.item] = true;
                ++(op.ui ? stats_.uiItems : stats_.sprites);
            }
        }
    }
    backend_->endFrame();
    backend_->fillStats(stats_);
    stats_.regions = int(regions_.size());
    stats_.framesDrawn = ++totalDrawn_;
    stats_.framesUnchanged = totalUnchanged_;
    lastRegions_ = regions_;
    // Added to what earlier draws left, so frames drawn without a present in between still reach
    // the window.
    if (inParts) toPresent_.insert(toPresent_.end(), regions_.begin(), regions_.end());
    else presentWhole_ = true;
    std::swap(ops_, lastOps_);
    drawnSize_ = screen;
    drawnClear_ = clear;
    invalid_ = false;
    return true;
}

// Does nothing when no draw has changed the target since the last call. One full redraw outweighs
// any rectangles gathered: the list is then left empty, which tells the backend to show
// everything.
void Renderer::present() {
    if (toPresent_.empty() && !presentWhole_) return;
    std::vector<PixelWindow> regions;
    if (!presentWhole_)
        for (const Rect& r : toPresent_) regions.push_back(windowOf(r));
    backend_->present(regions);
    toPresent_.clear();
    presentWhole_ = false;
}

bool Renderer::savePng(const std::string& path, std::string* error) {
    std::string problem;
    bool ok = backend_->savePng(path, problem);
    if (error) *error = problem;
    return ok;
}

Colour Renderer::readPixel(int x, int y) {
    PixelSize s = backend_->outputSize();
    // Positions outside the target give a transparent colour and never reach the backend.
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return Colour::transparent();
    return backend_->readPixel(x, y);
}

PixelSize Renderer::outputSize() const { return backend_->outputSize(); }

std::string Renderer::pathName() const { return backend_->name(); }

void Renderer::releaseCaches() {
    backend_->releaseCaches();
    // Destroys the bitmaps that load handed out, so no pointer to one may be kept across this
    // call.
    images_->clear();
}

}  // namespace platform
