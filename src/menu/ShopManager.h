#pragma once
// The shop: birds and hats bought with coins and chosen, and the advert birds earned through
// the end-of-level offer. Nothing is held in memory: ownership, coins and the selection are
// store keys, and every frame the lists are redrawn from the store (locks hidden on owned
// entries, earned advert birds shown, the ticks on the selected bird and hat).
//
// Entries are pressable controls named with a bird or hat name; an entry's child 1 is its lock
// overlay, and child 1 of that is the price label (decimal integer text).
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace platform {
class SceneObject;
}

namespace menu {

class ShopManager : public platform::Component {
public:
    platform::ObjectRef BirdsContent;
    platform::ObjectRef ItemsContent;
    platform::ObjectRef AdBirdsContent;
    /// The bird tick: on the selected bird, in the bird list or in the advert bird list.
    platform::ObjectRef GreenTickEffect;
    /// The hat tick.
    platform::ObjectRef GreenTickEffect2;
    /// The panel that asks before a purchase (a PurchasePanel), hidden until asked.
    platform::ObjectRef PurchaseAsk;

    /// Stores "Default" and "DefaultItem" as the selection when none is stored.
    void onCreate() override;
    /// Redraws the bird list, the hat list and the advert bird list from the store.
    void onFrame() override;

    /// For the pressed bird entry: selects it when owned; when not owned and coins ≥ price, asks
    /// first (the purchase panel shows it, and Buy there buys and selects it; an entry that costs
    /// nothing is taken at once); otherwise nothing
    /// changes and the shop's notice ("ShopNotice") says "Not enough coins". A price label that
    /// is not a whole number changes nothing.
    void buyBird();
    /// The same for the pressed hat entry.
    void buyItem();
    /// Selects the pressed advert bird entry (it is shown only once earned).
    void takeAdBird();
    /// Buys a bird or hat entry of the lists (Buy on the purchase panel): coins ≥ its price and
    /// not owned take the price, mark it owned and select it, all in this frame, and play the
    /// purchase sound; otherwise nothing changes. True when it was bought.
    bool purchase(platform::SceneObject& entry);

    /// Prices read at the last purchase attempts.
    int lastBirdPrice() const { return birdPrice; }
    int lastItemPrice() const { return itemPrice; }

private:
    void setDefaultBird();
    void setDefaultItem();
    void setButtonAccessibilityBirds();
    void setButtonAccessibilityItems();
    void setButtonAdBirds();

    using MakeKey = std::string (*)(std::string_view);
    /// Store keys of a list's entries by position, remade only when an entry's name changes.
    struct KeyCache {
        std::vector<std::pair<std::string, std::string>> entries;  // name, key
        const std::string& keyFor(size_t index, const std::string& name, MakeKey makeKey);
    };

    void redrawList(const platform::ObjectRef& content, KeyCache& cache, MakeKey ownedKey,
                    std::string_view selectedKey, const platform::ObjectRef& tick, bool ownedShowsEntry);
    void buy(int& price, MakeKey ownedKey, std::string_view selectedKey);
    /// Shows the purchase panel about an entry; without one nothing is bought (and the log says why).
    void askFirst(platform::SceneObject& entry, int price, int balanceAfter);

    int birdPrice = 0;
    int itemPrice = 0;
    KeyCache birdKeys_, itemKeys_, adBirdKeys_;
};

}  // namespace menu
