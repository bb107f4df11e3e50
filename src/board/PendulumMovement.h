#pragma once
// A self-moving obstacle. The beginning of its object's name picks the motion: a vertical,
// horizontal or diagonal ("CrossLeft", "CrossRight") slide between limits, a spin on top of the
// vertical or horizontal slide ("VerticalCircular", "HorizantalCircular"), or a swing on a joint
// that is driven back up to speed inside a band around the bottom ("Circular").
#include "platform/scene/Component.h"

namespace board {

class PendulumMovement : public platform::Component {
public:
    /// World units per second for slides; degrees per physics step for the spin; degrees per
    /// second of angular velocity for a swing.
    float speed = 0;
    /// Turning heights of a vertical slide, world units.
    float y_limit_up = 0;
    float y_limit_down = 0;
    /// Turning x of horizontal and cross slides (world units); for a swing, the band of the
    /// rotation quaternion's z component.
    float x_limit_left = 0;
    float x_limit_right = 0;

    /// Sets the first direction of a slide, or starts a swing at `speed`.
    void onCreate() override;
    /// Spin first, then the first mover whose prefix the name begins with.
    void onPhysicsStep() override;

    /// Turns the spinning kinds about their own z axis by a fixed angle per step.
    void rotateObstacle();
    // Slides move speed x the step's duration per physics step and turn at their limits.
    /// Up and down between y_limit_down and y_limit_up.
    void moveVertical();
    /// Left and right between x_limit_left and x_limit_right.
    void moveHorizantal();
    /// Along the diagonal falling to the right, turning on x; starts up and to the left.
    void moveCrossLeft();
    /// Along the diagonal rising to the right, turning on x; starts up and to the right.
    void moveCrossRight();
    /// Pushes a swing inside its band back up to `speed` in the direction it turns.
    void moveCircular();

    // --- read-only view of the direction flags (tests) ----------------------------------------
    /// The vertical slide moves up.
    bool movingUp() const { return moveUp; }
    /// The vertical slide moves down.
    bool movingDown() const { return moveDown; }
    /// The horizontal or cross slide moves left.
    bool movingLeft() const { return moveLeft; }
    /// The horizontal or cross slide moves right.
    bool movingRight() const { return moveRight; }

private:
    enum class Kind { None, Vertical, Horizantal, CrossLeft, CrossRight, Circular };
    Kind kind() const;
    float step() const;
    void moveBy(float dx, float dy);
    /// The turning rule shared by the horizontal and cross slides (flags from x), then the move
    /// right or left, each followed by its vertical move (this factor times the step; 0: none).
    void slideAcross(float yWhenRight, float yWhenLeft);

    bool moveUp = false;
    bool moveDown = false;
    bool moveLeft = false;
    bool moveRight = false;
};

}  // namespace board
