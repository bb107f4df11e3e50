#pragma once
// References from one object's fields to another object or to a component on it. They hold a
// handle, so a reference to a destroyed object reads as nothing.
#include "platform/scene/Handle.h"

namespace platform {

class SceneObject;
/// Resolves a handle in the current scene; nullptr when empty or destroyed.
SceneObject* resolveObject(ObjectId id);

struct ObjectRef {
    ObjectId id{};
    ObjectRef() = default;
    ObjectRef(ObjectId i) : id(i) {}
    ObjectRef(const SceneObject* o);
    SceneObject* get() const { return resolveObject(id); }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return id == o.id; }
};

/// A component of type T on the referenced object (the first one of that type).
template <class T> struct Ref {
    ObjectId id{};
    Ref() = default;
    Ref(ObjectId i) : id(i) {}
    Ref(const T* c);
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SceneObject* object() const { return resolveObject(id); }
};

}  // namespace platform
