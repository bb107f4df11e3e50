#pragma once
// Undo: each press of the Undo control puts back the last stick move of the level in play (a
// swap puts back both sticks), until the bird is tapped. Moves are read from where the sticks
// settle: whenever no stick is handled, a layout of the sticks that differs from the last one
// is a move. Nothing is written to the store.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Button.h"

namespace board {

class UndoManager : public platform::Component {
public:
    /// Runs after the sticks' own frame steps (on phones they let go of a canceled touch there).
    static constexpr int kOrder = 100;

    /// The Undo control (set in the scene): pressable while there is a move to put back and
    /// the bird has not been tapped.
    platform::Ref<platform::Button> undoButton;

    /// Notes a move once the sticks have settled, and keeps the control's state.
    void onFrame() override;
    /// Undo control: puts the sticks of the last move back where they rested before it.
    void undoMove();

    /// Moves that can be put back now.
    size_t movesToUndo() const { return history_.size(); }

private:
    struct Placed {
        platform::ObjectId stick;
        platform::Vec2 at;
    };
    using Layout = std::vector<Placed>;

    /// The level's sticks where they lie now, in scene order.
    Layout currentLayout() const;
    /// A stick is held, or the player's pointer is down (a stick may be on its way).
    bool sticksHandled() const;
    bool undoOffered() const;
    /// A new set of sticks (a level opened) starts a fresh history.
    void followLevel(const Layout& now);

    Layout settled_;
    std::vector<Layout> history_;  // per move: the sticks it changed, where they were before it
};

}  // namespace board
