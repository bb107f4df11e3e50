#include "platform/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
Scene* g_current = nullptr;
}

Scene* Scene::current() { return g_current; }
void Scene::makeCurrent() { g_current = this; }

SceneObject* resolveObject(ObjectId id) { return g_current ? g_current->get(id) : nullptr; }
ObjectRef::ObjectRef(const SceneObject* o) : id(o ? o->id() : ObjectId{}) {}

Scene::Scene(ComponentRegistry& registry, Runtime* runtime, SceneContext* context)
    : registry_(registry), runtime_(runtime), context_(context) {
    // Scenes can nest: the new one becomes current and remembers the one before it, which the
    // destructor puts back.
    previousCurrent_ = g_current;
    g_current = this;
    slots_.emplace_back();  // slot 0 is never used, so index 0 never names an object
}

Scene::~Scene() {
    // Runs before the current scene is switched back, so that hooks called by the teardown can
    // still resolve handles if this scene is the current one.
    clear();
    if (g_current == this) g_current = previousCurrent_;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot already had its generation raised by destroyNow, so old handles with this
        // index no longer match.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    ObjectId id{index, slot.generation};
    markLookChanged();
    slot.object.reset(new SceneObject(this, id));
    SceneObject& o = *slot.object;
    // Set before the object is indexed, since the name and tag lists are sorted by seq_. Objects
    // and components draw from the same counter.
    o.seq_ = nextSeq_++;
    o.name_ = std::move(name);
    ++liveCount_;
    indexName(o, true);
    indexTag(o, true);
    if (parent) {
        o.parent_ = parent->id();
        parent->children_.push_back(id);
        o.activeInTree_ = parent->activeInTree_;
    } else {
        roots_.push_back(id);
        o.activeInTree_ = true;
    }
    return o;
}

SceneObject* Scene::get(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation) return nullptr;
    return s.object.get();
}

// --- indexes ------------------------------------------------------------------------------------

namespace {
// One name's or tag's objects, kept in scene order (creation sequence). Objects are almost always
// added in creation order and re-indexed just after (a loaded object gets its tag after it is
// made), so both ends of a change are found by a binary search and are usually the last entry:
// a scene of N objects is indexed in about N steps, not N² (the untagged list holds nearly all).
void indexInOrder(std::vector<SceneObject*>& v, SceneObject& o, bool add, uint64_t (*seq)(const SceneObject&)) {
    auto pos = std::lower_bound(v.begin(), v.end(), seq(o),
                                [seq](SceneObject* a, uint64_t s) { return seq(*a) < s; });
    if (add) {
        v.insert(pos, &o);
    } else if (pos != v.end() && *pos == &o) {
        v.erase(pos);
    }
}
}  // namespace

void Scene::indexName(SceneObject& o, bool add) {
    indexInOrder(byName_[o.name_], o, add, [](const SceneObject& x) { return uint64_t(x.seq_); });
}

void Scene::indexTag(SceneObject& o, bool add) {
    indexInOrder(byTag_[o.tag_], o, add, [](const SceneObject& x) { return uint64_t(x.seq_); });
}

SceneObject* Scene::findByName(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // The list is in creation order, so the oldest active object wins: with an inactive one of seq
    // 4 and an active one of seq 9, the second is returned.
    for (SceneObject* o : it->second)
        if (o->activeInTree_) return o;
    return nullptr;
}

SceneObject* Scene::findByTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    // Objects destroyed in a batch that is still open remain listed, but destroyNow has cleared
    // their activeInTree_, so they are passed over.
    for (SceneObject* o : it->second)
        if (o->activeInTree_) return o;
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (SceneObject* o : it->second)
        if (o->activeInTree_) out.push_back(o);
    return out;
}

// Unlike the find methods, this does not filter by activity: inactive objects are returned too.
// The result is a copy, so the caller may create or rename objects while walking it.
std::vector<SceneObject*> Scene::allNamed(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return {};
    return it->second;
}

