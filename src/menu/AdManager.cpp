#include "menu/AdManager.h"

#include <functional>
#include <string>

#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/services/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdvertService.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "progress/Coins.h"
#include "progress/Keys.h"

namespace menu {

namespace keys = progress::keys;

namespace {

constexpr int kBirdOfferEvery = 5;  // levels of progress between bird offers

platform::SceneObject* birdPictures(const platform::ObjectRef& birdOffer) {
    platform::SceneObject* offer = birdOffer.get();
    return offer ? offer->child(0) : nullptr;
}

void show(const platform::ObjectRef& ref, bool visible) {
    if (platform::SceneObject* o = ref.get()) o->setActive(visible);
}

void setPressable(const platform::ObjectRef& ref, bool pressable) {
    platform::SceneObject* o = ref.get();
    if (auto* button = o ? o->getComponent<platform::Button>() : nullptr) button->interactable = pressable;
}

}  // namespace

int AdManager::advertBirdCount() const {
    platform::SceneObject* pictures = birdPictures(AdBirdObject);
    return pictures ? static_cast<int>(pictures->childCount()) : 0;
}

void AdManager::onFrame() {
    if (!isAdWatched) coinsFromAdvert = 0;  // cleared with the reward by the next level
    showAdBirds();
    setAdButtons();
}

int AdManager::levelCoins() const {
    auto* score = scene().findComponent<level::Score>();
    return score ? score->coinCount : 0;
}

bool AdManager::levelPaysCoins() const {
    auto* score = scene().findComponent<level::Score>();
    auto* game = scene().findComponent<level::GameManager>();
    if (!score) return false;
    // On the level's first finished frame the result may not have counted its coins yet.
    return score->coinCount > 0 || (game && !game->isCoinIncremented && level::Score::coinsForStars(score->starCount) > 0);
}

void AdManager::showAdBirds() {
    platform::SceneObject* offer = AdBirdObject.get();
    if (!offer || !offer->activeSelf()) return;
    platform::SceneObject* pictures = offer->child(0);
    if (!pictures) return;
    const int onOffer = runtime().prefs().getInt(keys::AdBirdIndex, 0);
    for (size_t i = 0; i < pictures->childCount(); ++i)
        if (platform::SceneObject* picture = pictures->child(i)) picture->setActive(static_cast<int>(i) == onOffer);
}

void AdManager::setAdButtons() {
    auto* game = scene().findComponent<level::GameManager>();
    if (!game || !game->isLevelFinished) return;  // before the end, the offers are left as they are
    const platform::Preferences& prefs = runtime().prefs();
    const int next = prefs.getInt(keys::AdBirdIndex);
    const bool birdOffer = next < advertBirdCount() && prefs.getInt(keys::ProgressedLevel) % kBirdOfferEvery == 0;
    if (birdOffer) {
        show(AdBirdObject, true);
        show(AdCoinObject, false);
        setPressable(AdBirdBtn, !isAdWatched);
        show(nextTimeText, isAdWatched);
        // Once taken, the button gives its place to the bird earned.
        show(AdBirdBtn, !isAdWatched);
        showEarnedBird();
    } else {
        show(AdBirdObject, false);
        show(AdCoinObject, true);
        // An advert that would triple nothing is no offer: it is shown, not pressable, with why.
        const bool paid = levelPaysCoins();
        setPressable(AdCoinBtn, !isAdWatched && paid);
        if (platform::Text* note = AdCoinNote.get()) {
            const std::string& why = paid || isAdWatched ? coinNote : noCoinsNote;
            if (note->text != why) note->text = why;
        }
    }
}

void AdManager::showEarnedBird() {
    platform::SceneObject* pictures = AdBirdEarned.get();
    if (!pictures) return;
    for (size_t i = 0; i < pictures->childCount(); ++i)
        if (platform::SceneObject* picture = pictures->child(i))
            picture->setActive(isAdWatched && picture->name() == earnedBird_);
}

// --- rewards ---------------------------------------------------------------------------------------

void AdManager::watchAdForNewBird() {
    platform::Preferences& prefs = runtime().prefs();
    std::string name;
    int index = -1;
    if (platform::SceneObject* pictures = birdPictures(AdBirdObject)) {
        for (size_t i = 0; i < pictures->childCount(); ++i) {
            platform::SceneObject* picture = pictures->child(i);
            if (picture && picture->activeSelf()) {
                name = picture->name();
                index = static_cast<int>(i);
            }
        }
    }
    // No picture shown: no bird is on offer, so nothing is earned (and no bird named by empty text).
    if (index < 0) return;
    prefs.setInt(keys::AdBirdIndex, index + 1);
    prefs.setInt(keys::isAdBirdOwned(name), 1);
    prefs.setString(keys::SelectedBird, name);
    earnedBird_ = name;
    coinsFromAdvert = 0;
    isAdWatched = true;
}

void AdManager::watchAd() {
    const int paid = levelCoins();
    platform::Preferences& prefs = runtime().prefs();
    // The level result has paid the coins once already: with this the level pays three times.
    prefs.setInt(keys::OwnedCoins, progress::addCoins(prefs.getInt(keys::OwnedCoins), 2 * paid));
    coinsFromAdvert = 2 * paid;
    isAdWatched = true;
}

// --- adverts ---------------------------------------------------------------------------------------

void AdManager::showAdForCoins() { showAdvertFor(Offer::Coins); }
void AdManager::showAdForNewBird() { showAdvertFor(Offer::Bird); }

void AdManager::showAdvertFor(Offer offer) {
    platform::AdvertService& adverts = runtime().adverts();
    // One reward per level: a press that reaches the button before the per-frame step has made
    // it not pressable (the frame right after a reward) starts nothing.
    if (adverts.isShowing() || isAdWatched) return;
    if (offer == Offer::Coins && !levelPaysCoins()) return;  // nothing to triple
    // The advert outlives nothing: a handle, not a pointer, finds this component at the end.
    platform::Ref<AdManager> self(this);
    adverts.showRewardedAdvert([self, offer] {
        if (AdManager* manager = self.get()) manager->completeAdvertFor(offer);
    });
}

void AdManager::completeAdvertFor(Offer offer) {
    const platform::ObjectRef& shown = offer == Offer::Coins ? AdCoinObject : AdBirdObject;
    platform::SceneObject* o = shown.get();
    if (!o || !o->activeInTree()) return;  // the offer has left the screen: no reward
    if (offer == Offer::Coins)
        watchAd();
    else
        watchAdForNewBird();
    // The offer shows its new state at once, not from the next per-frame step on.
    setAdButtons();
}

}  // namespace menu
