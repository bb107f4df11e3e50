/*
 * Carries a press from the control to its button: hold() and cancelHold() change only how it
 * looks, while release() goes through press(), which acts.
 */
#include "platform/ui/Ui.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace platform {

Ui& ui() {
    static Ui instance;
    return instance;
}

namespace {

Button* pressable(SceneObject& control) {
    if (!control.activeInTree()) return nullptr;
    Button* b = control.getComponent<Button>();
    return b && b->interactable ? b : nullptr;
}

}  // namespace

bool Ui::hold(SceneObject& control) {
    Button* b = pressable(control);
    if (!b) return false;
    b->pressedUntil = Button::kHeld;
    return true;
}

bool Ui::release(SceneObject& control) {
    if (!press(control)) {
        cancelHold(control);
        return false;
    }
    return true;
}

void Ui::cancelHold(SceneObject& control) {
    // Skips the pressable() test, so a button disabled while held still loses kHeld.
    if (Button* b = control.getComponent<Button>()) b->pressedUntil = -1.0;
}

bool Ui::press(SceneObject& control) {
    Button* b = pressable(control);
    if (!b) return false;
    // Recorded before the callback and the bindings run, so both can already read this control
    // from pressedControl().
    pressed_ = control.id();
    b->pressedUntil = control.scene().clock().time + 0.15;
    if (onAct) onAct(control);
    b->runBindings();
    return true;
}

SceneObject* Ui::pressedControl() const { return resolveObject(pressed_); }

}  // namespace platform
