#pragma once
// What the level sheet draws over each level besides the board as a player first sees it: its
// stored solution, as ghost sticks at their places and the winning flight as a dotted line.
#include <vector>

#include "levels/LevelDesc.h"

namespace platform {
class Scene;
}

namespace levels {

class LevelRunner;

/// Translucent copies of the level's sticks (their own pictures and their parts') at the places
/// of its stored solution, drawn over everything else of the board.
void addSolutionGhosts(platform::Scene& scene, const LevelDesc& level);

/// The bird's positions, frame by frame from the tap to the nest, when the stored solution is
/// played (empty when the level cannot be played).
std::vector<Vec2> solutionFlight(LevelRunner& runner, int theme, int root, const LevelDesc& level);

}  // namespace levels
