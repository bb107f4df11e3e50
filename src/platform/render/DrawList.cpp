/*
 * Collects a frame's items in one vector per kind. Interface items also get an entry of kind and
 * index in a shared list, which preserves their order across kinds; sprites stay in insertion
 * order and are sorted only as indices.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <numeric>

namespace platform {

// The entries index into the per-kind vectors, so all are emptied together.
void DrawList::clear() {
    sprites_.clear();
    ui_.clear();
    panels_.clear();
    images_.clear();
    texts_.clear();
    buttons_.clear();
}

void DrawList::addSprite(const SpriteItem& sprite) {
    if (sprite.picture) sprites_.push_back(sprite);
}

void DrawList::addPanel(const PanelItem& panel) {
    // The size is read before the push, so it is the new panel's index.
    ui_.push_back({UiKind::Panel, static_cast<uint32_t>(panels_.size())});
    panels_.push_back(panel);
}

void DrawList::addImage(const ImageItem& image) {
    if (!image.picture) return;
    ui_.push_back({UiKind::Image, static_cast<uint32_t>(images_.size())});
    images_.push_back(image);
}

void DrawList::addText(const TextItem& text) { addText(TextItem(text)); }

void DrawList::addText(TextItem&& text) {
    ui_.push_back({UiKind::Text, static_cast<uint32_t>(texts_.size())});
    texts_.push_back(std::move(text));
}

void DrawList::addButton(const ButtonItem& button) {
    ui_.push_back({UiKind::Button, static_cast<uint32_t>(buttons_.size())});
    buttons_.push_back(button);
}

void DrawList::spriteDrawOrder(std::vector<uint32_t>& order) const {
    order.resize(sprites_.size());
    std::iota(order.begin(), order.end(), 0u);
    // Stability keeps ties in insertion order: orders 2, 0, 2 give indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return sprites_[a].order < sprites_[b].order; });
}

}  // namespace platform