// --- components and scheduling ------------------------------------------------------------------

Scene::HookList& Scene::list(Hook h) { return hooks_[h]; }

void Scene::trace(const Component& c, const char* hook) {
    // An entry reads "Type.hook@object", for example "Button.pointerPress@Start".
    if (hookTrace) hookTrace->push_back(c.type().name + "." + hook + "@" + c.object().name());
}

Component& Scene::addComponent(SceneObject& obj, const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    Component& ref = *c;
    ref.object_ = &obj;
    ref.type_ = &type;
    ref.seq_ = nextSeq_++;
    obj.components_.push_back(std::move(c));
    markLookChanged();
    for (uint32_t key : type.indexKeys) byType_[key].push_back(&ref);
    schedule(ref);
    // While holdSetup_ is set, the component is only scheduled; setupTree runs the skipped steps
    // later.
    if (obj.activeInTree_ && !holdSetup_) {
        // Raised before the call: if the setup step switches its own object off and on,
        // becameActive must not run setup a second time.
        ref.setupDone_ = true;
        trace(ref, "setup");
        ref.onSetup();
        // Setup may have removed the component or deactivated its object, in which case enabling
        // it would be wrong.
        if (!ref.removed_ && obj.activeInTree_) {
            ref.enabledCalled_ = true;
            ref.onEnabled();
        }
    }
    return ref;
}

void Scene::schedule(Component& c) {
    const ComponentType& t = c.type();
    static constexpr Hook scheduled[] = {kHookFrame, kHookPhysics};
    for (Hook h : scheduled)
        if (t.has(h)) list(h).push_back({t.order, c.seq_, &c});
    // Every component waits here, even one whose type has no create hook, because created_ is what
    // lets frame, physics and pointer hooks through.
    pendingCreate_.push_back({t.order, c.seq_, &c});
    ++activityEpoch_;
}

void Scene::unschedule(Component& c) {
    // Its entries in the hook lists and the type index go at the sweep that ends the destroy.
    c.removed_ = true;
    hooksToSweep_ = true;
    for (uint32_t key : c.type().indexKeys)
        if (std::find(typesToSweep_.begin(), typesToSweep_.end(), key) == typesToSweep_.end()) typesToSweep_.push_back(key);
}

namespace {
// Lower order first, then the older component: order -100 with seq 40 comes before order 0 with
// seq 3.
bool before(const auto& a, const auto& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; }
// Drops emptied entries and restores the order. New entries are appended with rising seq, so the
// list is out of order only when a lower order was added late, and the sort is skipped otherwise.
void compact(auto& l) {
    l.erase(std::remove_if(l.begin(), l.end(), [](auto& s) { return s.component == nullptr; }), l.end());
    if (!std::is_sorted(l.begin(), l.end(), [](auto& a, auto& b) { return before(a, b); }))
        std::stable_sort(l.begin(), l.end(), [](auto& a, auto& b) { return before(a, b); });
}
}  // namespace

template <class F> void Scene::runHook(Hook h, F&& call) {
    HookList& l = list(h);
    compact(l);
    // While this is above zero, sweepDestroyed empties entries in place instead of erasing them,
    // so the index below keeps pointing at the right one. That is why compact has to run before
    // it.
    ++iterating_;
    size_t n = l.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        // Read from the list at each turn: an earlier call may have destroyed this component,
        // which leaves null here, or added entries that moved the storage.
        Component* c = l[i].component;
        if (!c || !c->created_ || !c->object_->activeInTree_) continue;
        call(*c);
    }
    --iterating_;
}

void Scene::runPhysicsSteps() {
    clock_.inPhysics = true;
    runHook(kHookPhysics, [&](Component& c) {
        trace(c, "physics");
        c.onPhysicsStep();
    });
    clock_.inPhysics = false;
}

void Scene::runFrameSteps() {
    runHook(kHookFrame, [&](Component& c) {
        trace(c, "frame");
        c.onFrame();
    });
}

