#pragma once
// Registers the presentation components (sound table, background fitting, hand hints).
namespace platform {
class ComponentRegistry;
}

namespace presentation {
/// Adds every component type of src/presentation/ to the table.
void registerPresentationComponents(platform::ComponentRegistry& registry);
}  // namespace presentation
