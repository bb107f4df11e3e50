#pragma once
// Pointer and touch input. Hosts (the window, the script runner) push events into one queue;
// each frame the queue becomes the touch list and the pointer state (frame stage 1), and the
// pointer stage (frame stage 3) gives a press to the user interface first: the control under it
// looks pressed while held and acts when let go over it (sliding off gives the press up); else
// to the object of the nearest outline within a finger's reach, which then keeps the capture
// for drags and the release. Only the first touch drives the pointer: a second finger presses
// nothing. Screen positions are pixels from the bottom-left corner, y up.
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

    /// Objects with a collider whose outline lies within `reach` world units of a world point,
    /// the nearest first, a point inside one at distance 0 (set by the physics bridge).
    std::function<std::vector<SceneObject*>(Vec2 world, float reach)> collidersNear;
    /// A world point where a press reaches an object: inside its outline, which a bent stick's
    /// origin is not (set by the physics bridge; without it, the object's origin).
    std::function<Vec2(const SceneObject& o)> pressPointOf;
    /// Finds the topmost user-interface element under a screen point (y down), or nullptr.
    std::function<SceneObject*(Vec2 screenTopLeft)> uiAt;

    /// How far from an outline a press still reaches its object: a fingertip, in interface
    /// points measured on the screen (so it holds at any camera fit and pixel density).
    static constexpr float kPressReachPoints = 44;
    /// That reach in world units for the main camera and the screen as they are now.
    float pressReach(SceneContext& context) const;
    /// The object a press at a screen point reaches: nothing when the user interface takes the
    /// point; else the listener of the nearest outline within reach (one that holds the point
    /// first; among equals the one drawn on top, then the one made last), or nullptr.
    SceneObject* pressTargetAt(Vec2 screen) const;
    /// The touch with an id, when it is down (or ended or canceled this frame).
    bool touchById(int id, Touch& out) const;
    /// The control a press holds and that acts if let go over it, or nullptr.
    SceneObject* heldControl() const;

    void collectInput(SceneContext& context) override;
    void pointer(SceneContext& context) override;
    void sceneUnloading(SceneContext&) override;

    /// The input service of a runtime, or nullptr when none is installed.
    static Input* of(SceneContext& context);

private:
    void pointerDown(Vec2 p);
    void pointerUp(Vec2 p, bool canceled);
    SceneObject* controlAt(SceneContext& context, Vec2 screen) const;
    SceneObject* worldTargetAt(SceneContext& context, Vec2 screen) const;
    /// The press of this frame: a control takes hold of it, else the world.
    void pressAt(SceneContext& context);
    /// A held control: given up when the pointer leaves it, pressed when let go over it.
    void followHeldControl(SceneContext& context);

    std::deque<InputEvent> queue_;
    std::vector<Touch> touches_;
    Vec2 pointer_{};
    Vec2 pressAt_{};
    bool held_ = false;
    bool pressPending_ = false;
    bool releasePending_ = false;
    bool releaseCanceled_ = false;  // the release is a canceled touch: a held control does not act
    ObjectId capture_{};
    ObjectId heldControl_{};
    int pointerTouchId_ = -1;
    int colliderPresses_ = 0;
    int controlPresses_ = 0;
    SceneContext* context_ = nullptr;
};

/// The default user-interface hit test: the last active element (in scene order) with a
/// RectPosition whose box holds the point and that carries a Button or blocks the pointer.
SceneObject* topmostControlAt(SceneContext& context, Vec2 screenTopLeft);

}  // namespace platform
