#pragma once
// Pointer and touch input. Hosts (the window, the script runner) push events into one queue;
// each frame the queue becomes the touch list and the pointer state (frame stage 1), and the
// pointer stage presses user-interface controls first, else the collider under the pointer,
// which then keeps the capture for drags and the release (frame stage 3).
// Screen positions are pixels from the bottom-left corner, y up.
#include <deque>
#include <functional>
#include <vector>

#include "platform/scene/Subsystem.h"
#include "platform/math/Vec.h"
#include "platform/scene/Handle.h"

namespace platform {

class SceneObject;
class SceneContext;

/// The five phases of a touch, in their usual numbering.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, TouchCancel };
    Kind kind;
    Vec2 position{};  // screen pixels, bottom-left origin
    int touchId = 0;
};

class Input : public Subsystem {
public:
    // --- feeding ------------------------------------------------------------------------------
    void push(const InputEvent& e) { queue_.push_back(e); }
    /// Events still waiting for a frame.
    size_t pending() const { return queue_.size(); }

    // --- what the game reads ------------------------------------------------------------------
    int touchCount() const { return int(touches_.size()); }
    /// Touch number i (0 = the first); a default touch when out of range.
    Touch touch(int i) const { return i >= 0 && i < touchCount() ? touches_[size_t(i)] : Touch{}; }
    /// The pointer's screen position (the mouse, or on a phone the first touch).
    Vec2 pointerPosition() const { return pointer_; }
    /// Where the pointer was last pressed: during a press hook, the press itself, even when the
    /// pointer moved on within the same frame (a slow frame, a quick flick).
    Vec2 pressPosition() const { return pressAt_; }
    bool pointerHeld() const { return held_; }
    /// The object the pointer was pressed on and still holds, or nullptr.
    SceneObject* captured() const;
    /// Presses counted on colliders and on controls (tests read them: a tap counts once).
    int colliderPresses() const { return colliderPresses_; }
    int controlPresses() const { return controlPresses_; }

    /// Finds the object whose collider contains a world point (set by the physics bridge).
    std::function<SceneObject*(Vec2 world)> colliderAt;
    /// A world point where a press reaches an object: inside its outline, which a bent stick's
    /// origin is not (set by the physics bridge; without it, the object's origin).
    std::function<Vec2(const SceneObject& o)> pressPointOf;
    /// Finds the topmost user-interface element under a screen point (y down), or nullptr.
    std::function<SceneObject*(Vec2 screenTopLeft)> uiAt;

    void collectInput(SceneContext& context) override;
    void pointer(SceneContext& context) override;
    void sceneUnloading(SceneContext&) override;

    /// The input service of a runtime, or nullptr when none is installed.
    static Input* of(SceneContext& context);

private:
    void pointerDown(Vec2 p);
    void pointerUp(Vec2 p);

    std::deque<InputEvent> queue_;
    std::vector<Touch> touches_;
    Vec2 pointer_{};
    Vec2 pressAt_{};
    bool held_ = false;
    bool pressPending_ = false;
    bool releasePending_ = false;
    ObjectId capture_{};
    int pointerTouchId_ = -1;
    int colliderPresses_ = 0;
    int controlPresses_ = 0;
    SceneContext* context_ = nullptr;
};

/// The default user-interface hit test: the last active element (in scene order) with a
/// RectPosition whose box holds the point and that carries a Button or blocks the pointer.
SceneObject* topmostControlAt(SceneContext& context, Vec2 screenTopLeft);

}  // namespace platform
