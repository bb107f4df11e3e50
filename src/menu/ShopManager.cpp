#include "menu/ShopManager.h"

#include <optional>

#include "content/Contract.h"
#include "menu/Notice.h"
#include "menu/PurchasePanel.h"
#include "presentation/AudioManager.h"
#include "platform/services/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace menu {

namespace keys = progress::keys;

namespace {

constexpr size_t kLockChild = 1;        // an entry's lock overlay
constexpr const char* kNotEnoughCoins = "Not enough coins";
constexpr size_t kPriceLabelChild = 1;  // the price label, under the lock overlay

// Puts a tick on an entry's anchor point (it keeps its world position while it moves over).
void placeTick(const platform::ObjectRef& tick, platform::SceneObject& entry) {
    platform::SceneObject* t = tick.get();
    if (!t) return;
    t->setParent(&entry, true);
    if (auto* rect = t->getComponent<platform::RectPosition>()) rect->anchoredPosition = {0, 0};
}

// The price on an entry's label, or the reason it has none.
std::optional<int> readPrice(const platform::SceneObject& entry, std::string& problem) {
    platform::SceneObject* lock = entry.child(kLockChild);
    platform::SceneObject* label = lock ? lock->child(kPriceLabelChild) : nullptr;
    platform::Text* text = label ? label->getComponent<platform::Text>() : nullptr;
    if (!text) {
        problem = "has no price label (a text label at child 1 of child 1)";
        return std::nullopt;
    }
    std::optional<int> price = progress::parseDecimal(text->text);
    if (!price || *price < 0) {
        problem = "has the price label \"" + text->text.get() + "\", which is not a whole number of coins";
        return std::nullopt;
    }
    return price;
}

}  // namespace

const std::string& ShopManager::KeyCache::keyFor(size_t index, const std::string& name, MakeKey makeKey) {
    if (entries.size() <= index) entries.resize(index + 1);
    auto& [cachedName, key] = entries[index];
    if (key.empty() || cachedName != name) {
        cachedName = name;
        key = makeKey(name);
    }
    return key;
}

// --- creation: the selection every player starts with ----------------------------------------------

void ShopManager::onCreate() {
    setDefaultBird();
    setDefaultItem();
}

void ShopManager::setDefaultBird() {
    platform::Preferences& prefs = runtime().prefs();
    if (prefs.getString(keys::SelectedBird).empty()) prefs.setString(keys::SelectedBird, content::names::DefaultBird);
}

void ShopManager::setDefaultItem() {
    platform::Preferences& prefs = runtime().prefs();
    if (prefs.getString(keys::SelectedItem).empty()) prefs.setString(keys::SelectedItem, content::names::DefaultItem);
}

// --- every frame: the lists from the store ----------------------------------------------------------

void ShopManager::onFrame() {
    setButtonAccessibilityBirds();
    setButtonAccessibilityItems();
    setButtonAdBirds();
}

void ShopManager::setButtonAccessibilityBirds() {
    redrawList(BirdsContent, birdKeys_, &keys::isBirdOwned, keys::SelectedBird, GreenTickEffect, false);
}

void ShopManager::setButtonAccessibilityItems() {
    redrawList(ItemsContent, itemKeys_, &keys::isItemOwned, keys::SelectedItem, GreenTickEffect2, false);
}

void ShopManager::setButtonAdBirds() {
    redrawList(AdBirdsContent, adBirdKeys_, &keys::isAdBirdOwned, keys::SelectedBird, GreenTickEffect, true);
}

void ShopManager::redrawList(const platform::ObjectRef& content, KeyCache& cache, MakeKey ownedKey,
                             std::string_view selectedKey, const platform::ObjectRef& tick, bool ownedShowsEntry) {
    platform::SceneObject* list = content.get();
    if (!list) return;
    const platform::Preferences& prefs = runtime().prefs();
    // Nothing writes the store during the pass, so one read of the selection serves every entry.
    const std::string selected = prefs.getString(selectedKey);
    platform::Scene& s = scene();
    // The count is read again on each pass: a tick moved into an entry adds to that entry's
    // children, never to the list's.
    for (size_t i = 0; i < list->childCount(); ++i) {
        platform::SceneObject* entry = s.get(list->children()[i]);
        if (!entry) continue;
        if (prefs.getInt(cache.keyFor(i, entry->name(), ownedKey)) == 1) {
            // Owned: a bought entry loses its lock; an earned advert bird appears.
            if (ownedShowsEntry)
                entry->setActive(true);
            else if (platform::SceneObject* lock = entry->child(kLockChild))
                lock->setActive(false);
        }
        if (selected == entry->name()) placeTick(tick, *entry);
    }
}

