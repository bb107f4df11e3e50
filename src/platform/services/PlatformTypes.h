#pragma once
// Registers the runtime's own component types (sprites, user interface, physics, sound).
namespace platform {
class ComponentRegistry;
void registerPlatformTypes(ComponentRegistry& registry);
}  // namespace platform
