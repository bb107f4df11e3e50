#pragma once
// A least-recently-used cache with a cost budget (bytes, usually) and an idle limit in frames:
// entries not used for `maxIdleFrames` frames are dropped even when the budget has room.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform {

struct CacheCounters {
    uint64_t hits = 0, misses = 0, evictions = 0;
};

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<>>
class LruCache {
public:
    LruCache(size_t costBudget, long long maxIdleFrames) : budget_(costBudget), maxIdle_(maxIdleFrames) {}

    /// The value stored under a key equal to `key` (any type Hash and Equal accept), marked as
    /// used in `frame`; nullptr when absent.
    template <class K>
    Value* find(const K& key, long long frame) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            ++counters_.misses;
            return nullptr;
        }
        ++counters_.hits;
        it->second->lastUsed = frame;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->value;
    }

    /// Stores `value` under `key` (replacing an equal key) with a budget `cost`; evicts the
    /// least recently used entries beyond the budget, never the new one.
    Value& insert(Key key, Value value, size_t cost, long long frame) {
        if (auto it = index_.find(key); it != index_.end()) erase(it->second);
        entries_.push_front(Entry{std::move(key), std::move(value), cost, frame});
        index_.emplace(entries_.front().key, entries_.begin());
        cost_ += cost;
        while (cost_ > budget_ && entries_.size() > 1) evictBack();
        return entries_.front().value;
    }

    /// Drops entries last used more than the idle limit before `frame`.
    void trim(long long frame) {
        while (!entries_.empty() && frame - entries_.back().lastUsed > maxIdle_) evictBack();
    }

    void clear() {
        index_.clear();
        entries_.clear();
        cost_ = 0;
    }

    size_t size() const { return entries_.size(); }
    size_t cost() const { return cost_; }
    const CacheCounters& counters() const { return counters_; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
        long long lastUsed;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void evictBack() {
        ++counters_.evictions;
        erase(std::prev(entries_.end()));
    }
    void erase(Iterator it) {
        index_.erase(it->key);
        cost_ -= it->cost;
        entries_.erase(it);
    }

    // The index keys refer to keys stored in the list; list nodes never move in memory.
    struct RefHash : Hash {
        using is_transparent = void;
        template <class K>
        size_t operator()(const K& k) const { return Hash::operator()(unwrap(k)); }
    };
    struct RefEqual : Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return Equal::operator()(unwrap(a), unwrap(b)); }
    };
    template <class K>
    static const auto& unwrap(const K& k) {
        if constexpr (std::is_same_v<K, std::reference_wrapper<const Key>>) return k.get();
        else return k;
    }

    size_t budget_;
    long long maxIdle_;
    size_t cost_ = 0;
    std::list<Entry> entries_;
    std::unordered_map<std::reference_wrapper<const Key>, Iterator, RefHash, RefEqual> index_;
    CacheCounters counters_;
};

}  // namespace platform
