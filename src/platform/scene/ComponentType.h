#pragma once
// The component table: every component type registered once with its name (as written in scene
// files), its fields (name -> member, for loading, copying and dumps), its public operations
// (name -> member function, for controls) and its named sequences. Nothing is looked up by
// string per frame: names are resolved when a file is loaded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace platform {

enum Hook : unsigned {
    kHookSetup = 1u << 0,
    kHookEnabled = 1u << 1,
    kHookCreate = 1u << 2,
    kHookFrame = 1u << 3,
    kHookPhysics = 1u << 4,
    kHookTriggerBegin = 1u << 5,
    kHookTriggerEnd = 1u << 6,
    kHookCollisionBegin = 1u << 7,
    kHookCollisionContinue = 1u << 8,
    kHookPointerPress = 1u << 9,
    kHookPointerDrag = 1u << 10,
    kHookPointerRelease = 1u << 11,
    kHookDisabled = 1u << 12,
    kHookDestroy = 1u << 13,
};

/// A stable small integer per C++ type, used to index components by type.
uint32_t nextComponentKey();
template <class T> uint32_t componentKey() {
    static const uint32_t key = nextComponentKey();
    return key;
}

struct ComponentType {
    std::string name;
    uint32_t key = 0;
    /// Execution order between types: lower runs first within each hook; scene order within a type.
    int order = 0;
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component&)> toOwner;  // the component as its own type, for field access
    std::vector<FieldInfo> fields;
    std::vector<std::pair<std::string, std::function<void(Component&)>>> operations;
    std::vector<std::pair<std::string, std::function<Sequence(Component&)>>> sequences;
    /// Checks a component once a file has set its fields (bound operations resolve here).
    std::function<bool(Component&, std::string&)> validate;
    /// Keys under which the scene indexes components of this type (its own and declared bases).
    std::vector<uint32_t> indexKeys;

    const FieldInfo* field(std::string_view n) const;
    const std::function<void(Component&)>* operation(std::string_view n) const;
    const std::function<Sequence(Component&)>* sequence(std::string_view n) const;
    bool has(Hook h) const { return (hooks & h) != 0; }
};

template <class T> class TypeBuilder;

class ComponentRegistry {
public:
    /// Registers T under `name`; returns a builder to describe its fields and operations.
    template <class T> TypeBuilder<T> add(std::string name);
    const ComponentType* find(std::string_view name) const;
    template <class T> const ComponentType* typeOf() const {
        auto it = byKey_.find(componentKey<T>());
        return it == byKey_.end() ? nullptr : it->second;
    }
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

private:
    template <class T> friend class TypeBuilder;
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<uint32_t, ComponentType*> byKey_;
};

template <class T> class TypeBuilder {
public:
    TypeBuilder(ComponentType& t) : t_(t) {}
    /// A field declared on T or on one of its bases.
    template <class M, class B> TypeBuilder& field(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        t_.fields.push_back(makeField<T, M>(name, static_cast<M T::*>(member)));
        return *this;
    }
    /// A field whose file value must also pass `check`: Limits for numbers, Choices for texts.
    template <class M, class B, class C> TypeBuilder& field(const char* name, M B::*member, C check) {
        static_assert(std::is_base_of_v<B, T>);
        t_.fields.push_back(makeLimitedField<T, M>(name, static_cast<M T::*>(member), check));
        return *this;
    }
    TypeBuilder& operation(const char* name, void (T::*fn)()) {
        t_.operations.emplace_back(name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    TypeBuilder& sequence(const char* name, Sequence (T::*fn)()) {
        t_.sequences.emplace_back(name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    /// A check run after a file has set the fields; false refuses the file with the message.
    TypeBuilder& validate(bool (*fn)(T&, std::string&)) {
        t_.validate = [fn](Component& c, std::string& err) { return fn(static_cast<T&>(c), err); };
        return *this;
    }
    TypeBuilder& order(int o) {
        t_.order = o;
        return *this;
    }
    /// Also index this type under Base, so scene-wide lookups of Base find it.
    template <class Base> TypeBuilder& base() {
        static_assert(std::is_base_of_v<Base, T>);
        t_.indexKeys.push_back(componentKey<Base>());
        return *this;
    }

private:
    ComponentType& t_;
};

namespace detail {
template <class T> constexpr unsigned hooksOf() {
    using V = void (Component::*)();
    using O = void (Component::*)(SceneObject&);
    unsigned h = 0;
    if (!std::is_same_v<decltype(&T::onSetup), V>) h |= kHookSetup;
    if (!std::is_same_v<decltype(&T::onEnabled), V>) h |= kHookEnabled;
    if (!std::is_same_v<decltype(&T::onCreate), V>) h |= kHookCreate;
    if (!std::is_same_v<decltype(&T::onFrame), V>) h |= kHookFrame;
    if (!std::is_same_v<decltype(&T::onPhysicsStep), V>) h |= kHookPhysics;
    if (!std::is_same_v<decltype(&T::onTriggerBegin), O>) h |= kHookTriggerBegin;
    if (!std::is_same_v<decltype(&T::onTriggerEnd), O>) h |= kHookTriggerEnd;
    if (!std::is_same_v<decltype(&T::onCollisionBegin), O>) h |= kHookCollisionBegin;
    if (!std::is_same_v<decltype(&T::onCollisionContinue), O>) h |= kHookCollisionContinue;
    if (!std::is_same_v<decltype(&T::onPointerPress), V>) h |= kHookPointerPress;
    if (!std::is_same_v<decltype(&T::onPointerDrag), V>) h |= kHookPointerDrag;
    if (!std::is_same_v<decltype(&T::onPointerRelease), V>) h |= kHookPointerRelease;
    if (!std::is_same_v<decltype(&T::onDisabled), V>) h |= kHookDisabled;
    if (!std::is_same_v<decltype(&T::onDestroy), V>) h |= kHookDestroy;
    return h;
}
}  // namespace detail

template <class T> TypeBuilder<T> ComponentRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->key = componentKey<T>();
    t->hooks = detail::hooksOf<T>();
    t->create = [] { return std::unique_ptr<Component>(new T()); };
    t->toOwner = [](Component& c) -> void* { return static_cast<T*>(&c); };
    t->indexKeys.push_back(t->key);
    ComponentType& ref = *t;
    byName_[name] = t.get();
    byKey_[t->key] = t.get();
    types_.push_back(std::move(t));
    return TypeBuilder<T>(ref);
}

}  // namespace platform
