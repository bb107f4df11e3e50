/*
 * Forwards a component's requests to its object, scene and type. The object and type pointers
 * start null and are used unchecked, so these calls cannot be made from a component's constructor.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }
bool Component::isActive() const { return object_->activeInTree(); }

void Component::startSequence(Sequence sequence) { scene().startSequence(*this, std::move(sequence)); }

bool Component::startSequence(std::string_view name) {
    auto* fn = type_->sequence(name);
    if (!fn) return false;
    // Entries made by TypeBuilder downcast the component, so type_ must match its real class.
    startSequence((*fn)(*this));
    return true;
}

void Component::stopSequences() { scene().stopSequences(*this); }
size_t Component::runningSequences() const { return object_->scene().runningSequences(*this); }

}  // namespace platform
