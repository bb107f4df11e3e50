#pragma once
// The rewarded-advert offers of the end-of-level screen. (Shared fields first; the rest of the
// component follows with its own work.)
//
// One offer shows at a time: extra coins (twice what the level paid), or, on every fifth level
// of progress while advert birds remain, the next advert bird. Every frame the component picks
// the offer, makes its button pressable or not and shows the picture of the bird on offer. An
// offer's button asks the advert service for an advert; only an advert that plays to its end,
// while its offer is still on screen, grants the reward (watchAd / watchAdForNewBird).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace menu {

class AdManager : public platform::Component {
public:
    /// Set once an advert's reward has been given on this level; cleared by next level.
    bool isAdWatched = false;

    /// The coin offer, shown or hidden as a whole.
    platform::ObjectRef AdCoinObject;
    /// The bird offer; its child 0 holds one picture per advert bird, in the order they are
    /// offered, each named with the bird's name.
    platform::ObjectRef AdBirdObject;
    /// The offers' buttons.
    platform::ObjectRef AdCoinBtn;
    platform::ObjectRef AdBirdBtn;
    /// A note shown on the bird offer once its reward has been taken.
    platform::ObjectRef nextTimeText;
    /// Optional: one picture per advert bird, named with the bird's name, of which the bird just
    /// earned is shown beside the note (the offer's own picture then names the bird to come).
    platform::ObjectRef AdBirdEarned;
    /// Optional: the coin offer's note, which says why the offer cannot be pressed on a level
    /// that paid no coins.
    platform::Ref<platform::Text> AdCoinNote;
    std::string coinNote = "Triple this level's coins";
    std::string noCoinsNote = "No coins to triple: win a star first";

    /// What the coin advert paid on this level (0 until it pays, and again once the next level
    /// begins): the end panel counts its figures up by it.
    int coinsFromAdvert = 0;

    /// The advert bird picture, then the choice of offer.
    void onFrame() override;

    /// Reward of a completed bird advert: the shown advert bird is owned and selected and the
    /// next one comes on offer. With no picture shown nothing changes.
    void watchAdForNewBird();
    /// Reward of a completed coin advert: "OwnedCoins" grows by twice the level's coins.
    void watchAd();
    /// Bound to the offers' buttons: plays an advert whose completion grants that offer's
    /// reward, if the offer is still on screen then. Nothing while an advert is showing or once
    /// this level's reward has been given.
    void showAdForCoins();
    void showAdForNewBird();

    /// Number of advert birds: the pictures under AdBirdObject's child 0.
    int advertBirdCount() const;

private:
    /// Shows the picture at "AdBirdIndex" and hides the others (only while the bird offer shows).
    void showAdBirds();
    /// Once the level is finished: the bird or the coin offer, and whether its button is pressable.
    void setAdButtons();
    enum class Offer { Coins, Bird };
    void showAdvertFor(Offer offer);
    void completeAdvertFor(Offer offer);
    /// The coins the level paid (Score.coinCount), 0 without a level result.
    int levelCoins() const;
    /// Whether the level has paid coins, or pays them this frame.
    bool levelPaysCoins() const;
    /// Beside the note of a taken bird reward, the picture of the bird earned.
    void showEarnedBird();

    std::string earnedBird_;  // the advert bird earned on this level
};

}  // namespace menu
