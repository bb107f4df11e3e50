#pragma once
// Base of every component. A component overrides only the hooks it needs; the component table
// (ComponentRegistry) notices which ones it overrides and schedules only those.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/Sequence.h"

namespace platform {

class SceneObject;
class Scene;
class Runtime;
struct ComponentType;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // --- hooks, in the order the runtime calls them -------------------------------------------
    /// Setup step: as soon as the object is created (or first becomes active in the tree).
    virtual void onSetup() {}
    /// Runs each time the object becomes active in the tree (after setup the first time).
    virtual void onEnabled() {}
    /// Creation step: once, before the component's first frame.
    virtual void onCreate() {}
    /// Per-frame step, every frame while the object is active in the tree.
    virtual void onFrame() {}
    /// Physics step, every fixed 0.02 s step while active.
    virtual void onPhysicsStep() {}
    virtual void onTriggerBegin(SceneObject& /*other*/) {}
    virtual void onTriggerEnd(SceneObject& /*other*/) {}
    virtual void onCollisionBegin(SceneObject& /*other*/) {}
    virtual void onCollisionContinue(SceneObject& /*other*/) {}
    /// Pointer pressed on this object's collider; dragged while held (every frame); released.
    virtual void onPointerPress() {}
    virtual void onPointerDrag() {}
    virtual void onPointerRelease() {}
    /// Runs each time the object stops being active in the tree, and before destroy.
    virtual void onDisabled() {}
    /// The object is being destroyed (end of frame) or its scene unloaded.
    virtual void onDestroy() {}

    // --- access --------------------------------------------------------------------------------
    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Runtime& runtime() const;
    const ComponentType& type() const { return *type_; }
    /// Whether the object is active in the tree (the component runs only then).
    bool isActive() const;
    /// Position in scene order (creation order); used to order components of one type.
    uint64_t sequenceNumber() const { return seq_; }
    bool isCreated() const { return created_; }

    // --- timed sequences -----------------------------------------------------------------------
    /// Starts a sequence: its first step runs now, inside this call.
    void startSequence(Sequence sequence);
    /// Starts a sequence registered for this type under `name`; false when there is none.
    bool startSequence(std::string_view name);
    /// Ends every running sequence of this component.
    void stopSequences();
    size_t runningSequences() const;

private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t seq_ = 0;
    bool setupDone_ = false;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool removed_ = false;
};

}  // namespace platform
