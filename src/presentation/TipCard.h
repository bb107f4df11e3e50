#pragma once
// Tips that are read. A level that teaches a new piece carries a LevelTip naming its card: a
// panel in the middle of the screen with a picture of the piece and a sentence about it, over a
// veil that takes every press, so play waits until the card is tapped away. The card shows when
// the level opens (not after a retry, like the theme's opening), and the "?" of the top bar
// shows it again at any time on that level: after a retry, on a replay from the level map.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectRef.h"

namespace presentation {

/// On a level root: the level's tip card (only content, read by TipCard).
class LevelTip : public platform::Component {
public:
    platform::ObjectRef card;
};

class TipCard : public platform::Component {
public:
    /// The "?" control of the top bar: shown on a level that has a tip, while it is in play.
    platform::ObjectRef helpButton;

    /// Follows the level in play: its card when it opens, and the "?".
    void onFrame() override;
    /// The "?": shows the tip of the level in play again.
    void showTip();
    /// A tap on the card: hides it, and play goes on.
    void dismiss();
    /// Whether a card is up, holding play.
    bool isHolding() const;

private:
    /// The tip of the level in play, or nullptr.
    LevelTip* levelTip() const;
    void show(LevelTip& tip);

    platform::ObjectId level_{};  // the level root last followed (empty: none, or not yet)
    bool followed_ = false;
    platform::ObjectRef shown_;
};

}  // namespace presentation
