/*
 * Keeps at most one tip card up and matches it to the level whose LevelTip the scene finds. Each
 * frame compares that tip's object id with the last one seen, and a change closes the old card and
 * may open the new one. A press of the "?" skips the retry check, but both ways end in show, which
 * dismisses first.
 */
#include "presentation/TipCard.h"

#include "level/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"

namespace presentation {

LevelTip* TipCard::levelTip() const { return scene().findComponent<LevelTip>(); }

bool TipCard::isHolding() const {
    const platform::SceneObject* card = shown_.get();
    return card != nullptr && card->activeSelf();
}

void TipCard::onFrame() {
    LevelTip* tip = levelTip();
    // Levels without a tip share the empty id, so going from one to another is no change.
    const platform::ObjectId level = tip ? tip->object().id() : platform::ObjectId{};
    if (!followed_ || !(level == level_)) {
        // Another level opened: the old card goes, the new level's comes up, except after a
        // retry (the player has read it; the "?" brings it back).
        followed_ = true;
        // Stored before the retry check, so a card held back after a retry is not tried again next
        // frame.
        level_ = level;
        dismiss();
        if (tip && runtime().prefs().getInt(progress::keys::IsRestarted) == 0) show(*tip);
    }
    const auto* game = scene().findComponent<level::GameManager>();
    const bool inPlay = game == nullptr || !game->isLevelFinished;
    if (platform::SceneObject* help = helpButton.get()) {
        const bool wanted = tip != nullptr && inPlay;
        if (help->activeSelf() != wanted) help->setActive(wanted);
    }
}

void TipCard::showTip() {
    if (LevelTip* tip = levelTip()) show(*tip);
}

void TipCard::show(LevelTip& tip) {
    dismiss();
    platform::SceneObject* card = tip.card.get();
    if (card == nullptr) return;
    card->setActive(true);
    shown_ = platform::ObjectRef(card);
}

void TipCard::dismiss() {
    // The card may have gone with its level; then only the reference is cleared.
    if (platform::SceneObject* card = shown_.get()) card->setActive(false);
    shown_ = {};
}

}  // namespace presentation
