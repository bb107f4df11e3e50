#include "platform/input/Input.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"
#include "platform/input/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Ui.h"

namespace platform {

Input* Input::of(SceneContext& context) { return context.subsystem<Input>(); }

SceneObject* Input::captured() const { return context_ ? context_->scene().get(capture_) : nullptr; }

void Input::collectInput(SceneContext& context) {
    context_ = &context;
    // Touches that ended or were canceled last frame are gone; the rest are stationary until moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    // One press and one release at most per frame, so a tap spans two frames as on a device.
    bool sawDown = false, sawUp = false;
    while (!queue_.empty()) {
        const InputEvent e = queue_.front();
        bool isDown = e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::TouchDown;
        bool isUp = e.kind == InputEvent::Kind::PointerUp || e.kind == InputEvent::Kind::TouchUp ||
                    e.kind == InputEvent::Kind::TouchCancel;
        if ((isDown && (sawDown || sawUp)) || (isUp && sawUp)) break;
        queue_.pop_front();
        sawDown |= isDown;
        sawUp |= isUp;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                pointerDown(e.position);
                break;
            case InputEvent::Kind::PointerMove:
                pointer_ = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                pointerUp(e.position);
                break;
            case InputEvent::Kind::TouchDown:
                touches_.push_back({e.touchId, TouchPhase::Began, e.position});
                // The first touch also drives the pointer, once: it is not a second press.
                if (pointerTouchId_ < 0 && !held_) {
                    pointerTouchId_ = e.touchId;
                    pointerDown(e.position);
                }
                break;
            case InputEvent::Kind::TouchMove:
                for (Touch& t : touches_)
                    if (t.id == e.touchId) {
                        t.position = e.position;
                        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                    }
                if (e.touchId == pointerTouchId_) pointer_ = e.position;
                break;
            case InputEvent::Kind::TouchUp:
            case InputEvent::Kind::TouchCancel:
                for (Touch& t : touches_)
                    if (t.id == e.touchId) {
                        t.position = e.position;
                        t.phase = e.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                    }
                if (e.touchId == pointerTouchId_) {
                    pointerTouchId_ = -1;
                    pointerUp(e.position);
                }
                break;
        }
    }
}

void Input::pointerDown(Vec2 p) {
    pointer_ = p;
    pressAt_ = p;  // a move later in the same frame must not move the press
    held_ = true;
    pressPending_ = true;
}

void Input::pointerUp(Vec2 p) {
    pointer_ = p;
    held_ = false;
    releasePending_ = true;
}

void Input::pointer(SceneContext& context) {
    context_ = &context;
    Scene& scene = context.scene();
    if (pressPending_) {
        pressPending_ = false;
        // A press in a scene's first frame (a touch made while it loaded) meets the scene made
        // whole: the creation steps due this frame, which open the level and make its sticks,
        // run before the press instead of just after it.
        scene.runCreationSteps();
        Vec2 screen = context.screenSize();
        Vec2 topLeft{pressAt_.x, screen.y - pressAt_.y};
        SceneObject* control = uiAt ? uiAt(topLeft) : topmostControlAt(context, topLeft);
        if (control) {
            // User interface first: the press never reaches the world beneath it.
            if (ui().press(*control)) ++controlPresses_;
        } else if (Camera* cam = Camera::main(); cam && colliderAt) {
            Vec3 w = cam->screenToWorldPoint({pressAt_.x, pressAt_.y, 0});
            SceneObject* hit = colliderAt(w.xy());
            // A press on a part's collider belongs to the nearest object up the tree that
            // listens for presses (a stick's cap is part of the stick).
            for (SceneObject* a = hit; a; a = a->parent()) {
                bool listens = false;
                for (auto& c : a->components()) listens |= c->type().has(kHookPointerPress) || c->type().has(kHookPointerDrag);
                if (listens) {
                    hit = a;
                    break;
                }
            }
            if (hit) {
                capture_ = hit->id();
                ++colliderPresses_;
                scene.dispatchPointer(*hit, Scene::PointerPhase::Press);
            }
        }
    }
    if (SceneObject* held = scene.get(capture_)) {
        // A frame that also lets go still carries the moves made before the release (a slow
        // frame holds several input events): the drag takes the pointer there first.
        if ((held_ || releasePending_) && held->activeInTree()) scene.dispatchPointer(*held, Scene::PointerPhase::Drag);
    }
    if (releasePending_) {
        releasePending_ = false;
        // The release goes to the captured object even when the pointer has left its collider.
        if (SceneObject* held = scene.get(capture_)) scene.dispatchPointer(*held, Scene::PointerPhase::Release);
        capture_ = {};
    }
}

void Input::sceneUnloading(SceneContext&) {
    capture_ = {};
    pressPending_ = false;
}

SceneObject* topmostControlAt(SceneContext& context, Vec2 p) {
    Vec2 screen = context.screenSize();
    auto rects = context.scene().findAllComponents<RectPosition>();
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        SceneObject& o = (*it)->object();
        bool blocks = o.getComponent<Button>() != nullptr;
        if (!blocks)
            if (Panel* panel = o.getComponent<Panel>()) blocks = panel->blocksPointer;
        if (!blocks) continue;
        ScreenBox box;
        if (screenBoxOf(o, screen, box) && box.contains(p)) return &o;
    }
    return nullptr;
}

}  // namespace platform
