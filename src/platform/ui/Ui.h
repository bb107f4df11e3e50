#pragma once
// The user-interface event state: the pressed control (the control just pressed) and pressing
// controls by object. Pressing a control that is inactive or not interactable does nothing.
// A finger or the mouse presses in two steps: `hold` when it comes down on a control (the
// control looks pressed), then `release` when it is let go over it (the press itself) or
// `cancelHold` when it slid off. `press` is both at once (scripts, keys, tools).
#include <functional>

#include "platform/scene/Handle.h"

namespace platform {

class SceneObject;
class Scene;

class Ui {
public:
    /// Presses the button on `control`; false when it has none, is inactive or not interactable.
    bool press(SceneObject& control);
    /// A finger or the mouse came down on the control: it looks pressed until let go; false
    /// (and nothing changes) when it has no button, is inactive or not interactable.
    bool hold(SceneObject& control);
    /// Let go over the held control: it acts as `press` does (if it still can).
    bool release(SceneObject& control);
    /// The hold is given up: the control looks as before and does nothing.
    void cancelHold(SceneObject& control);
    /// The control most recently pressed, or nullptr (also when it has been destroyed).
    SceneObject* pressedControl() const;
    void clearPressed() { pressed_ = {}; }
    /// Called for every control that acts, just before its bound operations run (the game plays
    /// its click there); empty: nothing.
    std::function<void(SceneObject& control)> onAct;

private:
    ObjectId pressed_{};
};

/// The runtime's user-interface state.
Ui& ui();

}  // namespace platform
