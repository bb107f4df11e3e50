#pragma once
// A draggable stick: kept on the board every frame, picked up by the pointer (and on phones by
// the first touch) with the offset at which it was grabbed, dragged through the plane z = 0
// under the input, and on release snapped to the nearest grid point, sent back to where it
// rested when it lies over a piece that forbids the drop, or swapped with a stick it met.
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace platform {
enum class TouchPhase;
}

namespace board {

class StickMovement : public platform::Component {
public:
    /// True from a pointer press on this stick until the pointer is released (hand hints read it).
    bool isTouchedOnStick = false;

    /// Board limits in world units, both ends included.
    static constexpr float kLeft = -4, kRight = 4, kBottom = -8, kTop = 7;

    /// Remembers the resting place and allows dragging and dropping.
    void onCreate() override;
    /// Keeps the stick on the board; on phones then runs the three touch steps, in order.
    void onFrame() override;
    /// Picks the stick up at the pointer's screen position (colliders become triggers).
    void onPointerPress() override;
    /// Moves the stick under the pointer at its grab offset, while dragging is allowed.
    void onPointerDrag() override;
    /// Lets go: to the other stick's place, back to the resting place, or to the nearest grid point.
    void onPointerRelease() override;
    /// A stick met begins a swap; a no-drop piece overlapped forbids the drop (both tested).
    void onTriggerBegin(platform::SceneObject& other) override;
    /// The swap ends (the stick rests where it is now); the no-drop piece allows the drop again.
    void onTriggerEnd(platform::SceneObject& other) override;

    /// Brings the stick in over at most one border per call: x first, then y; the other
    /// coordinate is rounded (halves to even) and z becomes 0. A stick on a limit stays.
    void SetBoardBorders();
    /// The world point (world units) on the plane z = `z` under a screen point (pixels, with its
    /// depth); the point is returned even behind the camera. Without a main camera: (0, 0, z).
    platform::Vec3 GetWorldPositionOnPlane(platform::Vec3 screenPosition, float z) const;
    // The touch counterparts act for the first touch only, when it lies on this stick's own collider.
    /// Pick-up by a touch in phase began (isTouchedOnStick untouched).
    void OnTouchDown();
    /// Drag by a touch in phase moved, while dragging is allowed.
    void OnTouchDrag();
    /// Release by a touch in phase canceled; a touch that ends normally does not let go here.
    void OnTouchUp();

    /// Puts the resting stick at a grid point (world units), which also becomes where it rests
    /// (taking a move back).
    void placeAt(platform::Vec2 gridPoint);

    // --- read-only view of the working state (tests, dumps) -----------------------------------
    /// Where the stick rests, world units.
    platform::Vec3 restingPosition() const { return startPosition; }
    /// Where a release during a stick contact sends it (the other stick's place), world units.
    platform::Vec2 swapTarget() const { return previousPositionCollider; }
    /// A contact with another stick is in progress.
    bool inStickContact() const { return isCollided; }
    /// Dragging moves the stick (false during a stick contact).
    bool followsInput() const { return enableDrag; }
    /// A release now would be placed (false while a no-drop piece is overlapped).
    bool mayBeDropped() const { return canLocate; }

private:
    void pickUp(platform::Vec2 input);
    void dragTo(platform::Vec2 input);
    void release();
    /// Switches the stick's own collider (polygon for a "Bump" stick, else box) and, when child 0
    /// is tagged "Unbreakable", that child's collider of the same kind.
    void setTriggers(bool trigger);
    /// The first touch's screen position when it is in `phase` and lies on this stick's collider.
    bool firstTouchOnThisStick(platform::TouchPhase phase, platform::Vec2& position) const;
    /// Contacts with the stick's own children (its "Unbreakable" part) are not contacts with
    /// another piece: such a part overlaps its stick whenever both are triggers.
    bool isOwnPart(const platform::SceneObject& other) const;

    platform::Vec3 startPosition{};
    platform::Vec2 previousPositionCollider{};
    platform::Vec2 distance{};  // the stick's screen position at pick-up, pixels
    float positionX = 0;        // grab offset, pixels
    float positionY = 0;
    bool isCollided = false;
    bool enableDrag = false;
    bool canLocate = false;
};

}  // namespace board
