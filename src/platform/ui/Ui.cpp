/*
 * One shared Ui keeps the pressed control as an id, not a pointer, and looks it up on request.
 */
#include "platform/ui/Ui.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace platform {

Ui& ui() {
    static Ui instance;
    return instance;
}

bool Ui::press(SceneObject& control) {
    if (!control.activeInTree()) return false;
    Button* b = control.getComponent<Button>();
    if (!b || !b->interactable) return false;
    // Set before the bindings run, so a bound operation already finds this control as pressed.
    pressed_ = control.id();
    b->pressedUntil = control.scene().clock().time + 0.15;
    b->runBindings();
    return true;
}

SceneObject* Ui::pressedControl() const { return resolveObject(pressed_); }

}  // namespace platform
