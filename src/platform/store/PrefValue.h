#pragma once
// The values of the preferences store and the map that holds them in memory.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace platform {

/// One stored value: a 32-bit integer or a text, never both.
using PrefValue = std::variant<int, std::string>;

/// Hashes every spelling of a key alike, so lookups by string_view or const char* need no
/// temporary std::string.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace platform
