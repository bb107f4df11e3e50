/*
 * Makes and hashes the keys of text labels, places blocks inside rectangles, and renders text
 * through SDL_ttf. Rendering opens fonts on demand: render asks Fonts::get for a face and size,
 * draws to an SDL surface and passes that to bitmapFromSurface. A failure along that path ends in
 * an empty bitmap.
 */
#include "platform/render/TextCache.h"
#include "platform/render/SurfaceBitmap.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>

namespace platform {

TextKeyView textKeyFor(std::string_view text, int sizePx, Colour colour, FontFace face, HAlign align) {
    bool severalLines = text.find('\n') != std::string_view::npos;
    // The key only views the text, so the caller's characters must outlive it. A size of 0 becomes
    // 1, and 900 becomes 512.
    return {text, std::clamp(sizePx, 1, 512), colour, face, severalLines ? align : HAlign::Left};
}

size_t TextKeyHash::operator()(const TextKeyView& k) const {
    // Mixed in 64 bits whatever the width of size_t (32 bits in WebAssembly).
    uint64_t h = std::hash<std::string_view>()(k.text);
    // Colour fills bits 0 to 31, a size of at most 512 ends at bit 41, and face and alignment
    // start at 44 and 46, so the fields do not overlap.
    uint64_t extra = (uint64_t(k.sizePx) << 32) ^ (uint64_t(k.colour.r) << 24) ^ (uint64_t(k.colour.g) << 16) ^
                     (uint64_t(k.colour.b) << 8) ^ k.colour.a ^ (uint64_t(k.face) << 44) ^ (uint64_t(k.lineAlign) << 46);
    uint64_t mixed = h ^ (extra * 0x9e3779b97f4a7c15ull);
    // The low half of the product depends only on the colour bits; without this fold a 32-bit hash
    // would ignore size, face and alignment.
    if constexpr (sizeof(size_t) < sizeof(uint64_t)) mixed ^= mixed >> 32;
    return size_t(mixed);
}

void alignInRect(const ScreenRect& r, int w, int h, HAlign ha, VAlign va, int& x, int& y) {
    float fx = r.x, fy = r.y;
    // A block 30 wide in a rectangle 100 wide starts 35 in; one wider than the rectangle overhangs
    // both sides equally.
    if (ha == HAlign::Centre) fx = r.x + (r.width - w) * 0.5f;
    else if (ha == HAlign::Right) fx = r.x + r.width - w;
    if (va == VAlign::Middle) fy = r.y + (r.height - h) * 0.5f;
    else if (va == VAlign::Bottom) fy = r.y + r.height - h;
    // lround takes halves away from zero: 10.5 becomes 11 and -10.5 becomes -11.
    x = static_cast<int>(std::lround(fx));
    y = static_cast<int>(std::lround(fy));
}

struct TextRasteriser::Fonts {
    std::string paths[2];
    bool broken[2] = {false, false};  // the file could not be opened: reported once, never retried
    bool ttfReady = false;
    std::map<std::pair<int, int>, TTF_Font*> open;  // (face, size) -> font
    MessageSink messages;

    TTF_Font* get(FontFace face, int size) {
        int f = static_cast<int>(face);
        // This test precedes the lookup, so after one size fails to open, sizes of that face
        // already in the map are refused too.
        if (!ttfReady || broken[f]) return nullptr;
        auto it = open.find({f, size});
        if (it != open.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(paths[f].c_str(), size);
        if (!font) {
            broken[f] = true;
            messages("cannot open the font " + paths[f] + " (" + TTF_GetError() +
                     "); text in this face is not drawn. Debian ships it in fonts-dejavu-core.");
            return nullptr;
        }
        open[{f, size}] = font;
        return font;
    }
};

TextRasteriser::TextRasteriser(std::string regularFont, std::string boldFont, MessageSink messages)
    : fonts_(std::make_unique<Fonts>()) {
    fonts_->paths[0] = std::move(regularFont);
    fonts_->paths[1] = std::move(boldFont);
    fonts_->messages = messages ? std::move(messages) : MessageSink(printRenderMessage);
    // TTF_Init counts its callers: each renderer's rasteriser pairs it with one TTF_Quit.
    fonts_->ttfReady = TTF_Init() == 0;
    if (!fonts_->ttfReady)
        fonts_->messages(std::string("the font engine did not start (") + TTF_GetError() + "); no text is drawn");
}

TextRasteriser::~TextRasteriser() {
    // Fonts must be closed while the engine is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts_->open) TTF_CloseFont(font);
    if (fonts_->ttfReady) TTF_Quit();
}

bool TextRasteriser::available(FontFace face) { return fonts_->get(face, 32) != nullptr; }

Bitmap TextRasteriser::render(const TextKeyView& key) {
    if (key.text.empty()) return {};
    TTF_Font* font = fonts_->get(key.face, key.sizePx);
    if (!font) return {};
    // Counted before drawing, so a label whose rendering then fails is included, but empty text or
    // an unavailable font is not.
    ++renders_;
    std::string text(key.text);  // SDL_ttf wants a terminated string
    SDL_Color colour{key.colour.r, key.colour.g, key.colour.b, key.colour.a};
    SDL_Surface* surface = nullptr;
    if (text.find('\n') != std::string::npos) {
        int align = key.lineAlign == HAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                    : key.lineAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT;
        // Alignment is state kept on the shared font, so it is set again before each wrapped
        // rendering.
        TTF_SetFontWrappedAlign(font, align);
        // A wrap width of 0 breaks lines only at newlines.
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    }
    if (!surface) return {};
    Bitmap out = bitmapFromSurface(surface);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace platform

