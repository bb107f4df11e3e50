/*
 * Holds one shop entry between the question and its answer. Asking stores a reference to the
 * entry, fills the texts, copies its picture and shows the panel; either answer hides the panel
 * and forgets the entry, and Buy then hands it to the ShopManager found in the scene. The price
 * and balance are only displayed here and are not passed on.
 */
#include "menu/PurchasePanel.h"

#include <algorithm>

#include "menu/ShopManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectPosition.h"
#include "progress/Numbering.h"

namespace menu {

namespace {

constexpr size_t kPictureChild = 0;  // an entry's picture
constexpr const char* kShownNameChild = "Name";  // an entry's label with its shown name

}  // namespace

void PurchasePanel::ask(platform::SceneObject& entry, int price, int balanceAfter) {
    entry_ = platform::ObjectRef{entry.id()};
    const platform::SceneObject* shown = nullptr;
    // Stops at the first child with the label's name; without one, or without a Text on it, the
    // title uses the entry's object name.
    for (size_t i = 0; i < entry.childCount() && !shown; ++i)
        if (entry.child(i) && entry.child(i)->name() == kShownNameChild) shown = entry.child(i);
    const platform::Text* name = shown ? shown->getComponent<platform::Text>() : nullptr;
    if (platform::Text* t = titleText.get()) t->text = "Buy " + (name ? name->text.get() : entry.name()) + "?";
    if (platform::Text* t = priceText.get()) t->text = progress::toText(price);
    if (platform::Text* t = balanceText.get()) t->text = progress::toText(balanceAfter);
    showPicture(entry);
    object().setActive(true);
}

void PurchasePanel::showPicture(const platform::SceneObject& entry) {
    platform::SceneObject* slot = picture.get();
    if (!slot) return;
    // Clears the picture of the entry asked about before, which would otherwise share the slot
    // with the new one.
    for (size_t i = 0; i < slot->childCount(); ++i)
        if (platform::SceneObject* old = slot->child(i)) old->destroy();
    const platform::SceneObject* original = entry.child(kPictureChild);
    if (!original) return;
    platform::SceneObject& copy = scene().copyObject(*original, slot);
    const auto* slotRect = slot->getComponent<platform::RectPosition>();
    // Centred in the slot, whatever place it had on its card, and grown to fill it.
    if (auto* rect = copy.getComponent<platform::RectPosition>()) {
        rect->anchor = platform::Vec2{0.5f, 0.5f};
        rect->anchoredPosition = platform::Vec2{0, 0};
        const platform::Vec2 room = slotRect ? slotRect->size.get() : platform::Vec2{};
        const platform::Vec2 own = rect->size;
        if (room.x > 0 && room.y > 0 && own.x > 0 && own.y > 0) {
            // The smaller ratio fits the whole picture without distorting it: a 50 by 50 picture
            // in a 200 by 100 slot gets min(4, 2) = 2 and becomes 100 by 100.
            const float k = std::min(room.x / own.x, room.y / own.y);
            copy.setLocalScale({k, k, 1});
        }
    }
}

void PurchasePanel::buy() {
    // Fetched before close, which clears entry_; the null check covers a press with no entry
    // waiting.
    platform::SceneObject* entry = entry_.get();
    close();
    if (!entry) return;
    if (ShopManager* shop = scene().findComponent<ShopManager>()) shop->purchase(*entry);
}

void PurchasePanel::cancel() { close(); }

void PurchasePanel::close() {
    entry_ = {};
    object().setActive(false);
}

}  // namespace menu
