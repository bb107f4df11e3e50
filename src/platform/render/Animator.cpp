/*
 * Plays clips on the object that owns the component: each frame it picks a state from the
 * parameters, advances the time in it and lays the resulting pose over the object's transform and
 * sprite picture. For each transform channel it remembers the authored value and what it last
 * wrote, which lets it recognise changes made elsewhere and give the authored look back when a
 * channel stops being animated or the component is disabled. Tint and visibility are not written
 * to the object but stay in the pose for the drawing to read.
 */
#include "platform/render/Animator.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace platform {

namespace {
// stateName returns a reference, so the "no state" answer needs a string that outlives the call.
const std::string kNoState;
}

Animator::Animator() = default;
Animator::~Animator() = default;

const std::string& Animator::stateName() const {
    return state_ >= 0 && size_t(state_) < parsed_.states.size() ? parsed_.states[size_t(state_)].name : kNoState;
}

// State -1 matches no choice, so the next frame with clips enters its state afresh and sets
// stateLength.
void Animator::onEnabled() {
    elapsed_ = 0;
    state_ = -1;
    clipsRead_ = false;  // clips set after setup (a component added at run time) are read now
}

void Animator::onDisabled() {
    restoreAuthored();
    pose_ = {};
    state_ = -1;
}

void Animator::readClips() {
    // Set before parsing, so a bad description is not parsed again each frame; onEnabled clears
    // it.
    clipsRead_ = true;
    std::string error;
    if (AnimationClips::fromJson(clips, parsed_, error)) return;
    // A bad description plays nothing (the object keeps its authored look); said once.
    if (SceneContext* context = scene().context())
        context->warn("Animator on \"" + object().path() + "\": " + error + "; it plays no clips");
}

void Animator::onFrame() {
    if (!clipsRead_) readClips();
    if (!parsed_.empty()) {
        // Never -1 here, because the list is not empty. Time restarts only when the choice
        // changes, and this frame's delta is still added below, so a new state is first shown one
        // delta in.
        int chosen = parsed_.chooseState(bools_, floats_);
        if (chosen != state_) {
            state_ = chosen;
            elapsed_ = 0;
            stateLength = parsed_.states[size_t(chosen)].length;
        }
    }
    elapsed_ += double(scene().clock().delta()) * speed;
    if (elapsed_ < 0) elapsed_ = 0;  // a negative speed rewinds to the start, not before it
    if (parsed_.empty()) return;
    const ClipState& state = parsed_.states[size_t(state_)];
    const Colour tintBefore = pose_.tint;
    const bool visibleBefore = pose_.visible;
    pose_ = evaluateState(state, runPhase(state, elapsed_));
    // The drawing reads these two from here: a change of either is a change on screen.
    if (!(pose_.tint == tintBefore) || pose_.visible != visibleBefore) markLookChanged();
    applyPose();
}

void Animator::applyPose() {
    SceneObject& o = object();

    // Each channel: adopt a change someone else made (keeping our contribution out of the
    // authored value), then write authored value + pose only when it differs from what is there.
    if (pose_.hasOffset) {
        // Example in x: base 10 and offset 2 wrote 12. If other code then sets 15, the base
        // becomes 15 - (12 - 10) = 13, and an offset of 3 now writes 16.
        Vec3 now = o.localPosition();
        if (!position_.active) position_.base = now;
        else if (!(now == position_.written)) position_.base = now - (position_.written - position_.base);
        position_.active = true;
        Vec3 want = position_.base + Vec3(pose_.offset);
        if (!(want == now)) o.setLocalPosition(want);
        position_.written = want;
    } else if (position_.active) {
        // On release, a foreign change since the last write survives with only our offset removed.
        Vec3 now = o.localPosition();
        o.setLocalPosition(now == position_.written ? position_.base : now - (position_.written - position_.base));
        position_.active = false;
    }

    if (pose_.hasRotation) {
        // The pose is multiplied on the right, so turning back by the degrees last written, also
        // on the right, recovers the base from a changed rotation.
        Quat now = o.localRotation();
        if (!rotation_.active) rotation_.base = now;
        else if (!(now == rotation_.written)) rotation_.base = now * Quat::fromZ(-writtenDegrees_);
        rotation_.active = true;
        Quat want = (rotation_.base * Quat::fromZ(pose_.rotationDegrees)).normalized();
        if (!(want == now)) o.setLocalRotation(want);
        rotation_.written = want;
        writtenDegrees_ = pose_.rotationDegrees;
    } else if (rotation_.active) {
        Quat now = o.localRotation();
        o.setLocalRotation(now == rotation_.written ? rotation_.base : (now * Quat::fromZ(-writtenDegrees_)).normalized());
        rotation_.active = false;
    }

    // A factor of 0 cannot be divided out, so the last known base is kept for that axis.
    auto unscale = [](float value, float factor, float fallback) { return factor != 0 ? value / factor : fallback; };
    if (pose_.hasScale) {
        // Clips scale x and y only, so z is taken over unchanged from the object.
        Vec3 now = o.localScale();
        if (!scale_.active) scale_.base = now;
        else if (!(now == scale_.written))
            scale_.base = {unscale(now.x, writtenScale_.x, scale_.base.x), unscale(now.y, writtenScale_.y, scale_.base.y),
                           now.z};
        scale_.active = true;
        Vec3 want{scale_.base.x * pose_.scale.x, scale_.base.y * pose_.scale.y, scale_.base.z};
        if (!(want == now)) o.setLocalScale(want);
        scale_.written = want;
        writtenScale_ = pose_.scale;
    } else if (scale_.active) {
        Vec3 now = o.localScale();
        o.setLocalScale(now == scale_.written
                            ? scale_.base
                            : Vec3{unscale(now.x, writtenScale_.x, scale_.base.x),
                                   unscale(now.y, writtenScale_.y, scale_.base.y), now.z});
        scale_.active = false;
    }

    Sprite* sprite = o.getComponent<Sprite>();
    if (!sprite) return;
    if (pose_.frame >= 0) {
        // The state is compared too, because frame 0 of two states can be different pictures.
        if (pose_.frame != shownFrame_ || state_ != shownFrameState_) {
            // Saved only once, before the first frame is shown; saving later would store a clip's
            // picture as the authored one.
            if (!pictureSaved_) {
                savedPicture_ = sprite->picture;
                pictureSaved_ = true;
            }
            sprite->picture = parsed_.states[size_t(state_)].frames[size_t(pose_.frame)];
            shownFrame_ = pose_.frame;
            shownFrameState_ = state_;
        }
    } else if (pictureSaved_) {
        sprite->picture = savedPicture_;
        pictureSaved_ = false;
        // Forgetting the shown frame makes the same frame of the same state get written again when
        // it next plays.
        shownFrame_ = shownFrameState_ = -1;
    }
}

void Animator::restoreAuthored() {
    pose_ = {};
    applyPose();  // an empty pose hands every channel and the sprite's picture back
}

}  // namespace platform
