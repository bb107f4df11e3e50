#pragma once
// Makes levels that are proven solvable: it designs each level from its solution. Sticks are
// put where the solution puts them, the bird's flight is simulated through the real components,
// and the pieces, the candies and the goal are laid along that flight; the sticks are then moved
// away to their starting places. A level is kept only when its stored solution wins three stars
// at every timing and the untouched board does not, and, in a laid-out theme, when it is a
// puzzle by the verifier's criteria (Criteria.h).
#include <cstdint>
#include <string>

#include "levels/LevelDesc.h"
#include "levels/Pacing.h"

namespace levels {

class LevelRunner;

struct GenerateOptions {
    uint64_t seed = 1;
    int attempts = 250;  // candidate designs tried per mix of pieces before leaving one kind out
};

/// Designs one level; false when no candidate passed within the attempts.
bool generateLevel(LevelRunner& runner, int theme, int level, const GenerateOptions& options, LevelDesc& out,
                   std::string& why);

}  // namespace levels