void Scene::runCreationSteps() {
    // Nothing became active and nothing was added since the last pass: nothing can be due.
    if (activityEpoch_ == createdAtEpoch_) return;
    creating_ = true;
    // Creation steps can create objects whose creation steps are due the same frame.
    for (int round = 0; round < 64; ++round) {
        // Taken before the work, so that anything added or activated by a creation step moves
        // activityEpoch_ past it and the next call does not return early. This matters when the 64
        // rounds run out with components still due.
        createdAtEpoch_ = activityEpoch_;
        // Also removes the entries emptied by a sweep, which the loop below relies on when it
        // follows s.component.
        compact(pendingCreate_);
        dueCreate_.clear();
        std::vector<Scheduled> wait;
        for (auto& s : pendingCreate_) {
            if (s.component->object_->activeInTree_ && s.component->setupDone_)
                dueCreate_.push_back(s);
            else
                wait.push_back(s);
        }
        if (dueCreate_.empty()) break;
        pendingCreate_ = std::move(wait);
        // Index loop: a destroy during a creation step empties the entries of what it destroyed.
        for (size_t i = 0; i < dueCreate_.size(); ++i) {
            const Scheduled s = dueCreate_[i];
            Component* c = s.component;
            // A creation step earlier in this pass may have destroyed or deactivated it.
            if (c == nullptr || c->removed_) continue;
            if (!c->object_->activeInTree_) {
                // Back to waiting: when its object becomes active again, becameActive raises the
                // epoch and a later pass picks it up.
                pendingCreate_.push_back(s);
                continue;
            }
            // Set before onCreate and also for types without that hook, since runHook and
            // dispatchPointer skip a component until it is set.
            c->created_ = true;
            trace(*c, "create");
            if (c->type().has(kHookCreate)) c->onCreate();
        }
    }
    dueCreate_.clear();
    creating_ = false;
}

void Scene::setupTree(SceneObject& root) {
    if (!root.activeInTree_) return;
    // Index loops: a setup step may add components to its own object (a sound table adds one
    // player per entry), which can move the vector.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        if (c->setupDone_ || c->removed_) continue;
        c->setupDone_ = true;
        trace(*c, "setup");
        c->onSetup();
    }
    // A second loop, so that every component of the object has been set up before the first is
    // enabled. The flags make it harmless to call this again on a tree that is partly done.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        if (c->enabledCalled_ || c->removed_ || !root.activeInTree_) continue;
        c->enabledCalled_ = true;
        c->onEnabled();
    }
    // Copied after the object's own hooks, so children they added are included. Hooks further down
    // may change the list or destroy a sibling, which get then reports as null.
    std::vector<ObjectId> kids = root.children_;
    for (ObjectId k : kids)
        if (SceneObject* o = get(k)) setupTree(*o);
}

// --- activity -----------------------------------------------------------------------------------

void Scene::refreshActivity(SceneObject& o, bool parentActive) {
    // An object is active only if it and all its ancestors are: with activeSelf_ true under an
    // inactive parent, the result is false.
    bool now = parentActive && o.activeSelf_;
    bool was = o.activeInTree_;
    // Stored before the hooks run, so they see the new state.
    o.activeInTree_ = now;
    if (now && !was) becameActive(o);
    if (!now && was) becameInactive(o);
    std::vector<ObjectId> kids = o.children_;
    for (ObjectId k : kids)
        if (SceneObject* c = get(k)) refreshActivity(*c, now);
}

void Scene::becameActive(SceneObject& o) {
    // Counted even when setup is held back, so that runCreationSteps looks again at components
    // that waited for this object.
    ++activityEpoch_;
    if (holdSetup_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // Setup happens once in a component's life, at its first activation, while onEnabled below
        // follows each activation.
        if (!c->setupDone_) {
            c->setupDone_ = true;
            trace(*c, "setup");
            c->onSetup();
        }
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (o.activeInTree_ && !c->removed_) {
            c->enabledCalled_ = true;
            c->onEnabled();
        }
    }
}

