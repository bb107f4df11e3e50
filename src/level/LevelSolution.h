#pragma once
// The stored solution of one level, carried on its level root: for each draggable stick of the
// level, the grid point where it goes to win with three stars. Only content: the free hints read
// it, nothing in play depends on it.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectRef.h"

namespace level {

/// One stick of the solution and its place.
struct SolutionPlace {
    /// The stick (an object tagged "Stick" of this level).
    platform::ObjectRef stick;
    /// Its grid point in the solution, world units.
    platform::Vec2 at{};

    static void describe(platform::RecordFields<SolutionPlace>& f) {
        f.field("stick", &SolutionPlace::stick).field("at", &SolutionPlace::at);
    }
};

class LevelSolution : public platform::Component {
public:
    /// In the order of the level's sticks.
    std::vector<SolutionPlace> places;

    /// Whether a stick at `position` lies on its solution place `at` (grid points are whole
    /// numbers; a hair of tolerance for positions that went through a transform).
    static bool isInPlace(platform::Vec2 position, platform::Vec2 at);
};

}  // namespace level
