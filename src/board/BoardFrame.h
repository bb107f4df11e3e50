#pragma once
// The board's frame (the walls, the ceiling and the spikes along the bottom): a bird that flies
// out of it, below the spikes, past a wall or over the ceiling, can never come back to the nest,
// so the level ends at once as a loss ("left-board"), with the bird held still where it left.
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace board {

class BoardFrame : public platform::Component {
public:
    /// The frame's outer edges in world units: its lower-left and upper-right corners. A bird whose
    /// centre lies beyond them has left the board.
    platform::Vec2 outerMin{-5.5f, -9.7f};
    platform::Vec2 outerMax{5.5f, 9.85f};

    /// Ends the level when the scene's bird, in a level still in play, lies outside the frame.
    void onFrame() override;

    /// Whether a point lies outside the frame's outer edges (a point on an edge is inside).
    bool isOutside(platform::Vec2 p) const;
};

}  // namespace board