void Scene::becameInactive(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // Only a component that was enabled is told, so onDisabled always has an onEnabled before
        // it. Components added while setup was held are skipped.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisabled();
        }
    }
    if (onDeactivated_) onDeactivated_(o);
}

// --- contacts and pointer -----------------------------------------------------------------------

void Scene::dispatchTrigger(SceneObject& a, SceneObject& b, bool begin) {
    // Taken up front, because a hook may destroy `b`; from then on the id resolves to null and the
    // remaining components are skipped. Only the components of `a` are told, so telling both sides
    // takes a second call with the two swapped.
    ObjectId bid = b.id();
    // Index loop: a hook may add components to its own object.
    for (size_t i = 0; i < a.components_.size(); ++i) {
        Component* c = a.components_[i].get();
        if (c->removed_ || !get(bid)) continue;
        if (begin && c->type().has(kHookTriggerBegin)) {
            trace(*c, "triggerBegin");
            c->onTriggerBegin(b);
        } else if (!begin && c->type().has(kHookTriggerEnd)) {
            trace(*c, "triggerEnd");
            c->onTriggerEnd(b);
        }
    }
}

// Works like dispatchTrigger, except that `begin` false means the contact goes on, not that it has
// ended.
void Scene::dispatchCollision(SceneObject& a, SceneObject& b, bool begin) {
    ObjectId bid = b.id();
    for (size_t i = 0; i < a.components_.size(); ++i) {
        Component* c = a.components_[i].get();
        if (c->removed_ || !get(bid)) continue;
        if (begin && c->type().has(kHookCollisionBegin)) {
            trace(*c, "collisionBegin");
            c->onCollisionBegin(b);
        } else if (!begin && c->type().has(kHookCollisionContinue)) {
            trace(*c, "collisionContinue");
            c->onCollisionContinue(b);
        }
    }
}

void Scene::dispatchPointer(SceneObject& target, PointerPhase phase) {
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component* c = target.components_[i].get();
        // Pointer hooks wait for the creation step, so a component never gets a press before its
        // onCreate.
        if (c->removed_ || !c->created_) continue;
        switch (phase) {
            case PointerPhase::Press:
                if (c->type().has(kHookPointerPress)) trace(*c, "pointerPress"), c->onPointerPress();
                break;
            case PointerPhase::Drag:
                if (c->type().has(kHookPointerDrag)) trace(*c, "pointerDrag"), c->onPointerDrag();
                break;
            case PointerPhase::Release:
                if (c->type().has(kHookPointerRelease)) trace(*c, "pointerRelease"), c->onPointerRelease();
                break;
        }
    }
}

// --- destroy ------------------------------------------------------------------------------------

struct Scene::DestroyBatch {
    // Batches nest by counting. Destroying a parent with one child goes 1, 2, 1, 0, and only the
    // return to 0 sweeps, so a whole subtree costs one pass over the lists.
    explicit DestroyBatch(Scene& scene) : scene(scene) { ++scene.destroyDepth_; }
    ~DestroyBatch() {
        if (--scene.destroyDepth_ == 0) scene.sweepDestroyed();
    }
    Scene& scene;
};

void Scene::flushDestroys() {
    DestroyBatch batch(*this);
    // Destroys requested by hooks running here take effect in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> ids;
        // The ids move to a list of their own, since hooks may queue more while it is walked; the
        // outer loop takes those next. An id queued twice, or already gone with its parent,
        // resolves to null and is skipped.
        ids.swap(destroyQueue_);
        for (ObjectId id : ids)
            if (SceneObject* o = get(id)) destroyNow(*o);
    }
}

