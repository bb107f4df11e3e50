/*
 * Describes the menu's components to the platform's registry: each type gets a name, the members
 * that can be set by name, and the operations that can be called by name. Everything happens in
 * one function, which only fills the registry and creates no component. A new field or operation
 * on one of these classes has no name in the registry until it is added to its chain here.
 */
#include "menu/Register.h"

#include "menu/AdManager.h"
#include "menu/BalanceLabel.h"
#include "menu/LevelMapMarks.h"
#include "menu/Notice.h"
#include "menu/MenuManager.h"
#include "menu/PurchasePanel.h"
#include "menu/ShopManager.h"
#include "menu/StarManager.h"
#include "platform/scene/ComponentType.h"

namespace menu {

void registerMenuComponents(platform::ComponentRegistry& r) {
    // The strings are separate from the C++ identifiers: renaming a member needs only its pointer
    // changed, while changing a string breaks whatever refers to the old name. The setInitial
    // operations can be repeated without flipping an option, as they reapply the stored value.
    // writeLevelPick, which takes arguments, and linkAddress, which returns a value, are left out.
    r.add<MenuManager>("MenuManager")
        .field("StartScreen", &MenuManager::StartScreen)
        .field("LevelScreen", &MenuManager::LevelScreen)
        .field("ShopScreen", &MenuManager::ShopScreen)
        .field("ownedCoinText", &MenuManager::ownedCoinText)
        .field("ownedCoinTextLevelScreen", &MenuManager::ownedCoinTextLevelScreen)
        .field("OptionsScreen", &MenuManager::OptionsScreen)
        .field("BirdsScreen", &MenuManager::BirdsScreen)
        .field("ItemsScreen", &MenuManager::ItemsScreen)
        .field("AdBirdsScreen", &MenuManager::AdBirdsScreen)
        .field("SongOffImage", &MenuManager::SongOffImage)
        .field("SoundsOffImage", &MenuManager::SoundsOffImage)
        .field("VibrationsOffImage", &MenuManager::VibrationsOffImage)
        .field("websiteUrl", &MenuManager::websiteUrl)
        .operation("openLevelScreen", &MenuManager::openLevelScreen)
        .operation("openShopScreen", &MenuManager::openShopScreen)
        .operation("openBirdsAtShop", &MenuManager::openBirdsAtShop)
        .operation("openItemsAtShop", &MenuManager::openItemsAtShop)
        .operation("openAdBirdsAtShop", &MenuManager::openAdBirdsAtShop)
        .operation("backToStartScreen", &MenuManager::backToStartScreen)
        .operation("startGame", &MenuManager::startGame)
        .operation("startSelectedLevel", &MenuManager::startSelectedLevel)
        .operation("openOptionsScreen", &MenuManager::openOptionsScreen)
        .operation("closeOptionsScreen", &MenuManager::closeOptionsScreen)
        .operation("muteGameSong", &MenuManager::muteGameSong)
        .operation("muteSoundEffects", &MenuManager::muteSoundEffects)
        .operation("disableVibrationEffects", &MenuManager::disableVibrationEffects)
        .operation("openUrl", &MenuManager::openUrl)
        .operation("ExitGame", &MenuManager::ExitGame)
        .operation("setInitialSongStatus", &MenuManager::setInitialSongStatus)
        .operation("setInitialSoundEffectsStatus", &MenuManager::setInitialSoundEffectsStatus)
        .operation("setInitialVibrationEffectsStatus", &MenuManager::setInitialVibrationEffectsStatus);

    r.add<StarManager>("StarManager").field("LevelText", &StarManager::LevelText);
    // Only the duration and colour can be set by name; the shake's length and reach are
    // compile-time constants. say needs a message, so LevelMapMarks calls it directly.
    r.add<Notice>("Notice").field("seconds", &Notice::seconds).field("alertColour", &Notice::alertColour);
    // Nothing to set or call by name: the label does its work in onFrame.
    r.add<BalanceLabel>("BalanceLabel");
    // The texts can be reworded by name, but the child positions of the lock and next mark are
    // constants in the class, so a button laid out differently needs a code change.
    r.add<LevelMapMarks>("LevelMapMarks")
        .field("notice", &LevelMapMarks::notice)
        .field("lockedText", &LevelMapMarks::lockedText)
        .field("nextText", &LevelMapMarks::nextText)
        .operation("explain", &LevelMapMarks::explain);

    // purchase is not among the operations, because it needs the entry to buy; PurchasePanel::buy
    // calls it directly with the one it kept.
    r.add<ShopManager>("ShopManager")
        .field("BirdsContent", &ShopManager::BirdsContent)
        .field("ItemsContent", &ShopManager::ItemsContent)
        .field("AdBirdsContent", &ShopManager::AdBirdsContent)
        .field("GreenTickEffect", &ShopManager::GreenTickEffect)
        .field("GreenTickEffect2", &ShopManager::GreenTickEffect2)
        .field("PurchaseAsk", &ShopManager::PurchaseAsk)
        .operation("buyBird", &ShopManager::buyBird)
        .operation("buyItem", &ShopManager::buyItem)
        .operation("takeAdBird", &ShopManager::takeAdBird);

    // Only the two answers are operations. ask takes the entry, price and balance, so it has to be
    // called from code, and it skips any of these four references that is unset.
    r.add<PurchasePanel>("PurchasePanel")
        .field("picture", &PurchasePanel::picture)
        .field("titleText", &PurchasePanel::titleText)
        .field("priceText", &PurchasePanel::priceText)
        .field("balanceText", &PurchasePanel::balanceText)
        .operation("buy", &PurchasePanel::buy)
        .operation("cancel", &PurchasePanel::cancel);

    r.add<AdManager>("AdManager")
        .field("AdCoinObject", &AdManager::AdCoinObject)
        .field("AdBirdObject", &AdManager::AdBirdObject)
        .field("AdCoinBtn", &AdManager::AdCoinBtn)
        .field("AdBirdBtn", &AdManager::AdBirdBtn)
        .field("nextTimeText", &AdManager::nextTimeText)
        .field("isAdWatched", &AdManager::isAdWatched)
        .operation("watchAdForNewBird", &AdManager::watchAdForNewBird)
        .operation("watchAd", &AdManager::watchAd)
        .operation("showAdForCoins", &AdManager::showAdForCoins)
        .operation("showAdForNewBird", &AdManager::showAdForNewBird);
}

}  // namespace menu
