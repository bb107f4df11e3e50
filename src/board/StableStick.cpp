/*
 * Decides what breaks when a hanging stick, an axe or an unbreakable block hits something. The
 * object's own tag and name choose the handler, which leaves a loose stick or broken part behind,
 * starts effects and sounds, and destroys the objects involved. Both ways of leaving a piece share
 * one flag, so an object produces at most one however many contacts it reports. Effects are
 * requested before their target is destroyed, since they read its position. Hanging the object
 * from a rope is a separate job, done on a call from Rope.
 */
#include "board/StableStick.h"

#include "bird/BirdMovement.h"
#include "board/BreakAnims.h"
#include "content/Contract.h"
#include "platform/services/Runtime.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "presentation/AudioManager.h"

namespace board {

namespace tags = content::tags;
namespace prefixes = content::prefixes;
namespace sounds = content::sounds;
using content::beginsWith;

namespace {

bool isBlock(const platform::SceneObject& o) {
    return o.compareTag(tags::Unbreakable) || o.compareTag(tags::Breakable);
}

void drawAt(platform::SceneObject& o, int order) {
    if (auto* sprite = o.getComponent<platform::Sprite>()) sprite->drawOrder = order;
}

}  // namespace

// An empty result means the name has no loose version; createStick then fails and the hanging
// stick stays as it is.
std::string_view StableStick::looseStickFor(std::string_view name) {
    if (beginsWith(name, prefixes::Red)) return content::resources::RedBtnStick;
    if (beginsWith(name, prefixes::Blue)) return content::resources::BlueBtnStick;
    if (beginsWith(name, prefixes::Green)) return content::resources::GreenBtnStick;
    if (beginsWith(name, prefixes::Stable)) return content::resources::Stick;
    return {};
}

void StableStick::ConnectRopeEnd(platform::RigidBody2D& endRB) {
    auto& joint = object().addComponent<platform::HingeJoint2D>();
    // Switched off so that the connected anchor set by hand below is the one used.
    joint.autoConfigureConnectedAnchor = false;
    joint.connectedBody = &endRB;
    joint.anchor = {0, 0};
    // Pins the weight's own origin below the last link: a distance of 0.6 gives the anchor (0,
    // -0.6).
    joint.connectedAnchor = {0, -distanceFromChainEnd};
    joint.apply();
}

void StableStick::play(std::string_view sound) {
    if (auto* table = scene().findComponent<presentation::AudioManager>()) table->Play(sound);
}

// True only when a replacement was made by this call, and callers destroy the stick only then. The
// flag is set after the copy exists, so a template that fails to load does not use up the one
// chance.
bool StableStick::createStick() {
    const std::string_view path = looseStickFor(object().name());
    if (isChildCreated || path.empty()) return false;
    platform::SceneObject* copy = runtime().instantiate(std::string(path), object().parent());
    if (!copy) return false;
    isChildCreated = true;
    copy->setPosition(object().position());
    copy->setEulerAngles(object().eulerAngles());
    drawAt(*copy, content::drawOrder::LooseStick);
    return true;
}

// Does nothing when a piece was already left or there is no part; callers go on to destroy their
// objects either way.
void StableStick::copyPartOnce(const platform::SceneObject* part, platform::SceneObject* parent, platform::Vec3 where) {
    if (isChildCreated || !part) return;
    platform::SceneObject& copy = scene().copyObject(*part, parent);
    copy.setPosition(where);
    drawAt(copy, content::drawOrder::BrokenPart);
    isChildCreated = true;
}

// The tag is checked before the name, so an axe has to be tagged Unbreakable to act as one. An
// object with any other tag, Breakable included, does nothing here and is removed by what hits it.
void StableStick::onCollisionBegin(platform::SceneObject& other) {
    if (object().compareTag(tags::StableStick)) {
        hangingStickHits(other);
    } else if (object().compareTag(tags::Unbreakable)) {
        if (beginsWith(object().name(), prefixes::Axe))
            axeHits(other);
        else
            blockHits(other);
    }
}

void StableStick::hangingStickHits(platform::SceneObject& other) {
    if (other.compareTag(tags::Unbreakable)) {
        // Stops here on a repeated contact too, so the block below is not broken twice by one
        // stick.
        if (!createStick()) return;
        object().destroy();
    } else if (other.compareTag(tags::Breakable)) {
        if (!createStick()) return;
        object().destroy();
        play(sounds::IceBreak);  // for every breakable, wooden ones too
        if (BreakAnims* anims = scene().findComponent<BreakAnims>(); anims && other.activeInTree()) {
            if (beginsWith(other.name(), prefixes::Ice))
                anims->showIceAnim(other);
            else if (beginsWith(other.name(), prefixes::Breakable))
                anims->showWoodAnim(other);
        }
        other.destroy();
    }
}

// A block without a child has no broken part to show, so neither it nor the axe is changed.
void StableStick::axeHits(platform::SceneObject& other) {
    if (other.childCount() < 1 || !isBlock(other)) return;
    // The broken-open part joins the level the bird plays in.
    auto* bird = scene().findComponent<bird::BirdMovement>();
    platform::SceneObject* level = bird ? bird->object().parent() : other.parent();
    copyPartOnce(other.child(0), level, other.position());
    BreakAnims* anims = scene().findComponent<BreakAnims>();
    const std::string& name = other.name();
    // IceUn is tried before Ice, so a name that matches both gets the unbreakable-ice effect.
    if (beginsWith(name, prefixes::IceUn)) {
        play(sounds::IceBreak);
        if (anims) anims->showIceUnbrAnim(other);
    } else if (beginsWith(name, prefixes::Ice)) {
        play(sounds::IceBreak);
        if (anims) anims->showIceAnim(other);
    } else if (beginsWith(name, prefixes::Breakable)) {
        play(sounds::WoodBreak);
        if (anims) anims->showWoodAnim(other);
    }
    other.destroy();
    object().destroy();
}

// This block opens and goes whichever kind of block it meets; the other one is removed only if it
// is Breakable. Two unbreakable blocks therefore each depend on their own handler.
void StableStick::blockHits(platform::SceneObject& other) {
    if (!isBlock(other)) return;
    copyPartOnce(object().child(0), object().parent(), object().position());
    BreakAnims* anims = scene().findComponent<BreakAnims>();
    // Only unbreakable ice has a sound and an effect for its own breaking; other blocks just leave
    // their part.
    if (beginsWith(object().name(), prefixes::IceUn)) {
        play(sounds::IceBreak);
        if (anims) anims->showIceUnbrAnim(object());
    }
    object().destroy();
    if (!other.compareTag(tags::Breakable)) return;
    if (beginsWith(other.name(), prefixes::Ice)) {
        play(sounds::IceBreak);
        if (anims) anims->showIceAnim(other);
    }
    if (beginsWith(other.name(), prefixes::Breakable)) {
        play(sounds::WoodBreak);
        if (anims) anims->showWoodAnim(other);
    }
    other.destroy();
}

}  // namespace board