void Scene::destroyNow(SceneObject& o) {
    // Keeps the object's memory until this method returns, although its slot is given up below.
    DestroyBatch batch(*this);
    o.dying_ = true;
    // Children first, so no hook ever sees a parent that is already gone. They stay in the list
    // of their dying parent, so an index walks it (a hook may still add a child: it goes too).
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (SceneObject* c = get(o.children_[i])) destroyNow(*c);
    // Components are disabled before they are destroyed, and the flag is cleared first so that
    // searches made by these hooks no longer find the object.
    if (o.activeInTree_) {
        o.activeInTree_ = false;
        becameInactive(o);
    }
    for (auto& c : o.components_) {
        // Coroutines go before onDestroy, so none can be resumed on a component that has been torn
        // down.
        stopSequences(*c);
        // A component that was never set up, for example on an object that was never active, gets
        // no onDestroy.
        if (c->setupDone_) c->onDestroy();
        unschedule(*c);
    }
    // Leaves its parent's list (or the roots) at the sweep; a parent that goes too needs none.
    if (SceneObject* p = get(o.parent_)) {
        // The flag puts a parent on the sweep list once, however many of its children go.
        if (!p->dying_ && !p->staleChildren_) {
            p->staleChildren_ = true;
            parentsToSweep_.push_back(p->id());
        }
    } else {
        rootsToSweep_ = true;
    }
    // Objects that go together mostly share names and tags: skip the set when it is the last one
    // (an empty set has none yet, not an empty name: an unnamed object must be swept too).
    if (namesToSweep_.empty() || lastNameSwept_ != o.name_) namesToSweep_.insert(lastNameSwept_ = o.name_);
    if (tagsToSweep_.empty() || lastTagSwept_ != o.tag_) tagsToSweep_.insert(lastTagSwept_ = o.tag_);
    o.destroyed_ = true;
    markLookChanged();
    Slot& slot = slots_[o.id().index];
    // Ownership moves without moving the object, so pointers in the indexes and references held by
    // callers stay valid until the sweep.
    destroyed_.push_back(std::move(slot.object));
    // From here on old handles read as empty: {5, 3} no longer matches once the slot holds 4. The
    // wrap goes to 1, because generation 0 means no object. It comes after the hooks, which can
    // therefore still resolve the object.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    freeSlots_.push_back(o.id().index);
    --liveCount_;
}

void Scene::sweepDestroyed() {
    // Reads the destroyed objects themselves, so the lists must be cleaned before the memory is
    // freed at the end.
    auto gone = [](const auto* entry) { return entry->destroyed_; };
    for (std::string_view name : namesToSweep_)
        if (auto it = byName_.find(name); it != byName_.end()) std::erase_if(it->second, gone);
    for (std::string_view tag : tagsToSweep_)
        if (auto it = byTag_.find(tag); it != byTag_.end()) std::erase_if(it->second, gone);
    for (uint32_t key : typesToSweep_)
        if (auto it = byType_.find(key); it != byType_.end())
            std::erase_if(it->second, [](const Component* c) { return c->removed_; });
    auto unresolved = [this](ObjectId id) { return get(id) == nullptr; };
    for (ObjectId id : parentsToSweep_)
        if (SceneObject* p = get(id)) {
            // Goes by handle, so a new child that already took over a freed slot stays: its
            // generation matches.
            std::erase_if(p->children_, unresolved);
            p->staleChildren_ = false;
        }
    if (rootsToSweep_) std::erase_if(roots_, unresolved);
    if (hooksToSweep_) {
        // Lists being walked keep their length: their entries are emptied in place and
        // squeezed out at their next pass.
        auto empty = [](std::vector<Scheduled>& list, bool squeeze) {
            for (Scheduled& s : list)
                if (s.component != nullptr && s.component->removed_) s.component = nullptr;
            if (squeeze) std::erase_if(list, [](const Scheduled& s) { return s.component == nullptr; });
        };
        for (auto& [hook, list] : hooks_) empty(list, iterating_ == 0);
        empty(pendingCreate_, !creating_);
        // Never squeezed here, since runCreationSteps may be walking it by index; it clears the
        // list itself when done.
        empty(dueCreate_, false);
    }
    namesToSweep_.clear();
    tagsToSweep_.clear();
    lastNameSwept_ = lastTagSwept_ = {};
    typesToSweep_.clear();
    parentsToSweep_.clear();
    rootsToSweep_ = hooksToSweep_ = false;
    // Freed last: every list above has let go of them. Freeing runs no hooks.
    std::vector<std::unique_ptr<SceneObject>> freed;
    freed.swap(destroyed_);
}

