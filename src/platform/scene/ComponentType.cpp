/*
 * Hands out the integer keys of component types and resolves names to fields, operations,
 * sequences and types. Lookups within a type scan its list in registration order, so the first of
 * two equal names wins.
 */
#include "platform/scene/ComponentType.h"

#include <atomic>

namespace platform {

uint32_t nextComponentKey() {
    // Starting at 1 keeps 0 for a ComponentType whose key is not yet set.
    static std::atomic<uint32_t> next{1};
    return next++;
}

const FieldInfo* ComponentType::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const std::function<void(Component&)>* ComponentType::operation(std::string_view n) const {
    for (auto& [name, fn] : operations)
        if (name == n) return &fn;
    return nullptr;
}

const std::function<Sequence(Component&)>* ComponentType::sequence(std::string_view n) const {
    for (auto& [name, fn] : sequences)
        if (name == n) return &fn;
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace platform
