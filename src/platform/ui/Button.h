#pragma once
// A button: pressing it (when its object is active and it is interactable) makes it the pressed
// control and runs its bound operations in order. Bindings name a target object and one of the
// public operations of a component on it; they are resolved when the file is loaded.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Marked.h"

namespace platform {

struct ButtonBinding {
    ObjectRef target;
    std::string operation;
    static void describe(RecordFields<ButtonBinding>& f) {
        f.field("target", &ButtonBinding::target).field("operation", &ButtonBinding::operation);
    }
};

class Button : public Component {
public:
    Marked<bool> interactable{true};
    std::vector<ButtonBinding> onPress;
    /// Looks pressed until this game time (drawing reads it): while a finger or the mouse holds
    /// it (kHeld), then for a moment after it acts.
    Marked<double> pressedUntil{-1.0};
    static constexpr double kHeld = 1e300;

    /// Runs the bound operations (the caller has checked activity and interactable).
    void runBindings();
    /// Load-time check: every binding's target carries a component with that operation.
    static bool validate(Button& b, std::string& error);
};

}  // namespace platform
