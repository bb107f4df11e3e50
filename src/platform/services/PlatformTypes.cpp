/*
 * Fills a component registry with the runtime's built-in component types, pairing text names with
 * pointers to C++ members and, for many numbers, the limits they carry. One function makes a chain
 * of calls per type: add() starts the entry, and field(), operation() and the other calls extend
 * it. The three colliders share a helper for their common fields, and the sound source describes
 * itself. The code keeps no state of its own, so what it produces lives in the registry passed in.
 */
#include "platform/services/PlatformTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/input/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/QuitControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
using namespace physics;
// Shared by collider offsets and both hinge anchors, so these positions keep one common bound.
constexpr Limits kCoordinate = Limits::within(kMaxCoordinate);
constexpr Limits kColliderSize = Limits::positive(kMaxColliderSize);
// User-interface sizes and positions, in reference pixels.
constexpr double kMaxPixels = 100000;
}  // namespace

// Runtime's constructor takes a registry but does not call this, so the caller has to fill it
// before loading scenes that use these types. The quoted names are separate from the C++
// identifiers: renaming a member leaves its text name as it was.
void registerPlatformTypes(ComponentRegistry& r) {
    r.add<Sprite>("Sprite")
        .field("enabled", &Sprite::enabled)
        .field("drawOrder", &Sprite::drawOrder)
        .field("picture", &Sprite::picture)
        .field("colour", &Sprite::colour)
        .field("hidesParts", &Sprite::hidesParts);
    // The one type here with an explicit order. Both numeric ranges start at 0, so a speed of 0 is
    // in range and -1 is not.
    r.add<Animator>("Animator")
        .order(-100)
        .field("clips", &Animator::clips)
        .field("stateLength", &Animator::stateLength, Limits::range(0, 1e6))
        .field("speed", &Animator::speed, Limits::range(0, 1000));
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize, Limits::positive(1000))
        .field("colour", &Text::colour)
        .field("align", &Text::align)
        .field("bold", &Text::bold);
    // Position is bounded with within() and size with range() from 0, both up to kMaxPixels, so a
    // size of 0 is in range but -1 is not.
    r.add<RectPosition>("RectPosition")
        .field("anchor", &RectPosition::anchor, Limits::within(1000))
        .field("anchoredPosition", &RectPosition::anchoredPosition, Limits::within(kMaxPixels))
        .field("size", &RectPosition::size, Limits::range(0, kMaxPixels))
        .field("stretch", &RectPosition::stretch);
    // Mass takes a positive() limit, whereas both drags use ranges that include 0.
    r.add<RigidBody2D>("RigidBody2D")
        .field("bodyType", &RigidBody2D::bodyType, Choices{{"Dynamic", "Kinematic", "Static"}})
        .field("mass", &RigidBody2D::mass, Limits::positive(kMaxMass))
        .field("gravityScale", &RigidBody2D::gravityScale, Limits::within(kMaxGravityScale))
        .field("drag", &RigidBody2D::drag, Limits::range(0, kMaxDrag))
        .field("angularDrag", &RigidBody2D::angularDrag, Limits::range(0, kMaxDrag))
        .field("freezeRotation", &RigidBody2D::freezeRotation)
        .field("restUntilImpulse", &RigidBody2D::restUntilImpulse);
    // A generic lambda, because the builder's type can differ for each collider. The members
    // belong to Collider2D, so a change here reaches the box, circle and polygon alike.
    auto colliderFields = [](auto b) {
        b.field("isTrigger", &Collider2D::isTrigger)
            .field("friction", &Collider2D::friction, Limits::range(0, kMaxFriction))
            .field("bounce", &Collider2D::bounce, Limits::range(0, kMaxBounce))
            .field("density", &Collider2D::density, Limits::range(0, kMaxDensity))
            .field("offset", &Collider2D::offset, kCoordinate);
        // Handing the builder back lets each caller chain its own shape field after the shared
        // ones.
        return b;
    };
    colliderFields(r.add<BoxCollider2D>("BoxCollider2D").base<Collider2D>()).field("size", &BoxCollider2D::size, kColliderSize);
    colliderFields(r.add<CircleCollider2D>("CircleCollider2D").base<Collider2D>()).field("radius", &CircleCollider2D::radius, kColliderSize);
    // Points are positions rather than extents, so they use within() instead of the positive()
    // limit on size and radius, with the same maximum.
    colliderFields(r.add<PolygonCollider2D>("PolygonCollider2D").base<Collider2D>()).field("points", &PolygonCollider2D::points, Limits::within(kMaxColliderSize));
    r.add<HingeJoint2D>("HingeJoint2D")
        .field("connectedBody", &HingeJoint2D::connectedBody)
        .field("anchor", &HingeJoint2D::anchor, kCoordinate)
        .field("connectedAnchor", &HingeJoint2D::connectedAnchor, kCoordinate)
        .field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor);
    // The text name "aspect" is bound to the member aspectOverride, the one field here whose two
    // names differ.
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize, Limits::positive(kMaxCoordinate))
        .field("background", &Camera::background)
        .field("aspect", &Camera::aspectOverride, Limits::range(0, 100));
    // SoundSource lists its own fields in describe(), so changes to them belong there.
    SoundSource::describe(r.add<SoundSource>("SoundSource"));
    r.add<Panel>("Panel")
        .field("colour", &Panel::colour)
        .field("outline", &Panel::outline)
        .field("corner", &Panel::corner, Limits::range(0, kMaxPixels))
        .field("outlineWidth", &Panel::outlineWidth, Limits::range(0, kMaxPixels))
        .field("blocksPointer", &Panel::blocksPointer);
    r.add<Image>("Image").field("picture", &Image::picture).field("colour", &Image::colour).field("enabled", &Image::enabled);
    // Besides its fields, Pager registers two methods as named operations.
    r.add<Pager>("Pager")
        .field("content", &Pager::content)
        .field("titleText", &Pager::titleText)
        .field("titles", &Pager::titles)
        .field("page", &Pager::page)
        .field("previousButton", &Pager::previousButton)
        .field("nextButton", &Pager::nextButton)
        .operation("next", &Pager::next)
        .operation("previous", &Pager::previous);
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onPress", &Button::onPress)
        .validate(&Button::validate);
    // Registered by name alone, as it has no fields to set.
    r.add<QuitControl>("QuitControl");
}

}  // namespace platform
