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
                pointerUp(e.position, false);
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
                    pointerUp(e.position, e.kind == InputEvent::Kind::TouchCancel);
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
    releaseCanceled_ = false;
}

void Input::pointerUp(Vec2 p, bool canceled) {
    pointer_ = p;
    held_ = false;
    releasePending_ = true;
    releaseCanceled_ = canceled;
}

namespace {

// The nearest object up the tree from `o` that listens for presses (a stick's cap is part of
// the stick), or nullptr.
SceneObject* listenerOf(SceneObject* o) {
    for (SceneObject* a = o; a; a = a->parent())
        for (auto& c : a->components())
            if (c->type().has(kHookPointerPress) || c->type().has(kHookPointerDrag)) return a;
    return nullptr;
}

}  // namespace

SceneObject* Input::controlAt(SceneContext& context, Vec2 screen) const {
    const Vec2 topLeft{screen.x, context.screenSize().y - screen.y};
    return uiAt ? uiAt(topLeft) : topmostControlAt(context, topLeft);
}

float Input::pressReach(SceneContext& context) const {
    const Camera* cam = Camera::main();
    const Vec2 screen = context.screenSize();
    if (!cam || !(screen.y > 0)) return 0;
    // The camera shows as many world units across the screen's height as it has pixels.
    const float worldPerPixel = cam->visibleSize().y / screen.y;
    return kPressReachPoints * context.pixelsPerPoint() * worldPerPixel;
}

SceneObject* Input::worldTargetAt(SceneContext& context, Vec2 screen) const {
    const Camera* cam = Camera::main();
    if (!cam || !collidersNear) return nullptr;
    const Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    // The nearest outline that belongs to a listener: one the press lies inside comes first.
    for (SceneObject* o : collidersNear(w.xy(), pressReach(context)))
        if (SceneObject* listener = listenerOf(o)) return listener;
    return nullptr;
}

SceneObject* Input::pressTargetAt(Vec2 screen) const {
    if (!context_ || controlAt(*context_, screen)) return nullptr;
    return worldTargetAt(*context_, screen);
}

bool Input::touchById(int id, Touch& out) const {
    for (const Touch& t : touches_)
        if (t.id == id) return out = t, true;
    return false;
}

SceneObject* Input::heldControl() const { return context_ ? context_->scene().get(heldControl_) : nullptr; }

void Input::pressAt(SceneContext& context) {
    Scene& scene = context.scene();
    // A press in a scene's first frame (a touch made while it loaded) meets the scene made
    // whole: the creation steps due this frame, which open the level and make its sticks,
    // run before the press instead of just after it.
    scene.runCreationSteps();
    if (SceneObject* control = controlAt(context, pressAt_)) {
        // User interface first: the press never reaches the world beneath it. A control only
        // takes hold of it here; it acts when let go over it.
        if (ui().hold(*control)) heldControl_ = control->id();
        return;
    }
    if (SceneObject* hit = worldTargetAt(context, pressAt_)) {
        capture_ = hit->id();
        ++colliderPresses_;
        scene.dispatchPointer(*hit, Scene::PointerPhase::Press);
    }
}

void Input::followHeldControl(SceneContext& context) {
    SceneObject* control = context.scene().get(heldControl_);
    if (!control) return void(heldControl_ = {});
    // Sliding off the control (or its going away, or a panel opening over it) gives the press
    // up for good; only a release over it acts, and only when the release is not a cancel.
    const bool over = controlAt(context, pointer_) == control;
    if (releasePending_) {
        heldControl_ = {};
        if (over && !releaseCanceled_) {
            if (ui().release(*control)) ++controlPresses_;
        } else {
            ui().cancelHold(*control);
        }
    } else if (!over) {
        heldControl_ = {};
        ui().cancelHold(*control);
    }
}

void Input::pointer(SceneContext& context) {
    context_ = &context;
    Scene& scene = context.scene();
    if (pressPending_) {
        pressPending_ = false;
        pressAt(context);
    }
    followHeldControl(context);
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
    heldControl_ = {};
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
