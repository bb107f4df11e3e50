// The bird's own cycle: resets, the per-frame order, the two ways the player starts it, the
// single launch along the active arrows, facing, the animation parameters and freezing.
#include "bird/BirdMovement.h"

#include <array>
#include <utility>

#include "content/Contract.h"
#include "level/Score.h"
#include "platform/services/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Scene.h"

namespace bird {

namespace names = content::names;
using platform::SceneObject;
using platform::Vec2;

namespace {

// Arrow names in the order they are compared, with their launch directions.
constexpr std::array<std::pair<std::string_view, Vec2>, 8> kArrows{{
    {names::ArrowNW, {-0.5f, 0.5f}},
    {names::ArrowN, {0.0f, 1.0f}},
    {names::ArrowNE, {0.5f, 0.5f}},
    {names::ArrowE, {1.0f, 0.0f}},
    {names::ArrowSE, {0.5f, -0.5f}},
    {names::ArrowS, {0.0f, -1.0f}},
    {names::ArrowSW, {-0.5f, -0.5f}},
    {names::ArrowW, {-1.0f, 0.0f}},
}};

// The animator takes std::string keys: build them once, not every frame.
const std::string& isFlyParameter() {
    static const std::string name(content::anim::IsFly);
    return name;
}
const std::string& candyCountParameter() {
    static const std::string name(content::anim::CandyCount);
    return name;
}

// Facing left is a half turn about the vertical axis, which mirrors the sprite.
const platform::Quat kFacingLeft = platform::Quat::fromEuler({0, 180, 0});
const platform::Quat kFacingRight = platform::Quat::fromEuler({0, 0, 0});

}  // namespace

std::optional<Vec2> BirdMovement::arrowImpulse(std::string_view arrowName) {
    for (const auto& [name, direction] : kArrows)
        if (name == arrowName) return direction * kLaunchImpulse;
    return std::nullopt;
}

void BirdMovement::describe(platform::TypeBuilder<BirdMovement> type) {
    type.field("isTouchedOnBird", &BirdMovement::isTouchedOnBird)
        .field("rb", &BirdMovement::rb)
        .field("isTNTActivated", &BirdMovement::isTNTActivated)
        .field("isMagnetCollected", &BirdMovement::isMagnetCollected)
        .operation("unFreezeBirdMovement", &BirdMovement::unFreezeBirdMovement)
        .sequence("ShowGiddyAnimation", &BirdMovement::ShowGiddyAnimation)
        .sequence("ShowFeatherAnimation", &BirdMovement::ShowFeatherAnimation);
}

// --- creation and frames ------------------------------------------------------------------------

void BirdMovement::onCreate() {
    canTeleport = true;
    isTNTActivated = false;
    wormHoleCount = 0;
    redUnbreakableCount = 0;
    blueUnbreakableCount = 0;
    greenUnbreakableCount = 0;
}

void BirdMovement::onFrame() {
    decideBadGuyAnimation();
    decideAnimation();
    decideBirdRotation();
    getCandiesWithMagnet();
    if (runtime().isPhone()) OnTouchDown();
    if (isMovementStarted && !isMovementStarted_Once) {
        decideMovementDirection();
        isMovementStarted = false;
        isMovementStarted_Once = true;
    }
}

void BirdMovement::decideBadGuyAnimation() {
    SceneObject* badGuy = scene().findByName(names::BadGuy);
    if (badGuy == nullptr) return;
    auto* animator = badGuy->getComponent<platform::Animator>();
    const level::Score* result = score();
    if (animator == nullptr || result == nullptr) return;
    animator->setFloat(candyCountParameter(), float(result->starCount));
}

void BirdMovement::decideAnimation() {
    if (auto* animator = object().getComponent<platform::Animator>())
        animator->setBool(isFlyParameter(), isWingBeatingStarted);
}

void BirdMovement::decideBirdRotation() {
    const platform::RigidBody2D* body = rb.get();
    if (body == nullptr) return;
    const float vx = body->velocity().x;
    // Exactly 0 (or not a number) keeps the orientation as it is.
    const platform::Quat* facing = vx < 0 ? &kFacingLeft : vx > 0 ? &kFacingRight : nullptr;
    // Setting the rotation it already has would change nothing but wake the physics sync.
    if (facing != nullptr && !(object().rotation() == *facing)) object().setRotation(*facing);
}

// --- starting the bird --------------------------------------------------------------------------

void BirdMovement::requestLaunch() {
    isWingBeatingStarted = true;
    isMovementStarted = true;
    isTouchedOnBird = true;
}

void BirdMovement::OnTouchDown() {
    const platform::Input* input = platform::Input::of(runtime());
    if (input == nullptr || input->touchCount() == 0) return;
    const platform::Touch first = input->touch(0);
    if (first.phase != platform::TouchPhase::Began) return;
    // The same reach as the pointer's press: the nearest outline within a fingertip of it.
    if (input->pressTargetAt(first.position) != &object()) return;
    requestLaunch();
    // The arrows stay active (the launch reads them); only their own pictures go.
    if (SceneObject* start = scene().findByName(names::TempBird)) {
        for (size_t i = 0; i < start->childCount(); ++i)
            if (auto* sprite = start->child(i)->getComponent<platform::Sprite>()) sprite->enabled = false;
    }
}

void BirdMovement::onPointerPress() {
    requestLaunch();
    if (SceneObject* start = scene().findByName(names::TempBird)) {
        for (size_t i = 0; i < start->childCount(); ++i)
            if (SceneObject* mark = start->child(i)->child(0)) mark->setActive(false);
    }
}

void BirdMovement::decideMovementDirection() {
    SceneObject* start = scene().findByName(names::TempBird);
    platform::RigidBody2D* body = rb.get();
    if (start == nullptr || body == nullptr) return;
    // Every active arrow adds its own impulse, all in this frame.
    for (size_t i = 0; i < start->childCount(); ++i) {
        const SceneObject* arrow = start->child(i);
        if (!arrow->activeSelf()) continue;
        if (const std::optional<Vec2> impulse = arrowImpulse(arrow->name())) body->addImpulse(*impulse);
    }
}

// --- freezing -----------------------------------------------------------------------------------

void BirdMovement::freezeBirdMovement() {
    if (platform::RigidBody2D* body = rb.get()) body->setFrozen(true);
}

void BirdMovement::unFreezeBirdMovement() {
    if (platform::RigidBody2D* body = rb.get()) body->setFrozen(false);
}

}  // namespace bird
