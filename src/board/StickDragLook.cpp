#include "board/StickDragLook.h"

#include <algorithm>
#include <cmath>

#include "board/StickMovement.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Runtime.h"
#include "presentation/AudioManager.h"

namespace board {

using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

/// The level root a stick belongs to (its topmost ancestor), or nullptr for a stick at the top.
SceneObject* levelRootOf(const SceneObject& stick) {
    SceneObject* root = stick.parent();
    while (root != nullptr && root->parent() != nullptr) root = root->parent();
    return root;
}

}  // namespace

void StickDragLook::onFrame() {
    const std::vector<StickMovement*> sticks = scene().findAllComponents<StickMovement>();
    // Sticks of a level left behind (or destroyed) are forgotten; a level opened again starts still.
    std::erase_if(seen_, [&](const Seen& s) {
        return std::none_of(sticks.begin(), sticks.end(), [&](const StickMovement* m) { return m->object().id() == s.stick; });
    });
    StickMovement* held = nullptr;
    for (StickMovement* stick : sticks) {
        follow(*stick);
        if (held == nullptr && stick->isHeld()) held = stick;
    }
    if (held != nullptr) {
        followHeld(*held);
    } else if (marked_) {
        marks_.destroy();
        marked_ = {};
    }
}

void StickDragLook::onDestroy() { marks_.destroy(); }

StickDragLook::Seen& StickDragLook::seen(const StickMovement& stick, bool& fresh) {
    const platform::ObjectId id = stick.object().id();
    for (Seen& s : seen_)
        if (s.stick == id) return fresh = false, s;
    fresh = true;
    seen_.push_back({id, stick.object().position().xy(), stick.isHeld(), stick.dropCount()});
    return seen_.back();
}

void StickDragLook::follow(StickMovement& stick) {
    bool fresh = false;
    Seen& s = seen(stick, fresh);
    SceneObject& o = stick.object();
    const Vec2 now = o.position().xy();
    const bool held = stick.isHeld();
    bool refused = false;
    if (!fresh) {
        if (stick.dropCount() != s.drops) {
            refused = stick.lastDropKind() == StickMovement::DropKind::Back;
            play(refused ? kRefusedSound : kDropSound);
        }
        if (held && !s.held) {
            play(kPickSound);
            // Picked up again mid-slide: it is under the finger at once.
            s.slideTime = -1;
            o.setDrawnOffset({}, 0);
        }
    }
    const bool moved = !fresh && !held && !(now == s.at);
    s.held = held;
    s.drops = stick.dropCount();
    if (moved) startSlide(s, s.at, now, refused);
    s.at = now;
    if (s.slideTime >= 0) stepSlide(s, o, moved ? 0.0f : runtime().clock().delta());
}

void StickDragLook::startSlide(Seen& s, Vec2 from, Vec2 to, bool shake) {
    s.slideFrom = from - to;
    s.slideTime = 0;
    s.shake = shake;
}

void StickDragLook::stepSlide(Seen& s, SceneObject& stick, float dt) {
    // A body is drawn by the physics between its steps; only sticks placed by hand slide here.
    if (stick.getComponent<platform::RigidBody2D>() != nullptr) {
        s.slideTime = -1;
        return;
    }
    s.slideTime += dt;
    const float t = s.slideTime;
    const float length = kSlideSeconds + (s.shake ? kShakeSeconds : 0.0f);
    if (t >= length) {
        s.slideTime = -1;
        stick.setDrawnOffset({}, 0);
        return;
    }
    // Eased out: fast away from where it was let go, gentle into its place.
    const float u = std::min(1.0f, t / kSlideSeconds);
    const float left = (1 - u) * (1 - u) * (1 - u);
    Vec2 offset = s.slideFrom * left;
    if (s.shake && t > kSlideSeconds) {
        // A short head-shake that dies away: "not here".
        const float v = (t - kSlideSeconds) / kShakeSeconds;
        offset.x += kShakeWidth * (1 - v) * std::sin(2 * kPi * kShakesPerSecond * (t - kSlideSeconds));
    }
    stick.setDrawnOffset(offset, 0);
}

void StickDragLook::followHeld(StickMovement& stick) {
    SceneObject& o = stick.object();
    if (!(marked_ == o.id())) {
        marks_.destroy();
        marks_ = StickDragMarks(o, levelRootOf(o));
        marked_ = o.id();
    }
    const StickMovement::Drop drop = stick.judgeDrop();
    const bool refused = drop.kind == StickMovement::DropKind::Back;
    // A refused place is marked where the stick would have come to rest, not where it goes back.
    const bool swap = drop.kind == StickMovement::DropKind::Swap && drop.other != nullptr;
    marks_.update(o, refused ? StickMovement::restingPointOf(o.position()) : drop.at, refused,
                  swap ? &drop.other->object() : nullptr, stick.restingPosition());
}

size_t StickDragLook::slidingCount() const {
    return size_t(std::count_if(seen_.begin(), seen_.end(), [](const Seen& s) { return s.slideTime >= 0; }));
}

void StickDragLook::play(const char* sound) {
    if (auto* table = scene().findComponent<presentation::AudioManager>()) table->Play(sound);
}

}  // namespace board
