#pragma once
// Text labels as pictures: the font engine renders a label once, and the rendered pixels are
// kept by (text, size, colour, face) so a label set every frame to the text it already holds
// costs a lookup, not a rendering.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"
#include "platform/render/Colour.h"
#include "platform/render/DrawList.h"
#include "platform/render/LruCache.h"
#include "platform/render/RenderMessages.h"

namespace platform {

/// Looks up a label without copying its text.
struct TextKeyView {
    std::string_view text;
    int sizePx = 32;
    Colour colour;
    FontFace face = FontFace::Regular;
    HAlign lineAlign = HAlign::Left;  // only matters for text of several lines
};

struct TextKey {
    std::string text;
    int sizePx = 32;
    Colour colour;
    FontFace face = FontFace::Regular;
    HAlign lineAlign = HAlign::Left;

    TextKey() = default;
    explicit TextKey(const TextKeyView& v)
        : text(v.text), sizePx(v.sizePx), colour(v.colour), face(v.face), lineAlign(v.lineAlign) {}
    TextKeyView view() const { return {text, sizePx, colour, face, lineAlign}; }
};

/// The key for a label; single lines ignore alignment so moving a label never re-renders it.
TextKeyView textKeyFor(std::string_view text, int sizePx, Colour colour, FontFace face, HAlign align);

struct TextKeyHash {
    using is_transparent = void;
    size_t operator()(const TextKeyView& k) const;
    size_t operator()(const TextKey& k) const { return (*this)(k.view()); }
};
struct TextKeyEqual {
    using is_transparent = void;
    static TextKeyView v(const TextKeyView& k) { return k; }
    static TextKeyView v(const TextKey& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        TextKeyView x = v(a), y = v(b);
        return x.text == y.text && x.sizePx == y.sizePx && x.colour == y.colour && x.face == y.face &&
               x.lineAlign == y.lineAlign;
    }
};

/// Rendered labels by key, least recently used dropped first.
template <class Value>
using TextCache = LruCache<TextKey, Value, TextKeyHash, TextKeyEqual>;

/// The font engine: opens each face and size once and renders UTF-8 text to premultiplied pixels.
class TextRasteriser {
public:
    /// `regularFont` and `boldFont` are TrueType files; a missing one is reported once to
    /// `messages` and its text is then not drawn.
    TextRasteriser(std::string regularFont, std::string boldFont, MessageSink messages);
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    /// The label's pixels, as tall as the font's line height; empty for empty text or no font.
    Bitmap render(const TextKeyView& key);
    /// Whether text in `face` can be drawn (opens the font at a default size if needed).
    bool available(FontFace face);
    /// How many labels were rendered since construction.
    uint64_t renderCount() const { return renders_; }

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    uint64_t renders_ = 0;
};

/// Top-left pixel at which a `width` x `height` block sits in `rect` with the given alignment.
void alignInRect(const ScreenRect& rect, int width, int height, HAlign h, VAlign v, int& x, int& y);

}  // namespace platform
