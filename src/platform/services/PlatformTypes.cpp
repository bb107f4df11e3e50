#include "platform/services/PlatformTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/input/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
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

void registerPlatformTypes(ComponentRegistry& r) {
    r.add<Sprite>("Sprite")
        .field("enabled", &Sprite::enabled)
        .field("drawOrder", &Sprite::drawOrder)
        .field("picture", &Sprite::picture)
        .field("colour", &Sprite::colour)
        .field("hidesParts", &Sprite::hidesParts);
    r.add<Animator>("Animator")
        .order(-100)
        .field("clips", &Animator::clips)
        .field("stateLength", &Animator::stateLength)
        .field("speed", &Animator::speed);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("colour", &Text::colour)
        .field("align", &Text::align)
        .field("bold", &Text::bold);
    r.add<RectPosition>("RectPosition")
        .field("anchor", &RectPosition::anchor)
        .field("anchoredPosition", &RectPosition::anchoredPosition)
        .field("size", &RectPosition::size);
    r.add<RigidBody2D>("RigidBody2D")
        .field("bodyType", &RigidBody2D::bodyType)
        .field("mass", &RigidBody2D::mass)
        .field("gravityScale", &RigidBody2D::gravityScale)
        .field("drag", &RigidBody2D::drag)
        .field("angularDrag", &RigidBody2D::angularDrag)
        .field("freezeRotation", &RigidBody2D::freezeRotation)
        .field("restUntilImpulse", &RigidBody2D::restUntilImpulse);
    auto colliderFields = [](auto b) {
        b.field("isTrigger", &Collider2D::isTrigger)
            .field("friction", &Collider2D::friction)
            .field("bounce", &Collider2D::bounce)
            .field("density", &Collider2D::density)
            .field("offset", &Collider2D::offset);
        return b;
    };
    colliderFields(r.add<BoxCollider2D>("BoxCollider2D").base<Collider2D>()).field("size", &BoxCollider2D::size);
    colliderFields(r.add<CircleCollider2D>("CircleCollider2D").base<Collider2D>()).field("radius", &CircleCollider2D::radius);
    colliderFields(r.add<PolygonCollider2D>("PolygonCollider2D").base<Collider2D>()).field("points", &PolygonCollider2D::points);
    r.add<HingeJoint2D>("HingeJoint2D")
        .field("connectedBody", &HingeJoint2D::connectedBody)
        .field("anchor", &HingeJoint2D::anchor)
        .field("connectedAnchor", &HingeJoint2D::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor);
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("background", &Camera::background)
        .field("aspect", &Camera::aspectOverride);
    SoundSource::describe(r.add<SoundSource>("SoundSource"));
    r.add<Panel>("Panel")
        .field("colour", &Panel::colour)
        .field("outline", &Panel::outline)
        .field("corner", &Panel::corner)
        .field("outlineWidth", &Panel::outlineWidth)
        .field("blocksPointer", &Panel::blocksPointer);
    r.add<Image>("Image").field("picture", &Image::picture).field("colour", &Image::colour).field("enabled", &Image::enabled);
    r.add<Pager>("Pager")
        .field("content", &Pager::content)
        .field("titleText", &Pager::titleText)
        .field("titles", &Pager::titles)
        .field("page", &Pager::page)
        .operation("next", &Pager::next)
        .operation("previous", &Pager::previous);
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onPress", &Button::onPress)
        .validate(&Button::validate);
    r.add<QuitControl>("QuitControl");
}

}  // namespace platform