void Scene::unloadAllButKept() {
    DestroyBatch batch(*this);
    std::vector<ObjectId> r = roots_;
    // Only roots are asked for keep_: a kept object below a root that is not kept goes with it.
    // The copy is needed because hooks may add roots.
    for (ObjectId id : r) {
        SceneObject* o = get(id);
        if (o && !o->keep_) destroyNow(*o);
    }
    // Runs the queued requests, including those made by the hooks above, inside the same batch, so
    // one sweep covers everything.
    flushDestroys();
}

void Scene::clear() {
    DestroyBatch batch(*this);
    std::vector<ObjectId> r = roots_;
    for (ObjectId id : r)
        if (SceneObject* o = get(id)) destroyNow(*o);
    // Requests still queued are dropped, not run.
    destroyQueue_.clear();
}

// --- sequences ----------------------------------------------------------------------------------

void Scene::startSequence(Component& owner, Sequence seq) {
    if (!seq.valid()) return;
    // The scene now answers for the coroutine frame: resumeSequence destroys it when it finishes,
    // stopSequences when its owner goes.
    Sequence::Handle h = seq.release();
    sequences_.push_back({&owner, h, nextSequenceOrder_++});
    // The first step runs right away, inside the caller, without waiting for runSequences.
    resumeSequence(sequences_.size() - 1);
}

void Scene::resumeSequence(size_t index) {
    Sequence::Handle h = sequences_[index].handle;
    h.resume();
    // The vector may have grown while the step ran; find the entry again by handle.
    if (h.done()) {
        for (size_t i = 0; i < sequences_.size(); ++i)
            if (sequences_[i].handle == h) {
                sequences_.erase(sequences_.begin() + long(i));
                break;
            }
        h.destroy();
    }
}

void Scene::runSequences() {
    // Handles are collected first, because a resumed step can start or stop sequences and so shift
    // the entries. Sequences started during this pass are not in the list.
    std::vector<Sequence::Handle> due;
    for (auto& s : sequences_) {
        auto& p = s.handle.promise();
        // Needs a later frame as well as the time, so even a wait of 0 seconds lasts until the
        // next frame. The 1e-9 absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0
        // in doubles.
        if (p.waitFrame < clock_.frame && clock_.time + 1e-9 >= p.resumeAt) due.push_back(s.handle);
    }
    for (Sequence::Handle h : due) {
        // Looked up again by handle: a sequence stopped by an earlier one in this pass is no
        // longer found.
        for (size_t i = 0; i < sequences_.size(); ++i) {
            if (sequences_[i].handle != h) continue;
            Component* owner = sequences_[i].owner;
            if (owner->removed_) break;
            resumeSequence(i);
            break;
        }
    }
}

void Scene::stopSequences(Component& owner) {
    // The index advances only when nothing was erased, as the next entry moves into the gap.
    for (size_t i = 0; i < sequences_.size();) {
        if (sequences_[i].owner == &owner) {
            Sequence::Handle h = sequences_[i].handle;
            sequences_.erase(sequences_.begin() + long(i));
            h.destroy();
        } else {
            ++i;
        }
    }
}

size_t Scene::runningSequences(const Component& owner) const {
    size_t n = 0;
    for (auto& s : sequences_) n += s.owner == &owner;
    return n;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    Scene* s = Scene::current();
    auto& p = h.promise();
    // At time 2.0 in frame 120, a wait of 0.5 is due in the first frame after 120 whose time
    // reaches 2.5. The clock is that of the current scene; without one, the wait counts from 0.
    p.resumeAt = (s ? s->clock().time : 0) + seconds;
    p.waitFrame = s ? s->clock().frame : 0;
}

}  // namespace platform
