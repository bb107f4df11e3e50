#pragma once
// The level result: counts the candies (stars) of the level in play and, once the level has
// ended, shows the end screen with one, two or three star images, offers the next-level and
// retry controls, pays the level's coins once, keeps the best stars per level, reports the
// finished level and has the level flow write progress.
//
// The star images are children 0, 1, 2 of child 1 of child 1 of the object carrying Score.
#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace level {

class GameManager;

class Score : public platform::Component {
public:
    /// The end screen's next-level and retry controls.
    platform::ObjectRef nextLevelBtn;
    platform::ObjectRef tryAgainBtn;
    /// Candies collected in the level in play, 0 … 3.
    int starCount = 0;
    /// Coins earned by the level in play.
    int coinCount = 0;

    void onCreate() override;
    /// The end-screen controls, then the result, every frame while the level is finished.
    void onFrame() override;

    /// Coins a result of `stars` pays: 10, 25, 50 for 1, 2, 3; 0 for anything else.
    static int coinsForStars(int stars);
    /// The star image i (0 … 2) of the end screen, or nullptr when the layout has none there.
    platform::SceneObject* starImage(int i) const;
    /// How the level ended, for the finished report: {"end", "on" (when it died on something),
    /// "frame"}; empty when no end was recorded.
    static nlohmann::json endDetails(const GameManager& game);

private:
    void setButtons(GameManager& game);
    void detectStars(GameManager& game);
    /// Best stars of the level in play; `difference` is the first global index of the theme.
    void setStarStats(GameManager& game, int difference);
};

}  // namespace level
