#pragma once
// Registers the menu's component types: their scene fields and the operations controls bind.
namespace platform {
class ComponentRegistry;
}

namespace menu {
/// MenuManager, StarManager, ShopManager and AdManager, with their fields and operations.
void registerMenuComponents(platform::ComponentRegistry& registry);
}  // namespace menu