// --- presses ----------------------------------------------------------------------------------------

void ShopManager::buyBird() { buy(birdPrice, &keys::isBirdOwned, keys::SelectedBird); }
void ShopManager::buyItem() { buy(itemPrice, &keys::isItemOwned, keys::SelectedItem); }

void ShopManager::buy(int& price, MakeKey ownedKey, std::string_view selectedKey) {
    platform::SceneObject* entry = platform::ui().pressedControl();
    if (!entry) return;
    std::string problem;
    std::optional<int> read = readPrice(*entry, problem);
    if (!read) {
        runtime().log().warn("shop: " + runtime().activeSceneName() + ": entry \"" + entry->path() + "\" " + problem +
                             "; the press changes nothing");
        return;
    }
    price = *read;
    platform::Preferences& prefs = runtime().prefs();
    const std::string& name = entry->name();
    const int coins = prefs.getInt(keys::OwnedCoins);
    const int ownership = prefs.getInt(ownedKey(name));
    if (coins >= price && ownership == 0) {
        // A purchase asks first: nothing is written until Buy. What costs nothing is not a
        // purchase (the entries every player starts with): it is taken at once.
        if (price > 0)
            askFirst(*entry, price, coins - price);
        else
            purchase(*entry);
    } else if (ownership == 1) {
        prefs.setString(selectedKey, name);  // already owned: chosen, no coins taken
    } else {
        // Too few coins: nothing changes, and the player is told why on the shop's notice.
        if (platform::SceneObject* label = scene().findByName(content::names::ShopNotice))
            if (auto* notice = label->getComponent<Notice>()) notice->say(kNotEnoughCoins, entry);
    }
}

void ShopManager::askFirst(platform::SceneObject& entry, int price, int balanceAfter) {
    platform::SceneObject* ask = PurchaseAsk.get();
    PurchasePanel* panel = ask ? ask->getComponent<PurchasePanel>() : nullptr;
    if (!panel) {
        runtime().log().warn("shop: " + runtime().activeSceneName() +
                             ": no purchase panel (PurchaseAsk names no object with a PurchasePanel); \"" +
                             entry.path() + "\" is not bought");
        return;
    }
    panel->ask(entry, price, balanceAfter);
}

bool ShopManager::purchase(platform::SceneObject& entry) {
    const platform::SceneObject* list = entry.parent();
    const bool bird = list && list == BirdsContent.get();
    const bool hat = list && list == ItemsContent.get();
    if (!bird && !hat) return false;
    std::string problem;
    const std::optional<int> price = readPrice(entry, problem);
    if (!price) return false;
    (bird ? birdPrice : itemPrice) = *price;
    platform::Preferences& prefs = runtime().prefs();
    const std::string owned = bird ? keys::isBirdOwned(entry.name()) : keys::isItemOwned(entry.name());
    const int coins = prefs.getInt(keys::OwnedCoins);
    if (coins < *price || prefs.getInt(owned) != 0) return false;
    // The three writes of one purchase, in this frame: they commit together at its end.
    prefs.setInt(keys::OwnedCoins, coins - *price);
    prefs.setInt(owned, 1);
    prefs.setString(bird ? keys::SelectedBird : keys::SelectedItem, entry.name());
    if (*price > 0)
        if (auto* sounds = scene().findComponent<presentation::AudioManager>()) sounds->Play(content::sounds::Purchase);
    return true;
}

void ShopManager::takeAdBird() {
    platform::SceneObject* entry = platform::ui().pressedControl();
    if (!entry) return;
    runtime().prefs().setString(keys::SelectedBird, entry->name());
}

}  // namespace menu
