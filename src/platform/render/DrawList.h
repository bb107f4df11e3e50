#pragma once
// One frame's drawing, filled by the scene layer: world sprites (sorted by draw order, ties kept
// in insertion order) and then screen-space interface items in insertion order.
//
// Each item may name where it comes from (`source`, unique in the list) and give a `look`: a
// number that changes whenever the item's picture or text changes. The renderer compares items
// with those of the frame before by source, look and their numbers (places, sizes, colours), so
// that it redraws only what changed; an item without a source, or with a picture or text but no
// look, counts as changed every frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/Colour.h"
#include "platform/render/Picture.h"

namespace platform {

/// A rectangle in screen pixels: top-left corner, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
};

struct SpriteItem {
    const PictureDesc* picture = nullptr;  // not owned; must outlive Renderer::draw
    Vec2 position;                         // world position of the picture's pivot
    float rotationDegrees = 0;             // about z, counter-clockwise as seen on screen
    Vec2 scale{1, 1};                      // negative x mirrors left-right, negative y upside down
    Colour tint = Colour::white();         // multiplies the picture's colours and alpha
    int order = 0;                         // lower orders are drawn first (further back)
    uint64_t look = 0;                     // changes when *picture changes; 0: unknown
    uint64_t source = 0;                   // who drew it, unique in the list; 0: unknown
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };
enum class FontFace { Regular, Bold };

/// Rounded rectangle filled with one colour.
struct PanelItem {
    ScreenRect rect;
    Colour colour = Colour::white();
    float cornerRadius = 0;  // pixels
    uint64_t source = 0;
};

/// A picture stretched to fill a screen rectangle.
struct ImageItem {
    const PictureDesc* picture = nullptr;  // not owned; must outlive Renderer::draw
    ScreenRect rect;
    Colour tint = Colour::white();
    uint64_t look = 0;
    uint64_t source = 0;
};

/// One line (or several, split at '\n') of text placed in a rectangle; it is not clipped to it.
struct TextItem {
    std::string text;
    int sizePx = 32;  // font size in pixels (the em height)
    Colour colour = Colour::black();
    ScreenRect rect;
    HAlign hAlign = HAlign::Centre;
    VAlign vAlign = VAlign::Middle;
    FontFace face = FontFace::Regular;
    uint64_t look = 0;  // changes when `text` changes; 0: unknown
    uint64_t source = 0;
};

enum class ButtonState { Normal, Pressed, Disabled };

/// A button's look: a panel, darker and 2 px lower when pressed, greyed at half alpha when
/// disabled, with an optional centred label that follows the same state.
struct ButtonItem {
    ScreenRect rect;
    Colour colour = Colour::white();
    float cornerRadius = 12;
    ButtonState state = ButtonState::Normal;
    std::string label;  // empty: no label
    int labelSizePx = 32;
    Colour labelColour = Colour::black();
    FontFace labelFace = FontFace::Regular;
    uint64_t look = 0;  // changes when `label` changes; 0: unknown (an empty label needs none)
    uint64_t source = 0;
};

enum class UiKind : uint8_t { Panel, Image, Text, Button };

class DrawList {
public:
    struct UiEntry {
        UiKind kind;
        uint32_t index;  // into the list of that kind
    };

    /// Empties the list, keeping its memory for the next frame.
    void clear();

    /// Adds a world sprite; a sprite without a picture is ignored.
    void addSprite(const SpriteItem& sprite);
    /// Interface items are drawn after every sprite, in the order they were added.
    void addPanel(const PanelItem& panel);
    void addImage(const ImageItem& image);
    void addText(const TextItem& text);
    void addText(TextItem&& text);
    void addButton(const ButtonItem& button);

    const std::vector<SpriteItem>& sprites() const { return sprites_; }
    const std::vector<UiEntry>& ui() const { return ui_; }
    const std::vector<PanelItem>& panels() const { return panels_; }
    const std::vector<ImageItem>& images() const { return images_; }
    const std::vector<TextItem>& texts() const { return texts_; }
    const std::vector<ButtonItem>& buttons() const { return buttons_; }

    /// Fills `out` with indices into sprites() in drawing order: by `order`, ties in insertion
    /// order.
    void spriteDrawOrder(std::vector<uint32_t>& out) const;

private:
    std::vector<SpriteItem> sprites_;
    std::vector<UiEntry> ui_;
    std::vector<PanelItem> panels_;
    std::vector<ImageItem> images_;
    std::vector<TextItem> texts_;
    std::vector<ButtonItem> buttons_;
};

}  // namespace platform
