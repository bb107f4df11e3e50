#pragma once
// Changes to what shows on screen, marked where they happen, so that the drawing knows without
// comparing anything when a frame would look the same as the last one.
//
// - lookRevision() counts every such change in the process: a transform, an object's activity,
//   an object or component made or destroyed, and every write of a new value to a Marked field.
// - Marked<T> is a component field the drawing reads (a sprite's picture, a label's text, a
//   rectangle's size...). It reads like a T and is assigned like a T; an assignment of a value
//   different from the one held counts as a change and gives the field a new stamp, so the
//   drawing can tell a changed field from an unchanged one by one integer comparison.
// Game code writes these fields as plain values (`label->text = "3/300"`); member access goes
// through `->` (`sprite->picture->is_null()`) or get().
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

namespace look_detail {
inline uint64_t g_revision = 1;
}

/// The number of changes to anything drawn so far (never 0, only grows).
inline uint64_t lookRevision() { return look_detail::g_revision; }
/// Counts one change to something drawn; returns the new revision.
inline uint64_t markLookChanged() { return ++look_detail::g_revision; }

template <class T> class Marked;
template <class T> inline constexpr bool isMarked = false;
template <class T> inline constexpr bool isMarked<Marked<T>> = true;

template <class T> class Marked {
public:
    Marked() : stamp_(markLookChanged()) {}
    // Explicit, so that `flag ? field : value` reads the field rather than wrapping the value.
    explicit Marked(const T& v) : value_(v), stamp_(markLookChanged()) {}
    explicit Marked(T&& v) : value_(std::move(v)), stamp_(markLookChanged()) {}
    template <class U>
        requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Marked> &&
                 !std::is_same_v<std::remove_cvref_t<U>, T>)
    explicit Marked(U&& v) : value_(std::forward<U>(v)), stamp_(markLookChanged()) {}
    Marked(const Marked& o) : value_(o.value_), stamp_(markLookChanged()) {}

    Marked& operator=(const Marked& o) { return *this = o.value_; }
    Marked& operator=(const T& v) {
        if (!(value_ == v)) {
            value_ = v;
            stamp_ = markLookChanged();
        }
        return *this;
    }
    Marked& operator=(T&& v) {
        if (!(value_ == v)) {
            value_ = std::move(v);
            stamp_ = markLookChanged();
        }
        return *this;
    }
    template <class U>
        requires(std::is_assignable_v<T&, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Marked> &&
                 !std::is_same_v<std::remove_cvref_t<U>, T>)
    Marked& operator=(U&& v) {
        return *this = T(std::forward<U>(v));
    }

    operator const T&() const { return value_; }
    /// Text fields also read as a view, as the text they hold would.
    operator std::string_view() const
        requires std::is_same_v<T, std::string>
    {
        return value_;
    }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    /// The two questions most asked of a text (or a list): without `->`.
    bool empty() const
        requires requires(const T& v) { v.empty(); }
    {
        return value_.empty();
    }
    auto size() const
        requires requires(const T& v) { v.size(); }
    {
        return value_.size();
    }
    /// For a change made in place (a key of a JSON picture): counted as a change.
    T& edit() {
        stamp_ = markLookChanged();
        return value_;
    }
    /// The revision of the last change of value (or of the field's making).
    uint64_t stamp() const { return stamp_; }

    template <class U>
        requires(!isMarked<U> && requires(const T& a, const U& b) { a == b; })
    friend bool operator==(const Marked& a, const U& b) {
        return a.value_ == b;
    }
    friend bool operator==(const Marked& a, const Marked& b) { return a.value_ == b.value_; }
    friend std::ostream& operator<<(std::ostream& out, const Marked& m)
        requires requires(std::ostream& o, const T& v) { o << v; }
    {
        return out << m.value_;
    }

private:
    T value_{};
    uint64_t stamp_;
};

}  // namespace platform
