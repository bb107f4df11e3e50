#pragma once
// Registers the explosives and the break effects (TNTCollision, BreakAnims).
namespace platform {
class ComponentRegistry;
}

namespace board {
/// Adds TNTCollision and BreakAnims to the table.
void registerBreakComponents(platform::ComponentRegistry& registry);
}  // namespace board
