/*
 * Moves an obstacle a little on each physics step, in a way chosen by the beginning of its
 * object's name. Slides keep their direction in flags that onCreate sets and the movers flip at
 * the limits; a swing has no flags and is steered through its rigid body's angular velocity.
 * Spinning kinds turn first and then slide in the same step.
 */
#include "board/PendulumMovement.h"

#include "content/Contract.h"
#include "platform/services/Runtime.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/SceneObject.h"

namespace board {

namespace prefixes = content::prefixes;
using content::beginsWith;

// A spinning kind has no value of its own: "VerticalCircular" also begins with "Vertical" and so
// slides vertically, while rotateObstacle recognises the longer prefix by itself.
PendulumMovement::Kind PendulumMovement::kind() const {
    const std::string& n = object().name();
    if (beginsWith(n, prefixes::Vertical)) return Kind::Vertical;
    if (beginsWith(n, prefixes::Horizantal)) return Kind::Horizantal;
    if (beginsWith(n, prefixes::CrossLeft)) return Kind::CrossLeft;
    if (beginsWith(n, prefixes::CrossRight)) return Kind::CrossRight;
    if (beginsWith(n, prefixes::Circular)) return Kind::Circular;
    return Kind::None;
}

// A slide that starts strictly between its limits needs this first flag; with all flags false it
// would never move.
void PendulumMovement::onCreate() {
    switch (kind()) {
        case Kind::Vertical: moveUp = true; break;
        case Kind::Horizantal: moveRight = true; break;
        case Kind::CrossLeft: moveLeft = true; break;
        case Kind::CrossRight: moveRight = true; break;
        case Kind::Circular:
            if (auto* body = object().getComponent<platform::RigidBody2D>()) body->setAngularVelocity(speed);
            break;
        case Kind::None: break;
    }
}

void PendulumMovement::onPhysicsStep() {
    // Runs before the slide updates its flags, so a horizontal spinner reverses its spin one step
    // after it turns round.
    rotateObstacle();
    switch (kind()) {
        case Kind::Vertical: moveVertical(); break;
        case Kind::Horizantal: moveHorizantal(); break;
        case Kind::CrossLeft: moveCrossLeft(); break;
        case Kind::CrossRight: moveCrossRight(); break;
        case Kind::Circular: moveCircular(); break;
        case Kind::None: break;
    }
}

float PendulumMovement::step() const { return speed * runtime().clock().delta(); }

void PendulumMovement::moveBy(float dx, float dy) {
    // Read afresh and written back whole, so each move builds on the one before.
    object().setPosition(object().position() + platform::Vec3{dx, dy, 0});
}

void PendulumMovement::rotateObstacle() {
    const std::string& n = object().name();
    float degrees = 0;
    if (beginsWith(n, prefixes::HorizantalCircular))
        degrees = moveLeft ? speed : -speed;  // the direction the last slide left
    else if (beginsWith(n, prefixes::VerticalCircular))
        degrees = -speed;
    else
        return;
    // About the object's own z axis: a fixed angle per step, not scaled by time.
    object().setRotation(object().rotation() * platform::Quat::fromZ(degrees));
}

// The limits are tested before moving, so a slide can pass one by less than a step. With
// y_limit_up 3, y 2.98 and a step of 0.04 it rises to 3.02; the next call flips the flags and
// moves it down to 2.98 at once.
void PendulumMovement::moveVertical() {
    const float s = step();
    if (object().position().y <= y_limit_down) {
        moveUp = true;
        moveDown = false;
    }
    if (object().position().y >= y_limit_up) {
        moveUp = false;
        moveDown = true;
    } else if (moveUp) {
        moveBy(0, s);
    }
    if (moveDown) moveBy(0, -s);
}

void PendulumMovement::slideAcross(float yWhenRight, float yWhenLeft) {
    const float s = step();
    if (object().position().x <= x_limit_left) {
        moveLeft = false;
        moveRight = true;
    }
    if (object().position().x >= x_limit_right) {
        moveLeft = true;
        moveRight = false;
    } else if (moveRight) {
        moveBy(s, 0);
        if (yWhenRight != 0) moveBy(0, yWhenRight * s);
    }
    if (moveLeft) {
        moveBy(-s, 0);
        if (yWhenLeft != 0) moveBy(0, yWhenLeft * s);
    }
}

void PendulumMovement::moveHorizantal() { slideAcross(0, 0); }

// With a step of 0.04, moving left changes x by -0.04 and y by +0.04, and moving right does the
// opposite. Each axis gets the full step, so the diagonal is covered faster than a plain slide.
void PendulumMovement::moveCrossLeft() { slideAcross(-1, +1); }

void PendulumMovement::moveCrossRight() { slideAcross(+1, -1); }

void PendulumMovement::moveCircular() {
    auto* body = object().getComponent<platform::RigidBody2D>();
    if (!body) return;
    platform::Quat r = object().rotation();
    // q is the sine of half the angle, positive counter-clockwise: the form with w >= 0.
    const float q = r.w < 0 ? -r.z : r.z;
    const float w = body->angularVelocity();
    // Acts only while the swing moves away from the bottom, on the side it is heading for; at rest
    // or on the way back it is left to the physics. A limit of 0.3 is about 35 degrees, as the
    // half angle has sine 0.3. x_limit_left must be negative for the other side to be driven.
    if (q > 0 && q < x_limit_right && w > 0 && w < speed)
        body->setAngularVelocity(speed);
    else if (q < 0 && q > x_limit_left && w < 0 && w > -speed)
        body->setAngularVelocity(-speed);
}

}  // namespace board
