#pragma once
// Registers the board pieces (StickMovement, Rope, StableStick, PendulumMovement).
namespace platform {
class ComponentRegistry;
}

namespace board {
/// Adds the stick, rope, weight and moving-obstacle component types to the table.
void registerBoardComponents(platform::ComponentRegistry& registry);
}  // namespace board
