#pragma once
// How the window's pointer events become the runtime's input events: mouse positions in window
// points and finger positions as fractions of the window, both y down, become screen pixels of the
// drawable with the origin at the bottom-left corner. Kept free of SDL types so tests can feed it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vec.h"

namespace platform {

/// A pointer event as the window reports it.
struct WindowPointerEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, FingerCancel };
    Kind kind = Kind::MouseMove;
    float x = 0, y = 0;      // mouse: window points from the top-left; finger: 0 .. 1 of the window
    bool fromTouch = false;  // a mouse event the system made from a touch (the touch itself counts)
    int button = 1;          // mouse button: 1 left, 2 middle, 3 right
    int touchId = 0;         // finger events: the small id from FingerIds
};

/// The window's size in points and its drawable's size in pixels (larger on HiDPI screens).
struct WindowMetrics {
    Vec2 window{450, 800};
    Vec2 drawable{450, 800};
};

/// The input event a window event stands for: nothing for mouse events made from touches and for
/// buttons other than the left one.
std::optional<InputEvent> toInputEvent(const WindowPointerEvent& event, const WindowMetrics& metrics);

/// Gives each finger that is down a small id (the lowest free one), so touch ids stay 0, 1, ...
/// whatever numbers the system uses.
class FingerIds {
public:
    /// The id of a finger that goes down, moves or goes up; `release` frees it after this event.
    int idFor(int64_t finger, bool release);

private:
    std::vector<int64_t> slots_;  // finger in each id, or -1 when free
    std::vector<bool> used_;
};

}  // namespace platform
