#pragma once
// The one table of component types: the runtime's own and the game's.
namespace platform {
class ComponentRegistry;
}

namespace app {
/// Registers every component type the game's scene files may name.
void registerAllComponents(platform::ComponentRegistry& registry);
}  // namespace app
