#include "board/StickMovement.h"

#include "content/Contract.h"
#include "platform/services/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"

namespace board {

using platform::Vec2;
using platform::Vec3;

namespace {

float R(float v) { return platform::roundHalfEven(v); }

/// The collider that a stick's pick-up switches: a polygon for "Bump" sticks, else a box.
platform::Collider2D* stickCollider(const platform::SceneObject& o, bool bump) {
    if (bump) return o.getComponent<platform::PolygonCollider2D>();
    return o.getComponent<platform::BoxCollider2D>();
}

}  // namespace

void StickMovement::onCreate() {
    startPosition = object().position();
    enableDrag = true;
    canLocate = true;
}

void StickMovement::onFrame() {
    SetBoardBorders();
    if (!runtime().isPhone()) return;
    OnTouchDown();
    OnTouchDrag();
    OnTouchUp();
}

// --- board borders ------------------------------------------------------------------------------

void StickMovement::SetBoardBorders() {
    const Vec3 p = object().position();
    // The first case that holds wins: a stick beyond a corner comes in over two frames.
    if (p.x < kLeft)
        object().setPosition({kLeft, R(p.y), 0});
    else if (p.x > kRight)
        object().setPosition({kRight, R(p.y), 0});
    else if (p.y < kBottom)
        object().setPosition({R(p.x), kBottom, 0});
    else if (p.y > kTop)
        object().setPosition({R(p.x), kTop, 0});
}

// --- pointer ------------------------------------------------------------------------------------

void StickMovement::onPointerPress() {
    platform::Input* in = platform::Input::of(runtime());
    pickUp(in ? in->pointerPosition() : Vec2{});
    isTouchedOnStick = true;
}

void StickMovement::onPointerDrag() {
    if (platform::Input* in = platform::Input::of(runtime())) dragTo(in->pointerPosition());
}

void StickMovement::onPointerRelease() {
    release();
    isTouchedOnStick = false;
}

// --- touch (phones) -----------------------------------------------------------------------------

bool StickMovement::firstTouchOnThisStick(platform::TouchPhase phase, Vec2& position) const {
    platform::Input* in = platform::Input::of(runtime());
    if (!in || in->touchCount() < 1) return false;
    const platform::Touch t = in->touch(0);
    if (t.phase != phase) return false;
    platform::Camera* cam = platform::Camera::main();
    platform::PhysicsSystem* physics = platform::PhysicsSystem::current();
    if (!cam || !physics) return false;
    const Vec3 world = cam->screenToWorldPoint({t.position.x, t.position.y, 0});
    if (physics->colliderAt(world.xy()) != &object()) return false;
    position = t.position;
    return true;
}

void StickMovement::OnTouchDown() {
    Vec2 p;
    if (firstTouchOnThisStick(platform::TouchPhase::Began, p)) pickUp(p);
}

void StickMovement::OnTouchDrag() {
    Vec2 p;
    if (firstTouchOnThisStick(platform::TouchPhase::Moved, p)) dragTo(p);
}

void StickMovement::OnTouchUp() {
    // Only a canceled touch lets go here; a touch that ends normally is the pointer's release.
    Vec2 p;
    if (firstTouchOnThisStick(platform::TouchPhase::Canceled, p)) release();
}

// --- pick-up, drag, release ---------------------------------------------------------------------

void StickMovement::setTriggers(bool trigger) {
    const bool bump = content::beginsWith(object().name(), content::prefixes::Bump);
    if (platform::Collider2D* own = stickCollider(object(), bump)) own->setTrigger(trigger);
    platform::SceneObject* first = object().child(0);
    if (first && first->compareTag(content::tags::Unbreakable))
        if (platform::Collider2D* part = stickCollider(*first, bump)) part->setTrigger(trigger);
}

void StickMovement::pickUp(Vec2 input) {
    setTriggers(true);
    if (platform::Camera* cam = platform::Camera::main()) distance = cam->worldToScreenPoint(object().position()).xy();
    positionX = input.x - distance.x;
    positionY = input.y - distance.y;
}

void StickMovement::dragTo(Vec2 input) {
    if (!enableDrag || !platform::Camera::main()) return;
    const Vec3 screen{input.x - positionX, input.y - positionY, 0};
    const Vec3 w = GetWorldPositionOnPlane(screen, 0);
    object().setPosition({w.x, w.y, 0});
}

void StickMovement::release() {
    setTriggers(false);
    if (isCollided) {
        object().setPosition({previousPositionCollider.x, previousPositionCollider.y, 0});
        isCollided = false;
    } else if (!canLocate) {
        object().setPosition(startPosition);
        canLocate = true;
    } else {
        const Vec3 p = object().position();
        object().setPosition({R(p.x), R(p.y), 0});
        startPosition = object().position();
    }
}

void StickMovement::placeAt(Vec2 gridPoint) {
    object().setPosition({gridPoint.x, gridPoint.y, 0});
    startPosition = object().position();
}

Vec3 StickMovement::GetWorldPositionOnPlane(Vec3 screenPosition, float z) const {
    platform::Camera* cam = platform::Camera::main();
    if (!cam) return {0, 0, z};
    const platform::Ray ray = cam->screenPointToRay(screenPosition);
    // The plane through (0, 0, z) facing along +z; a parallel ray stays at its origin.
    const float t = ray.direction.z != 0 ? (z - ray.origin.z) / ray.direction.z : 0.0f;
    return ray.at(t);
}

// --- contacts -----------------------------------------------------------------------------------

bool StickMovement::isOwnPart(const platform::SceneObject& other) const {
    for (const platform::SceneObject* a = other.parent(); a; a = a->parent())
        if (a == &object()) return true;
    return false;
}

void StickMovement::onTriggerBegin(platform::SceneObject& other) {
    if (isOwnPart(other)) return;
    if (other.compareTag(content::tags::Stick)) {
        isCollided = true;
        enableDrag = false;
        previousPositionCollider = other.position().xy();
        other.setPosition(startPosition);
    }
    if (content::tags::isNoDrop(other.tag())) canLocate = false;
}

void StickMovement::onTriggerEnd(platform::SceneObject& other) {
    if (isOwnPart(other)) return;
    if (other.compareTag(content::tags::Stick)) {
        isCollided = false;
        enableDrag = true;
        startPosition = object().position();
    }
    if (content::tags::isNoDrop(other.tag())) canLocate = true;
}

}  // namespace board
