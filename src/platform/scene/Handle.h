#pragma once
// Objects refer to objects by handle: a slot index plus the slot's generation. A handle whose
// object was destroyed (its slot reused or freed) reads as empty and never dangles.
#include <cstdint>
#include <functional>

namespace platform {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no object
    constexpr bool empty() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    /// Packs the handle into one integer (the physics world carries it as a collider's owner).
    constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    static constexpr ObjectId unpack(uint64_t v) { return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectId> {
    size_t operator()(const platform::ObjectId& id) const noexcept { return std::hash<uint64_t>{}(id.packed()); }
};
