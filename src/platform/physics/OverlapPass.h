#pragma once
// The overlap pass: trigger overlaps between colliders that the solver never pairs (neither body
// dynamic: a dragged static collider, a kinematic mover, a frozen body). After each step, every
// collider marked as moved is asked afresh what it overlaps; the difference from what it
// overlapped before goes to the contact tracker. Only marked colliders cost anything.
#include <cstdint>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform::physics {

/// Answers the geometric question for the pass (the world implements it on its engine).
class OverlapQuery {
public:
    virtual ~OverlapQuery() = default;
    /// Appends to `out` every collider that `collider` overlaps as a non-moving trigger pair;
    /// returns false when `collider` takes no part (dynamic, disabled, gone).
    virtual bool overlapsOf(ColliderId collider, std::vector<ColliderId>& out) = 0;
};

class OverlapPass {
public:
    /// The collider moved, changed its trigger flag, type or enabled state since the last run.
    void markMoved(ColliderId collider);
    /// The collider is being destroyed: its overlaps end now.
    void forget(ColliderId collider, ContactTracker& tracker);
    /// Re-asks every marked collider, in ascending id order, and reports the differences.
    void run(OverlapQuery& query, ContactTracker& tracker);
    /// Colliders marked and not yet run.
    size_t pendingCount() const { return queue_.size(); }

private:
    std::vector<ColliderId>& partnersOf(ColliderId id);
    void unlink(ColliderId from, ColliderId partner);
    void link(ColliderId from, ColliderId partner);

    std::vector<std::vector<ColliderId>> partners_;  // by id, ascending: current overlaps
    std::vector<uint8_t> queued_;                    // by id
    std::vector<ColliderId> queue_;
    std::vector<ColliderId> found_;
    std::vector<ColliderId> gone_;
};

}  // namespace platform::physics
