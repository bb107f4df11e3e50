/*
 * Keeps, for each collider, a sorted list of the colliders it overlaps, and tells the contact
 * tracker what changed. Marked colliders wait in a queue until run() asks for their present
 * overlaps and compares them with the stored list. The lists are kept on both sides: when c lists
 * d, d lists c, so a change found from one side is not reported again from the other. A flag per
 * id mirrors the queue and keeps a collider from being queued twice.
 */
#include "platform/physics/OverlapPass.h"

#include <algorithm>
#include <iterator>

namespace platform::physics {

std::vector<ColliderId>& OverlapPass::partnersOf(ColliderId id) {
    // Growing moves the lists, so references from earlier calls become invalid.
    if (id.value >= partners_.size()) partners_.resize(id.value + 1);
    return partners_[id.value];
}

void OverlapPass::markMoved(ColliderId collider) {
    if (collider.value == 0) return;
    if (collider.value >= queued_.size()) queued_.resize(collider.value + 1, 0);
    if (queued_[collider.value]) return;
    queued_[collider.value] = 1;
    queue_.push_back(collider);
}

void OverlapPass::unlink(ColliderId from, ColliderId partner) {
    auto& list = partnersOf(from);
    auto it = std::lower_bound(list.begin(), list.end(), partner);
    if (it != list.end() && *it == partner) list.erase(it);
}

void OverlapPass::link(ColliderId from, ColliderId partner) {
    auto& list = partnersOf(from);
    // Inserting at the lower bound keeps the list ascending and free of duplicates, as the
    // searches need.
    auto it = std::lower_bound(list.begin(), list.end(), partner);
    if (it == list.end() || *it != partner) list.insert(it, partner);
}

void OverlapPass::forget(ColliderId collider, ContactTracker& tracker) {
    if (collider.value == 0) return;
    std::vector<ColliderId> old = std::move(partnersOf(collider));
    // A moved-from vector has no promised content, so it is emptied explicitly.
    partnersOf(collider).clear();
    for (ColliderId other : old) {
        tracker.overlapTouch(collider, other, false);
        unlink(other, collider);
    }
    if (collider.value < queued_.size() && queued_[collider.value]) {
        queued_[collider.value] = 0;
        // The flag guarantees that the id is in the queue, so the search cannot come back
        // empty-handed.
        queue_.erase(std::find(queue_.begin(), queue_.end(), collider));
    }
}

void OverlapPass::run(OverlapQuery& query, ContactTracker& tracker) {
    if (queue_.empty()) return;
    // Makes the order of events independent of the order in which colliders were marked.
    std::sort(queue_.begin(), queue_.end());
    for (ColliderId c : queue_) {
        queued_[c.value] = 0;
        found_.clear();
        // A collider that takes no part counts as overlapping nothing, so all its stored overlaps
        // end below.
        if (!query.overlapsOf(c, found_)) found_.clear();
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

        // Size the table for every id first: `old` must not move while partners are linked.
        if (!found_.empty()) partnersOf(found_.back());
        // What only the old sorted list has ended, what only the new one has began.
        const std::vector<ColliderId>& old = partnersOf(c);
        gone_.clear();
        // With old {2,5} and found {5,9}, 2 has ended, 9 begins further down, and 5 is left alone.
        std::set_difference(old.begin(), old.end(), found_.begin(), found_.end(), std::back_inserter(gone_));
        for (ColliderId d : gone_) {
            tracker.overlapTouch(c, d, false);
            unlink(d, c);
        }
        for (ColliderId d : found_) {
            if (std::binary_search(old.begin(), old.end(), d)) continue;
            tracker.overlapTouch(c, d, true);
            link(d, c);
        }
        // Replaced last, because `old` refers to this very list and is still searched in the loop
        // above.
        partnersOf(c).assign(found_.begin(), found_.end());
    }
    queue_.clear();
}

}  // namespace platform::physics
