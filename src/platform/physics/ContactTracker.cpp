/*
 * Turns touch notes from two sources into contact events. A note finds or makes the pair's record,
 * changes its counters and puts its key on the dirty list once; flush() and flushRemovals() then
 * walk that list in note order, let settle() compare each pair with what was last reported, and
 * drop the pairs it gives up. Pairs live in one map, and each collider also lists the keys of its
 * pairs, so a change to a collider can mark them all. Both colliders must have been added before a
 * pair between them can be made.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace platform::physics {

// The smaller id goes in the upper half, so the order of the arguments does not matter: (7, 3) and
// (3, 7) both give 0x0000000300000007.
uint64_t ContactTracker::keyOf(ColliderId a, ColliderId b) {
    uint32_t lo = std::min(a.value, b.value), hi = std::max(a.value, b.value);
    return (uint64_t(lo) << 32) | hi;
}

ContactTracker::Collider* ContactTracker::collider(ColliderId id) {
    // Id 0 means no collider. A slot that was only created by resizing is still returned, which is
    // why callers also check `alive`.
    if (id.value == 0 || id.value >= colliders_.size()) return nullptr;
    return &colliders_[id.value];
}

void ContactTracker::addCollider(ColliderId id, uint64_t owner, bool isTrigger) {
    if (id.value == 0) return;
    // Growing may move the whole table, so Collider pointers must not be held across this call.
    if (id.value >= colliders_.size()) colliders_.resize(id.value + 1);
    Collider& c = colliders_[id.value];
    c.owner = owner;
    c.trigger = isTrigger;
    c.alive = true;
    c.present = true;
}

void ContactTracker::setPresent(ColliderId id, bool present) {
    Collider* c = collider(id);
    if (!c || !c->alive || c->present == present) return;
    c->present = present;
    for (uint64_t key : c->pairs) markDirty(key, pairs_.at(key));
}

void ContactTracker::setTrigger(ColliderId id, bool isTrigger) {
    Collider* c = collider(id);
    if (!c || c->trigger == isTrigger) return;
    c->trigger = isTrigger;
    for (uint64_t key : c->pairs) markDirty(key, pairs_.at(key));
}

// Only the flags change here. The slot and its pairs stay until the next flush, which needs them
// to report the ends.
void ContactTracker::removeCollider(ColliderId id) {
    Collider* c = collider(id);
    if (!c || !c->alive) return;
    c->alive = false;
    c->present = false;
    for (uint64_t key : c->pairs) markDirty(key, pairs_.at(key));
}

ContactTracker::Pair* ContactTracker::pairFor(ColliderId a, ColliderId b, bool create) {
    uint64_t key = keyOf(a, b);
    auto it = pairs_.find(key);
    // An existing pair is returned before the alive check, so end notes still reach the pair of a
    // collider just removed.
    if (it != pairs_.end()) return &it->second;
    if (!create) return nullptr;
    Collider* ca = collider(a);
    Collider* cb = collider(b);
    if (!ca || !cb || !ca->alive || !cb->alive || a == b) return nullptr;
    Pair& p = pairs_[key];
    p.lo = a < b ? a : b;
    p.hi = a < b ? b : a;
    // The owners are copied into the pair, so its events carry them whatever later happens to the
    // collider slots.
    p.ownerLo = collider(p.lo)->owner;
    p.ownerHi = collider(p.hi)->owner;
    ca->pairs.push_back(key);
    cb->pairs.push_back(key);
    return &p;
}

void ContactTracker::markDirty(uint64_t key, Pair& pair) {
    // Later notes keep the first sequence number, so a pair holds the place of its first change
    // since it was last settled.
    if (pair.dirty) return;
    pair.dirty = true;
    pair.noteSeq = ++seq_;
    dirty_.push_back(key);
}

void ContactTracker::solverTouch(ColliderId a, ColliderId b, bool touching) {
    // A new pair is only made for a begin between live colliders; an end finds its pair or is moot.
    Pair* p = pairFor(a, b, touching);
    if (!p) return;
    if (touching) {
        // This is a count, not a flag: with two pieces touching, one end leaves 1 and the pair
        // still touches.
        ++p->solverTouches;
        p->touchedMeanwhile = true;
    } else if (p->solverTouches > 0) {
        --p->solverTouches;
    }
    markDirty(keyOf(a, b), *p);
}

void ContactTracker::overlapTouch(ColliderId a, ColliderId b, bool touching) {
    Pair* p = pairFor(a, b, touching);
    // The overlap pass gives a plain yes or no, so a repeated answer changes nothing and marks
    // nothing.
    if (!p || p->overlap == touching) return;
    p->overlap = touching;
    if (touching) p->touchedMeanwhile = true;
    markDirty(keyOf(a, b), *p);
}

void ContactTracker::erasePair(uint64_t key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    for (ColliderId id : {it->second.lo, it->second.hi}) {
        Collider* c = collider(id);
        if (!c) continue;
        // The order of a collider's keys carries no meaning, so the last key fills the gap instead
        // of shifting the rest.
        auto pos = std::find(c->pairs.begin(), c->pairs.end(), key);
        if (pos != c->pairs.end()) {
            *pos = c->pairs.back();
            c->pairs.pop_back();
        }
    }
    pairs_.erase(it);
}

// Ends the old report first and begins the new one after. If a touching collision pair becomes a
// trigger, the first block takes it off the collision list and the second emits TriggerBegin.
bool ContactTracker::settle(uint64_t key, Pair& p, std::vector<ContactEvent>& out) {
    auto emit = [&out, &p](ContactKind kind) { out.push_back(ContactEvent{kind, p.lo, p.hi, p.ownerLo, p.ownerHi}); };
    const Collider& lo = colliders_[p.lo.value];
    const Collider& hi = colliders_[p.hi.value];
    bool present = lo.present && hi.present;
    bool touching = present && (p.solverTouches > 0 || p.overlap);
    // While a collider is absent the kind last reported is kept, so a flag changed in the meantime
    // cannot alter which end is due.
    bool trigger = present ? (lo.trigger || hi.trigger) : p.reportedTrigger;

    if (p.reported && (!touching || trigger != p.reportedTrigger)) {
        if (p.reportedTrigger) {
            emit(ContactKind::TriggerEnd);
        } else {
            auto pos = std::find(touchingCollisions_.begin(), touchingCollisions_.end(), key);
            // Erased in place rather than swapped with the last, because the continue events
            // follow the order of begin.
            if (pos != touchingCollisions_.end()) touchingCollisions_.erase(pos);
        }
        p.reported = false;
    }
    if (touching && !p.reported) {
        emit(trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin);
        p.reported = true;
        p.reportedTrigger = trigger;
        if (!trigger) {
            touchingCollisions_.push_back(key);
            // Lets flush() leave out the continue event in the same flush that reported the begin.
            p.beganAtFlush = flushes_;
        }
    } else if (!touching && !p.reported && p.touchedMeanwhile && present) {
        // Touched and let go between two flushes: still worth one report.
        emit(trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin);
        if (trigger) emit(ContactKind::TriggerEnd);
    }
    p.dirty = false;
    p.touchedMeanwhile = false;
    // A pair with a collider gone is dropped even if a source still counts it: late notes about
    // it then find no pair and are ignored.
    bool alive = lo.alive && hi.alive;
    // A pair whose collider is merely disabled is kept while a source still counts it, so enabling
    // the collider again can begin it anew.
    return !p.reported && (!alive || (p.solverTouches == 0 && !p.overlap));
}

void ContactTracker::sortDirty() {
    std::sort(dirty_.begin(), dirty_.end(),
              [this](uint64_t x, uint64_t y) { return pairs_.at(x).noteSeq < pairs_.at(y).noteSeq; });
}

void ContactTracker::flushRemovals(std::vector<ContactEvent>& out) {
    if (dirty_.empty()) return;
    sortDirty();
    scratch_.clear();
    std::vector<uint64_t> keep;
    for (uint64_t key : dirty_) {
        Pair& p = pairs_.at(key);
        // Pairs with both colliders present wait for flush(). They stay dirty and keep their
        // sequence number, so their order is not lost.
        if (colliders_[p.lo.value].present && colliders_[p.hi.value].present) {
            keep.push_back(key);
        } else if (settle(key, p, out)) {
            scratch_.push_back(key);
        }
    }
    // The list is replaced before any pair is erased, so it never holds a key that sortDirty()
    // could not look up.
    dirty_.swap(keep);
    for (uint64_t key : scratch_) erasePair(key);
}

void ContactTracker::flush(std::vector<ContactEvent>& out) {
    // Must come before settling, since settle() stamps new collisions with this number.
    ++flushes_;
    if (!dirty_.empty()) {
        sortDirty();
        scratch_.clear();
        for (uint64_t key : dirty_)
            if (settle(key, pairs_.at(key), out)) scratch_.push_back(key);
        dirty_.clear();
        for (uint64_t key : scratch_) erasePair(key);
    }
    // Runs even when nothing changed. Each key here still has its pair, because settle() lets go
    // only of pairs with no open report.
    for (uint64_t key : touchingCollisions_) {
        const Pair& p = pairs_.at(key);
        if (p.beganAtFlush != flushes_)
            out.push_back(ContactEvent{ContactKind::CollisionContinue, p.lo, p.hi, p.ownerLo, p.ownerHi});
    }
}

}  // namespace platform::physics
