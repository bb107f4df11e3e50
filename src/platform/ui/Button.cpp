/*
 * Runs a button's bindings in list order, each calling a named operation on a component of its
 * target object. Validation uses the same lookup as the press, so both agree on which component
 * answers.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Scene.h"

namespace platform {

namespace {
// The first component whose type offers the operation wins; `owner` is written only on a match.
const std::function<void(Component&)>* findOperation(SceneObject& target, const std::string& op, Component** owner) {
    for (auto& c : target.components()) {
        if (auto* fn = c->type().operation(op)) {
            *owner = c.get();
            return fn;
        }
    }
    return nullptr;
}
}  // namespace

void Button::runBindings() {
    // Copy: an operation may load a scene or change this button's list.
    std::vector<ButtonBinding> bindings = onPress;
    // Taken before any operation runs, to ask the scene afterwards whether this button's object
    // still exists.
    ObjectId self = object().id();
    for (auto& b : bindings) {
        SceneObject* t = b.target.get();
        if (!t) continue;
        Component* owner = nullptr;
        if (auto* fn = findOperation(*t, b.operation, &owner)) (*fn)(*owner);
        if (!scene().get(self)) return;
    }
}

bool Button::validate(Button& b, std::string& error) {
    // Stops at the first bad binding; the index counts from zero, so the second reports as
    // "onPress/1".
    for (size_t i = 0; i < b.onPress.size(); ++i) {
        auto& bind = b.onPress[i];
        SceneObject* t = bind.target.get();
        if (!t) {
            error = "onPress/" + std::to_string(i) + ": the target names no object";
            return false;
        }
        Component* owner = nullptr;
        if (!findOperation(*t, bind.operation, &owner)) {
            error = "onPress/" + std::to_string(i) + ": no component on \"" + t->name() + "\" has an operation \"" +
                    bind.operation + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace platform
