#pragma once
// The user-interface event state: the pressed control (the control just pressed) and pressing
// controls by object. Pressing a control that is inactive or not interactable does nothing.
#include "platform/scene/Handle.h"

namespace platform {

class SceneObject;
class Scene;

class Ui {
public:
    /// Presses the button on `control`; false when it has none, is inactive or not interactable.
    bool press(SceneObject& control);
    /// The control most recently pressed, or nullptr (also when it has been destroyed).
    SceneObject* pressedControl() const;
    void clearPressed() { pressed_ = {}; }

private:
    ObjectId pressed_{};
};

/// The runtime's user-interface state.
Ui& ui();

}  // namespace platform
