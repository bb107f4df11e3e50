#pragma once
// A draggable stick: kept on the board every frame, picked up by the pointer (and on phones by
// the first touch) with the offset at which it was grabbed, and dragged through the plane z = 0
// under the input. When it is let go, the drop is judged where the stick will come to rest (the
// nearest grid point on the board) by asking the physics world what the stick would overlap
// there at that moment: over exactly one other stick the two trade resting places, over two or
// more, or over a piece that forbids the drop, it goes back to where it rested; otherwise it
// rests on that grid point. Nothing is judged from contacts, which only a physics step updates
// and which a frame without a step leaves out of date.
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace platform {
enum class TouchPhase;
class SceneObject;
}  // namespace platform

namespace board {

class StickMovement : public platform::Component {
public:
    /// True from a pointer press on this stick until the pointer is released (hand hints read it).
    bool isTouchedOnStick = false;
    /// How this stick's last drop came out: "placed" (it rests where it was let go), "refused"
    /// (it went back), "swapped" (it traded places with another stick); "" before any drop.
    std::string lastDrop;

    /// Board limits in world units, both ends included.
    static constexpr float kLeft = -4, kRight = 4, kBottom = -8, kTop = 7;

    /// Remembers the resting place: the grid point on the board nearest to where it starts.
    void onCreate() override;
    /// Keeps the stick on the board; on phones then runs the three touch steps, in order.
    void onFrame() override;
    /// Picks the stick up at the pointer's screen position (colliders become triggers).
    void onPointerPress() override;
    /// Moves the stick under the pointer at its grab offset.
    void onPointerDrag() override;
    /// Lets go: the drop is judged and carried out (see judgeDrop).
    void onPointerRelease() override;

    /// Brings the stick in over at most one border per call: x first, then y; the other
    /// coordinate is rounded (halves to even) and z becomes 0. A stick on a limit stays.
    void SetBoardBorders();
    /// The world point (world units) on the plane z = `z` under a screen point (pixels, with its
    /// depth); the point is returned even behind the camera. Without a main camera: (0, 0, z).
    platform::Vec3 GetWorldPositionOnPlane(platform::Vec3 screenPosition, float z) const;
    /// Pick-up by the first touch in phase began, when it lies on this stick (isTouchedOnStick
    /// untouched).
    void OnTouchDown();
    /// Drag by the touch that picked this stick up, in phase moved.
    void OnTouchDrag();
    /// Release by the touch that picked this stick up, in phase canceled; a touch that ends
    /// normally lets go through the pointer.
    void OnTouchUp();

    // --- the drop ----------------------------------------------------------------------------
    enum class DropKind {
        Rest,  // rests at `at`, which becomes its resting place
        Back,  // goes back to its resting place
        Swap,  // goes to `other`'s resting place, and `other` to this stick's
    };
    struct Drop {
        DropKind kind = DropKind::Rest;
        platform::Vec3 at{};                  // where this stick ends up
        StickMovement* other = nullptr;       // the stick it trades places with
    };
    /// What letting go now would do, from the physics world as it is now. A swap needs both
    /// sticks to fit at their new places (no piece that forbids the drop, no third stick).
    Drop judgeDrop() const;
    /// The grid point on the board nearest to a point: both coordinates rounded (halves to
    /// even) and brought within the board's limits; z = 0.
    static platform::Vec3 restingPointOf(platform::Vec3 p);
    /// Puts the resting stick at a grid point (world units), which also becomes where it rests
    /// (taking a move back).
    void placeAt(platform::Vec2 gridPoint);

    // --- read-only view of the working state (tests, dumps) -----------------------------------
    /// Where the stick rests: always a grid point on the board, world units.
    platform::Vec3 restingPosition() const { return startPosition; }
    /// Picked up and not yet let go (by the pointer or a touch).
    bool isHeld() const { return held_; }

private:
    void pickUp(platform::Vec2 input);
    void dragTo(platform::Vec2 input);
    void release();
    /// Puts the stick at a grid point that becomes its resting place.
    void settleAt(platform::Vec3 p);
    /// Switches the stick's own collider (polygon for a "Bump" stick, else box) and, when child 0
    /// is tagged "Unbreakable", that child's collider of the same kind.
    void setTriggers(bool trigger);
    /// The first touch, when it is in `phase`.
    bool firstTouchIn(platform::TouchPhase phase, platform::Vec2& position, int& id) const;
    /// Whether the point query at a screen point reports this stick (or a part of it).
    bool isUnder(platform::Vec2 screen) const;
    /// Whether `stick` lying at `at` would overlap neither a no-drop piece nor a stick other
    /// than `partner`.
    static bool fitsAt(const platform::SceneObject& stick, platform::Vec3 at, const platform::SceneObject* partner);

    platform::Vec3 startPosition{};
    platform::Vec2 distance{};  // the stick's screen position at pick-up, pixels
    float positionX = 0;        // grab offset, pixels
    float positionY = 0;
    bool held_ = false;
    int touchId_ = -1;  // the touch that picked the stick up, or -1
};

}  // namespace board
