#include "board/StickMovement.h"

#include <algorithm>
#include <cmath>

#include "content/Contract.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Runtime.h"

namespace board {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

float R(float v) { return platform::roundHalfEven(v); }

/// The collider that a stick's pick-up switches: a polygon for "Bump" sticks, else a box.
platform::Collider2D* stickCollider(const SceneObject& o, bool bump) {
    if (bump) return o.getComponent<platform::PolygonCollider2D>();
    return o.getComponent<platform::BoxCollider2D>();
}

}  // namespace

void StickMovement::onCreate() { startPosition = restingPointOf(object().position()); }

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

Vec3 StickMovement::restingPointOf(Vec3 p) {
    auto onGrid = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(R(v), lo, hi) : 0.0f; };
    return {onGrid(p.x, kLeft, kRight), onGrid(p.y, kBottom, kTop), 0};
}

// --- pointer ------------------------------------------------------------------------------------

void StickMovement::onPointerPress() {
    // The grab offset comes from the press itself: within a slow frame the pointer may already
    // have moved on, and the drag that follows in the same frame takes it there.
    platform::Input* in = platform::Input::of(runtime());
    pickUp(in ? in->pressPosition() : Vec2{});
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

bool StickMovement::firstTouchIn(platform::TouchPhase phase, Vec2& position, int& id) const {
    platform::Input* in = platform::Input::of(runtime());
    if (!in || in->touchCount() < 1) return false;
    const platform::Touch t = in->touch(0);
    if (t.phase != phase) return false;
    position = t.position;
    id = t.id;
    return true;
}

bool StickMovement::isUnder(Vec2 screen) const {
    // The same reach as the pointer's press: the nearest outline within a fingertip of it.
    platform::Input* in = platform::Input::of(runtime());
    return in && in->pressTargetAt(screen) == &object();
}

void StickMovement::OnTouchDown() {
    Vec2 p;
    int id;
    if (!firstTouchIn(platform::TouchPhase::Began, p, id) || !isUnder(p)) return;
    pickUp(p);
    touchId_ = id;
}

void StickMovement::OnTouchDrag() {
    // Only the stick this touch picked up follows it, wherever the finger goes.
    Vec2 p;
    int id;
    if (held_ && firstTouchIn(platform::TouchPhase::Moved, p, id) && id == touchId_) dragTo(p);
}

void StickMovement::OnTouchUp() {
    // Only a canceled touch lets go here; a touch that ends normally is the pointer's release.
    Vec2 p;
    int id;
    if (held_ && firstTouchIn(platform::TouchPhase::Canceled, p, id) && id == touchId_) release();
}

// --- pick-up, drag, release ---------------------------------------------------------------------

void StickMovement::setTriggers(bool trigger) {
    const bool bump = content::beginsWith(object().name(), content::prefixes::Bump);
    if (platform::Collider2D* own = stickCollider(object(), bump)) own->setTrigger(trigger);
    SceneObject* first = object().child(0);
    if (first && first->compareTag(content::tags::Unbreakable))
        if (platform::Collider2D* part = stickCollider(*first, bump)) part->setTrigger(trigger);
}

void StickMovement::pickUp(Vec2 input) {
    setTriggers(true);
    held_ = true;
    if (platform::Camera* cam = platform::Camera::main()) distance = cam->worldToScreenPoint(object().position()).xy();
    positionX = input.x - distance.x;
    positionY = input.y - distance.y;
}

void StickMovement::dragTo(Vec2 input) {
    if (!held_ || !platform::Camera::main()) return;
    const Vec3 screen{input.x - positionX, input.y - positionY, 0};
    const Vec3 w = GetWorldPositionOnPlane(screen, 0);
    object().setPosition({w.x, w.y, 0});
}

void StickMovement::release() {
    // The pointer and a touch may both let go of one pick-up (a canceled touch on a phone).
    if (!held_) return;
    held_ = false;
    touchId_ = -1;
    setTriggers(false);
    const Drop drop = judgeDrop();
    switch (drop.kind) {
        case DropKind::Back:
            object().setPosition(startPosition);
            lastDrop = "refused";
            break;
        case DropKind::Rest:
            settleAt(drop.at);
            lastDrop = "placed";
            break;
        case DropKind::Swap:
            drop.other->settleAt(startPosition);
            settleAt(drop.at);
            lastDrop = "swapped";
            break;
    }
}

void StickMovement::settleAt(Vec3 p) {
    object().setPosition(p);
    startPosition = p;
}

// --- judging a drop -----------------------------------------------------------------------------

bool StickMovement::fitsAt(const SceneObject& stick, Vec3 at, const SceneObject* partner) {
    platform::PhysicsSystem* physics = platform::PhysicsSystem::current();
    if (!physics) return true;
    for (SceneObject* o : physics->overlapsIfMoved(stick, (at - stick.position()).xy())) {
        if (o == partner) continue;
        if (content::tags::isNoDrop(o->tag()) || o->compareTag(content::tags::Stick)) return false;
    }
    return true;
}

StickMovement::Drop StickMovement::judgeDrop() const {
    const Vec3 here = object().position();
    const Vec3 rest = restingPointOf(here);
    platform::PhysicsSystem* physics = platform::PhysicsSystem::current();
    if (!physics) return {DropKind::Rest, rest, nullptr};
    std::vector<SceneObject*> sticks;
    bool forbidden = false;
    for (SceneObject* o : physics->overlapsIfMoved(object(), (rest - here).xy())) {
        if (o->compareTag(content::tags::Stick))
            sticks.push_back(o);
        else if (content::tags::isNoDrop(o->tag()))
            forbidden = true;
    }
    const Drop back{DropKind::Back, startPosition, nullptr};
    // Another stick decides before the pieces: the held stick would go to that stick's place.
    if (sticks.size() > 1) return back;
    if (sticks.size() == 1) {
        SceneObject* other = sticks.front();
        StickMovement* mover = other->getComponent<StickMovement>();
        if (!mover || mover->held_) return back;
        const Vec3 there = mover->startPosition;
        if (!fitsAt(object(), there, other) || !fitsAt(*other, startPosition, &object())) return back;
        return {DropKind::Swap, there, mover};
    }
    if (forbidden) return back;
    return {DropKind::Rest, rest, nullptr};
}

void StickMovement::placeAt(Vec2 gridPoint) { settleAt({gridPoint.x, gridPoint.y, 0}); }

Vec3 StickMovement::GetWorldPositionOnPlane(Vec3 screenPosition, float z) const {
    platform::Camera* cam = platform::Camera::main();
    if (!cam) return {0, 0, z};
    const platform::Ray ray = cam->screenPointToRay(screenPosition);
    // The plane through (0, 0, z) facing along +z; a parallel ray stays at its origin.
    const float t = ray.direction.z != 0 ? (z - ray.origin.z) / ray.direction.z : 0.0f;
    return ray.at(t);
}

}  // namespace board
