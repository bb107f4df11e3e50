#pragma once
// A draggable stick: kept on the board every frame, picked up by the pointer (and on phones by
// the first touch) with the offset at which it was grabbed, dragged through the plane z = 0
// under the input, and on release snapped to the nearest grid point, sent back to where it
// rested when it lies over a piece that forbids the drop, or swapped with a stick it met.
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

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
    /// Pointer pick-up, drag and release (the pointer's screen position is the input).
    void onPointerPress() override;
    void onPointerDrag() override;
    void onPointerRelease() override;
    /// A stick met (swap) or a no-drop piece overlapped; both rules are tested on every contact.
    void onTriggerBegin(platform::SceneObject& other) override;
    void onTriggerEnd(platform::SceneObject& other) override;

    /// Brings the stick in over at most one border per call: x first, then y; the other
    /// coordinate is rounded (halves to even) and z becomes 0. A stick on a limit stays.
    void SetBoardBorders();
    /// The world point (world units) on the plane z = `z` under a screen point (pixels, with its
    /// depth); the point is returned even behind the camera. Without a main camera: (0, 0, z).
    platform::Vec3 GetWorldPositionOnPlane(platform::Vec3 screenPosition, float z) const;
    /// Touch counterparts of pick-up, drag and release, for the first touch when it lies on this
    /// stick's own collider and is in phase began, moved, or canceled (not ended) respectively.
    void OnTouchDown();
    void OnTouchDrag();
    void OnTouchUp();

    // --- read-only view of the working state (tests, dumps) -----------------------------------
    /// Where the stick rests, world units.
    platform::Vec3 restingPosition() const { return startPosition; }
    /// Where a release during a stick contact sends it (the other stick's place), world units.
    platform::Vec2 swapTarget() const { return previousPositionCollider; }
    bool inStickContact() const { return isCollided; }
    bool followsInput() const { return enableDrag; }
    bool mayBeDropped() const { return canLocate; }

private:
    void pickUp(platform::Vec2 input);
    void dragTo(platform::Vec2 input);
    void release();
    /// Switches the stick's own collider (polygon for a "Bump" stick, else box) and, when child 0
    /// is tagged "Unbreakable", that child's collider of the same kind.
    void setTriggers(bool trigger);
    /// The first touch's screen position when it is in `phase` and lies on this stick's collider.
    bool firstTouchOnThisStick(int phase, platform::Vec2& position) const;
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
