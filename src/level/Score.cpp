/*
 * Turns the candies collected into the outcome of a level. Nothing happens until GameManager
 * reports the level finished; from then on each frame sets the controls first and then works
 * through the result. That result runs in a fixed order: stars, coins earned, report, progress,
 * purse and labels. The flags that keep coins from being paid twice live on GameManager, while the
 * star and coin counts live here and are cleared on creation.
 */
#include "level/Score.h"

#include "level/GameManager.h"
#include "platform/services/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Coins.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace level {

namespace keys = progress::keys;

int Score::coinsForStars(int stars) {
    switch (stars) {
        case 1: return 10;
        case 2: return 25;
        case 3: return 50;
        default: return 0;
    }
}

// Walks down from the object carrying Score to its end screen, then to the star group, then to the
// image. A missing step gives nullptr, so callers test the result before using it.
platform::SceneObject* Score::starImage(int i) const {
    platform::SceneObject* screen = object().child(1);
    platform::SceneObject* stars = screen != nullptr ? screen->child(1) : nullptr;
    return stars != nullptr ? stars->child(size_t(i)) : nullptr;
}

void Score::onCreate() {
    starCount = 0;
    coinCount = 0;
}

void Score::onFrame() {
    GameManager* game = scene().findComponent<GameManager>();
    if (game == nullptr) return;
    setButtons(*game);
    detectStars(*game);
}

// Zero stars counts as a loss, however the level ended.
void Score::setButtons(GameManager& game) {
    if (!game.isLevelFinished) return;
    platform::SceneObject* next = nextLevelBtn.get();
    platform::SceneObject* retry = tryAgainBtn.get();
    if (starCount != 0) {
        if (next != nullptr) next->setActive(true);
        if (retry != nullptr) retry->setActive(true);
    } else {
        if (retry != nullptr) retry->setActive(true);
        // A lost level offers no way on; the control stays where the scene put it.
        if (platform::Button* button = next != nullptr ? next->getComponent<platform::Button>() : nullptr)
            button->interactable = false;
    }
}

void Score::detectStars(GameManager& game) {
    platform::Runtime& rt = runtime();
    const int b = rt.activeBuildIndex();
    if (!game.isLevelFinished) return;

    if (platform::SceneObject* screen = game.endLevelScreen.get()) screen->setActive(true);
    // The best-stars record is updated before setLevelStats runs further down.
    setStarStats(game, progress::firstGlobalIndexOfTheme(b));

    // A count outside 0 … 3 leaves the images as they were and earns nothing. With 2 stars, images
    // 0 and 1 are shown and image 2 is hidden.
    if (starCount >= 0 && starCount <= 3) {
        for (int i = 0; i < 3; ++i)
            if (platform::SceneObject* image = starImage(i)) image->setActive(i < starCount);
        // This method runs again on later frames, so without the flag 3 stars would add another 50
        // coins each time.
        if (starCount != 0 && !game.isCoinIncremented) {
            coinCount += coinsForStars(starCount);
            game.isCoinIncremented = true;
        }
    }

    rt.analytics().levelFinished(starCount, endDetails(game));
    game.setLevelStats();

    platform::Preferences& prefs = rt.prefs();
    // Must follow the step that fills coinCount, because the flag is set on the first pass even
    // when the amount is 0.
    if (!game.isOwnedCoinUpdated) {
        prefs.setInt(keys::OwnedCoins, progress::addCoins(prefs.getInt(keys::OwnedCoins), coinCount));
        game.isOwnedCoinUpdated = true;
    }
    if (platform::Text* label = game.levelCoinText.get()) label->text = progress::toText(coinCount);
    if (platform::Text* label = game.ownedCoinText.get()) label->text = progress::toText(prefs.getInt(keys::OwnedCoins));
}

// The frame is only given together with an end, for example {"end": "nest", "frame": 240}; "on" is
// left out when nothing was struck.
nlohmann::json Score::endDetails(const GameManager& game) {
    nlohmann::json details = nlohmann::json::object();
    if (game.levelEnd.empty()) return details;  // finished by something that recorded no end
    details["end"] = game.levelEnd;
    if (!game.levelEndOn.empty()) details["on"] = game.levelEndOn;
    details["frame"] = game.levelEndFrame;
    return details;
}

void Score::setStarStats(GameManager& game, int difference) {
    platform::Runtime& rt = runtime();
    platform::Preferences& prefs = rt.prefs();
    // A non-zero StartIndex means the level was picked on the level map, so its number comes from
    // that index. Otherwise the global index is made relative to the theme: index 17 in a theme
    // that starts at 15 gives 17 − 15 + 1 = 3.
    const int themeLevel = prefs.getInt(keys::StartIndex) != 0
                               ? progress::themeLevelInLevelMap(game.currentLevelIndexLevels)
                               : game.currentLevelIndexDefault - difference + 1;
    const std::string key = keys::levelStars(rt.activeSceneName(), themeLevel);
    if (starCount < prefs.getInt(key)) return;  // the record only grows
    prefs.setInt(key, starCount);
}

}  // namespace level
