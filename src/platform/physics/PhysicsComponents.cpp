// The physics components' own operations: they reach the world through the bridge, and keep
// their settings when no world is installed (a scene used without physics).
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// --- RigidBody2D ---------------------------------------------------------------------------------

physics::BodyType RigidBody2D::typeValue() const {
    // Any other text, misspellings included, counts as dynamic.
    if (bodyType == "Static") return physics::BodyType::Static;
    if (bodyType == "Kinematic") return physics::BodyType::Kinematic;
    return physics::BodyType::Dynamic;
}

void RigidBody2D::onEnabled() {
    if (PhysicsSystem* s = PhysicsSystem::of(scene())) {
        if (!body_) {
            // Settled before the system is called, so the flag is already right when the system
            // takes in this component. Static and kinematic bodies never rest.
            resting_ = restUntilImpulse && !isCreated() && typeValue() == physics::BodyType::Dynamic;
            s->bodyEnabled(*this);
        }
    }
}

void RigidBody2D::onDisabled() {
    if (system_ && body_) system_->bodyDisabled(*this, false);
}

void RigidBody2D::onDestroy() {
    // The second argument is what tells a destroy from a mere disable.
    if (system_ && body_) system_->bodyDisabled(*this, true);
}

// Ends the resting state and gives the body its configured type. On a frozen body only the flag is
// cleared, so a later release no longer takes the resting branch of setFrozen().
void RigidBody2D::wake() {
    if (!resting_) return;
    resting_ = false;
    if (system_ && body_ && !frozen_) system_->world().setType(body_, typeValue());
}

Vec2 RigidBody2D::velocity() const { return system_ && body_ ? system_->world().velocity(body_) : pendingVelocity_; }

void RigidBody2D::setVelocity(Vec2 v) {
    // Any velocity ends the rest, even zero. Waking comes first so that the type is changed before
    // the velocity is set.
    wake();
    if (system_ && body_) system_->world().setVelocity(body_, v);
    else pendingVelocity_ = v;
}

float RigidBody2D::angularVelocity() const {
    return system_ && body_ ? system_->world().angularVelocityDeg(body_) : pendingAngular_;
}

// Unlike setVelocity() and addImpulse(), this leaves a resting body at rest.
void RigidBody2D::setAngularVelocity(float d) {
    if (system_ && body_) system_->world().setAngularVelocityDeg(body_, d);
    else pendingAngular_ = d;
}

void RigidBody2D::addImpulse(Vec2 impulse) {
    // A resting body is held as kinematic, and the engine ignores impulses on bodies that are not
    // dynamic, so it must be woken first.
    wake();
    // Without a body, impulses add up while a velocity replaces the last one: (1,0) then (2,0)
    // leaves (3,0) pending.
    if (system_ && body_) system_->world().applyImpulse(body_, impulse);
    else pendingImpulse_ += impulse;
}

void RigidBody2D::setFrozen(bool frozen) {
    // Recorded even without a body, as wake() and setBodyType() read it.
    frozen_ = frozen;
    if (!system_ || !body_) return;
    if (!frozen && resting_) {
        // Released before ever being started: back to resting, not falling.
        system_->world().setFrozen(body_, false);
        // Follows the release, so kinematic is the type that stays in force.
        system_->world().setType(body_, physics::BodyType::Kinematic);
        return;
    }
    system_->world().setFrozen(body_, frozen);
}

void RigidBody2D::setBodyType(const std::string& type) {
    bodyType = type;
    // While frozen or resting only the setting changes; for a resting body wake() applies it
    // later.
    if (system_ && body_ && !frozen_ && !resting_) system_->world().setType(body_, typeValue());
}

Vec2 RigidBody2D::bodyPosition() const {
    return system_ && body_ ? system_->world().position(body_) : object().position().xy();
}

// --- colliders -----------------------------------------------------------------------------------

void Collider2D::setTrigger(bool trigger) {
    // The setting is stored first, so it is kept even when there is no world to pass it to.
    isTrigger = trigger;
    if (system_ && id_) system_->world().setTrigger(id_, trigger);
}

void Collider2D::onEnabled() {
    if (PhysicsSystem* s = PhysicsSystem::of(scene())) s->colliderEnabled(*this);
}

void Collider2D::onDisabled() {
    if (system_) system_->colliderDisabled(*this);
}

void Collider2D::onDestroy() {
    if (system_) system_->colliderDisabled(*this);
}

// --- hinge joints --------------------------------------------------------------------------------

void HingeJoint2D::onEnabled() {
    if (PhysicsSystem* s = PhysicsSystem::of(scene())) s->jointEnabled(*this);
}

void HingeJoint2D::onDisabled() {
    if (system_) system_->jointDisabled(*this);
}

void HingeJoint2D::onDestroy() {
    if (system_) system_->jointDisabled(*this);
}

// Settings are read only when a joint is made, so the old one is taken out and a new one made. An
// inactive component just loses its joint and gets a new one when next enabled.
void HingeJoint2D::apply() {
    if (!system_) return;
    system_->jointDisabled(*this);
    if (isActive()) system_->jointEnabled(*this);
}

// Holding an id is not enough: the engine removes a joint along with either of its bodies, so the
// world is asked as well.
bool HingeJoint2D::isJoined() const { return system_ && id_ && system_->world().exists(id_); }

}  // namespace platform
