#pragma once
// Registers the bird components (BirdMovement, BirdManager).
namespace platform {
class ComponentRegistry;
}

namespace bird {
/// Adds every component type of src/bird/ to the table.
void registerBirdComponents(platform::ComponentRegistry& registry);
}  // namespace bird
