#pragma once
// Timed sequences: C++20 coroutines owned by a component. The first step runs inside the call
// that starts it (Component::startSequence); `co_await wait(seconds)` suspends it until that much
// game time has passed (checked once a frame, after the per-frame steps); `co_await nextFrame()`
// suspends it until the next frame. A sequence ends when it returns, when its component's object
// is destroyed, or when its component stops it.
#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

class Sequence {
public:
    struct promise_type {
        double resumeAt = 0;      // game time at which a wait ends
        long long waitFrame = -1;  // frame in which the wait began (never resume in that frame)
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

/// Awaitable returned by wait(): suspends the sequence for `seconds` of game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }
inline WaitSeconds nextFrame() { return WaitSeconds{0}; }

}  // namespace platform
