/*
 * Builds an undo history by comparing stick positions from frame to frame. Once no stick is
 * handled, the earlier places of the sticks that moved become one record and the present layout
 * becomes the new baseline. Undoing takes the newest record, places its sticks back and renews the
 * baseline, so that the restoration is not itself recorded as a move.
 */
#include "board/UndoManager.h"

#include "bird/BirdMovement.h"
#include "board/StickMovement.h"
#include "level/GameManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"

namespace board {

UndoManager::Layout UndoManager::currentLayout() const {
    Layout out;
    for (const StickMovement* stick : scene().findAllComponents<StickMovement>())
        out.push_back({stick->object().id(), stick->object().position().xy()});
    return out;
}

bool UndoManager::sticksHandled() const {
    for (const StickMovement* stick : scene().findAllComponents<StickMovement>())
        if (stick->isTouchedOnStick) return true;
    const platform::Input* in = platform::Input::of(runtime());
    return in != nullptr && (in->pointerHeld() || in->touchCount() > 0);
}

bool UndoManager::undoOffered() const {
    const auto* flow = scene().findComponent<level::GameManager>();
    if (flow != nullptr && flow->isLevelFinished) return false;
    const auto* bird = scene().findComponent<bird::BirdMovement>();
    return bird == nullptr || !bird->isTouchedOnBird;
}

// Only ids and their order are compared, not positions. Afterwards both layouts have the same
// length and order, which lets onFrame compare them by index.
void UndoManager::followLevel(const Layout& now) {
    bool same = now.size() == settled_.size();
    for (size_t i = 0; same && i < now.size(); ++i) same = now[i].stick == settled_[i].stick;
    if (same) return;
    settled_ = now;
    history_.clear();
}

void UndoManager::onFrame() {
    const Layout now = currentLayout();
    followLevel(now);
    const bool offered = undoOffered();
    if (!offered) history_.clear();
    // The baseline stands still while a stick is handled, so a whole drag from (0, 0) to (3, 2)
    // becomes one record holding (0, 0).
    if (offered && !sticksHandled()) {
        Layout before;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].at != settled_[i].at) before.push_back(settled_[i]);
        if (!before.empty()) history_.push_back(std::move(before));
        settled_ = now;
    }
    const bool pressable = offered && !history_.empty();
    if (platform::Button* button = undoButton.get(); button != nullptr && button->interactable != pressable)
        button->interactable = pressable;
}

void UndoManager::undoMove() {
    // A press may arrive before onFrame has seen a change of sticks; checking here keeps records
    // of the former set from being applied.
    followLevel(currentLayout());
    if (!undoOffered() || history_.empty()) return;
    // The control is pressed with the pointer, so only a stick held at the same time forbids it.
    for (const StickMovement* stick : scene().findAllComponents<StickMovement>())
        if (stick->isTouchedOnStick) return;
    for (const Placed& p : history_.back())
        if (platform::SceneObject* o = scene().get(p.stick))
            if (StickMovement* stick = o->getComponent<StickMovement>()) stick->placeAt(p.at);
    history_.pop_back();
    settled_ = currentLayout();
}

}  // namespace board
