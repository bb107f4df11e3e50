#pragma once
// Keeps, per pair of colliders, whether they touch, and turns the changes into contact events.
// Two sources report touches: the solver (per pair of shapes, so a split polygon may touch
// through several at once) and the overlap pass (non-moving pairs the solver never sees). A pair
// touches while either source says so. Notes are only recorded as they come; flush() compares
// each changed pair with what was last reported, so a pair that ends and begins again between
// two flushes reports nothing, and a kind change (trigger flag) reports end and begin.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace platform::physics {

class ContactTracker {
public:
    /// Starts tracking a collider with its owner value and trigger flag.
    void addCollider(ColliderId id, uint64_t owner, bool isTrigger);
    /// Changes a collider's trigger flag; its pairs are re-judged at the next flush.
    void setTrigger(ColliderId id, bool isTrigger);
    /// The collider (or its body) was disabled (false) or enabled again: while absent its pairs
    /// do not touch, whatever the sources say.
    void setPresent(ColliderId id, bool present);
    /// The collider is gone: its pairs end at the next flush, with the owner it had.
    void removeCollider(ColliderId id);
    /// The solver found a pair of shapes of `a` and `b` starting (true) or stopping to touch.
    void solverTouch(ColliderId a, ColliderId b, bool touching);
    /// The overlap pass found `a` and `b` overlapping (true) or not.
    void overlapTouch(ColliderId a, ColliderId b, bool touching);
    /// Appends the events since the last flush to `out`: changes in the order they were noted,
    /// then one continue per collision pair that was already touching and still is.
    void flush(std::vector<ContactEvent>& out);
    /// Appends at once the ends of pairs whose collider is gone or absent since the last flush
    /// (they are not reported again by the flush).
    void flushRemovals(std::vector<ContactEvent>& out);
    /// Pairs currently known (touching, reported, or changed since the last flush).
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        ColliderId lo, hi;
        uint64_t ownerLo = 0, ownerHi = 0;
        int solverTouches = 0;        // shape pairs the solver reports touching
        bool overlap = false;         // the overlap pass reports overlapping
        bool reported = false;        // a begin was reported and no end since
        bool reportedTrigger = false; // kind of that begin
        bool touchedMeanwhile = false;// began to touch since the last flush
        bool dirty = false;
        uint64_t noteSeq = 0;         // first note since the last flush: orders the events
        uint64_t beganAtFlush = 0;    // flush that reported a collision begin
    };
    struct Collider {
        uint64_t owner = 0;
        bool trigger = false;
        bool alive = false;
        bool present = false;         // alive and enabled
        std::vector<uint64_t> pairs;  // keys of the pairs it is part of
    };

    static uint64_t keyOf(ColliderId a, ColliderId b);
    Collider* collider(ColliderId id);
    Pair* pairFor(ColliderId a, ColliderId b, bool create);
    void markDirty(uint64_t key, Pair& pair);
    void erasePair(uint64_t key);
    /// Compares a changed pair with what was reported, appends the events; true when the pair
    /// can be forgotten.
    bool settle(uint64_t key, Pair& pair, std::vector<ContactEvent>& out);
    void sortDirty();

    std::vector<Collider> colliders_;   // by id
    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<uint64_t> dirty_;
    std::vector<uint64_t> touchingCollisions_;  // reported collision pairs, in order of begin
    std::vector<uint64_t> scratch_;
    uint64_t seq_ = 0;
    uint64_t flushes_ = 0;
};

}  // namespace platform::physics
