#pragma once
// Registers the level flow components (GameManager, Score).
namespace platform {
class ComponentRegistry;
}

namespace level {
/// Adds every component type of src/level/ to the table.
void registerLevelComponents(platform::ComponentRegistry& registry);
}  // namespace level
