#pragma once
// The loaded scene: every live object (including those kept across loads), indexed by name, tag
// and component type; the lifecycle scheduler that calls component hooks in a fixed order; timed
// sequences; destroy at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Runtime;
class SceneContext;

/// Game time as the components see it.
struct Clock {
    double time = 0;           // seconds since the runtime started
    float frameDelta = 1.0f / 60.0f;
    float fixedStep = 0.02f;
    long long frame = 0;
    bool inPhysics = false;
    /// After the frame's physics steps: the part of a step that the time is past the last one
    /// (0 .. 1). Only the drawing uses it, to show moving bodies between their last two steps.
    float stepFraction = 0;
    /// The duration of the current frame, or of the fixed step inside a physics step.
    float delta() const { return inPhysics ? fixedStep : frameDelta; }
};

class Scene {
public:
    /// `runtime` is what game components reach through Component::runtime(); `context` is what
    /// the runtime's own lower layers reach (both are the same runtime, or both absent).
    Scene(ComponentRegistry& registry, Runtime* runtime = nullptr, SceneContext* context = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that handles resolve in (the one most recently made current).
    static Scene* current();
    void makeCurrent();

    ComponentRegistry& registry() const { return registry_; }
    Runtime& runtime() const { return *runtime_; }
    bool hasRuntime() const { return runtime_ != nullptr; }
    /// The runtime's services for the layers under it; nullptr for a scene without a runtime.
    SceneContext* context() const { return context_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // --- objects -------------------------------------------------------------------------------
    /// Creates an object (active, at the origin) under `parent` (nullptr: a root).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Resolves a handle; nullptr when empty or destroyed.
    SceneObject* get(ObjectId id) const;
    /// Roots in scene order.
    const std::vector<ObjectId>& roots() const { return roots_; }
    size_t objectCount() const { return liveCount_; }
    /// Copies an object and its subtree with their components and fields; references inside the
    /// copy point into the copy. The copy is placed under `parent` keeping its local placement.
    SceneObject& copyObject(const SceneObject& original, SceneObject* parent);

    // --- lookups (active objects only) --------------------------------------------------------
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findByTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllByTag(std::string_view tag) const;
    /// The component of type T on an active object (the first in scene order), or nullptr.
    template <class T> T* findComponent() const {
        auto it = byType_.find(componentKey<T>());
        if (it == byType_.end()) return nullptr;
        for (Component* c : it->second)
            if (c->object().activeInTree()) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T> std::vector<T*> findAllComponents() const {
        std::vector<T*> out;
        auto it = byType_.find(componentKey<T>());
        if (it == byType_.end()) return out;
        for (Component* c : it->second)
            if (c->object().activeInTree()) out.push_back(static_cast<T*>(c));
        return out;
    }
    /// Every object whose name is `name`, active or not, in scene order.
    std::vector<SceneObject*> allNamed(std::string_view name) const;

    // --- lifecycle -----------------------------------------------------------------------------
    Component& addComponent(SceneObject& obj, const ComponentType& type);
    /// Runs the setup step of every component under `root` not yet set up (used after loading a
    /// whole file, so that references between its objects resolve first).
    void setupTree(SceneObject& root);
    /// Setup is held back while a file is being built, then run for the whole tree.
    void holdSetup(bool hold) { holdSetup_ = hold; }
    bool holdingSetup() const { return holdSetup_; }
    /// Destroys an object and its subtree at once (a refused file's objects, a scene unload).
    void destroyImmediately(SceneObject& o) { destroyNow(o); }
    /// Destroys the objects of `ids` that still live, last first, at once and in one sweep, so
    /// a refused file of any size costs the same per object.
    void destroyAllImmediately(const std::vector<ObjectId>& ids);
    // Destroys cost the same per object however many go at once: each index, hook list and
    // child list that lost entries is swept once when the outermost destroy ends, and the
    // destroyed objects are freed then. Until that end a surviving parent may still list a
    // destroyed child (child(i) is nullptr for it).

    void runPhysicsSteps();  // every onPhysicsStep
    void runCreationSteps();  // due creation steps, repeated until none is due
    void runFrameSteps();     // every onFrame
    void runSequences();      // resumes timed sequences whose wait has passed
    /// End of the frame: destroys take effect.
    void flushDestroys();
    /// Destroys every object not kept across loads, now (a scene load).
    void unloadAllButKept();
    /// Destroys everything, now.
    void clear();

    /// Contact and pointer hooks, called by the physics and input bridges.
    void dispatchTrigger(SceneObject& a, SceneObject& b, bool begin);
    void dispatchCollision(SceneObject& a, SceneObject& b, bool begin);
    enum class PointerPhase { Press, Drag, Release };
    void dispatchPointer(SceneObject& target, PointerPhase phase);

    /// Observers for the bridges: called when an object stops being active or is destroyed.
    using ObjectListener = std::function<void(SceneObject&)>;
    void setDeactivationListener(ObjectListener l) { onDeactivated_ = std::move(l); }

    // --- sequences (used by Component) ---------------------------------------------------------
    void startSequence(Component& owner, Sequence seq);
    void stopSequences(Component& owner);
    size_t runningSequences(const Component& owner) const;

    /// A record of every hook call, for tests that pin the frame order ("Type.hook@object").
    std::vector<std::string>* hookTrace = nullptr;

private:
    friend class SceneObject;
    friend class Component;
    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct Scheduled {
        int order;
        uint64_t seq;
        Component* component;
    };
    struct RunningSequence {
        Component* owner;
        Sequence::Handle handle;
        uint64_t order;
    };
    using HookList = std::vector<Scheduled>;

    void indexName(SceneObject& o, bool add);
    void indexTag(SceneObject& o, bool add);
    void schedule(Component& c);
    void unschedule(Component& c);
    HookList& list(Hook h);
    template <class F> void runHook(Hook h, F&& call);
    void refreshActivity(SceneObject& o, bool parentActive);
    void becameActive(SceneObject& o);
    void becameInactive(SceneObject& o);
    void destroyNow(SceneObject& o);
    struct DestroyBatch;
    void sweepDestroyed();
    void trace(const Component& c, const char* hook);
    void resumeSequence(size_t index);

    ComponentRegistry& registry_;
    Runtime* runtime_;
    SceneContext* context_;
    Clock clock_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectId> roots_;
    size_t liveCount_ = 0;
    uint64_t nextSeq_ = 1;
    // Names and tags are looked up by view, with no copy of the text per lookup.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using TextIndex = std::unordered_map<std::string, std::vector<SceneObject*>, TextHash, std::equal_to<>>;
    TextIndex byName_;
    TextIndex byTag_;
    std::unordered_map<uint32_t, std::vector<Component*>> byType_;
    std::unordered_map<unsigned, HookList> hooks_;
    std::vector<Scheduled> pendingCreate_;
    std::vector<Scheduled> dueCreate_;  // the creation steps of the pass under way
    std::vector<ObjectId> destroyQueue_;
    // What the destroy under way left to sweep (see destroyImmediately).
    int destroyDepth_ = 0;
    std::vector<std::unique_ptr<SceneObject>> destroyed_;
    std::unordered_set<std::string_view> namesToSweep_, tagsToSweep_;  // views into destroyed_
    std::string_view lastNameSwept_, lastTagSwept_;
    std::vector<uint32_t> typesToSweep_;  // few: one per component type
    std::vector<ObjectId> parentsToSweep_;
    bool rootsToSweep_ = false;
    bool hooksToSweep_ = false;
    bool creating_ = false;
    std::vector<RunningSequence> sequences_;
    uint64_t nextSequenceOrder_ = 0;
    int iterating_ = 0;
    uint64_t activityEpoch_ = 1;   // bumped when a component is added or an object becomes active
    uint64_t createdAtEpoch_ = 0;  // the epoch the last creation pass saw
    bool holdSetup_ = false;
    ObjectListener onDeactivated_;
    Scene* previousCurrent_ = nullptr;
};

template <class T> T& SceneObject::addComponent() {
    const ComponentType* type = scene_->registry().typeOf<T>();
    if (!type) throw std::logic_error("component type not registered");
    return static_cast<T&>(scene_->addComponent(*this, *type));
}

template <class T> Ref<T>::Ref(const T* c) : id(c ? c->object().id() : ObjectId{}) {}
template <class T> T* Ref<T>::get() const {
    SceneObject* o = resolveObject(id);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace platform
