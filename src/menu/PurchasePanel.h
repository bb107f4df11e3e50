#pragma once
// The question a purchase asks first: a small panel over the shop with the entry's picture, its
// price and the balance after it, and Buy and Cancel. Nothing is bought or written until Buy,
// which has the shop make the purchase there and then (its writes commit with that frame).
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace menu {

class PurchasePanel : public platform::Component {
public:
    /// Where the entry's picture is shown: its children are a copy of the entry's child 0.
    platform::ObjectRef picture;
    /// "Buy " + the entry's shown name + "?".
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> priceText;
    /// The balance the purchase would leave.
    platform::Ref<platform::Text> balanceText;

    /// Shows the panel (its own object) about a shop entry, waiting for Buy or Cancel.
    void ask(platform::SceneObject& entry, int price, int balanceAfter);
    /// Buy: the shop buys the entry asked about, and the panel closes.
    void buy();
    /// Cancel: the panel closes and nothing changes.
    void cancel();
    /// The entry waiting for an answer, or nullptr.
    platform::SceneObject* pending() const { return entry_.get(); }

private:
    void close();
    void showPicture(const platform::SceneObject& entry);

    platform::ObjectRef entry_;
};

}  // namespace menu
