/*
 * Converts between screen pixels and world units by way of a fraction of the view, with the camera
 * at one half. Screen size, aspect and position are read again on each call, so a resize or a
 * camera move counts at once. The two conversions are inverses and must change together.
 */
#include "platform/input/Camera.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace platform {

Camera* Camera::main() {
    Scene* s = Scene::current();
    if (!s) return nullptr;
    // A tagged object without a camera is passed over, not taken as a failure.
    for (SceneObject* o : s->findAllByTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>()) return c;
    return s->findComponent<Camera>();
}

Vec2 Camera::screenSize() const {
    return scene().context() ? scene().context()->screenSize() : Vec2{720, 1280};
}

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Vec2 Camera::visibleSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

Vec2 Camera::centre() const { return object().position().xy(); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 size = screenSize();
    Vec2 vis = visibleSize();
    Vec3 cam = object().position();
    // At half height 5 on 720 x 1280 the view is 5.625 wide, so pixel x 720 lies 2.8125 right of
    // the camera.
    float x = cam.x + (size.x > 0 ? (screen.x / size.x - 0.5f) * vis.x : 0);
    float y = cam.y + (size.y > 0 ? (screen.y / size.y - 0.5f) * vis.y : 0);
    return {x, y, cam.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 size = screenSize();
    Vec2 vis = visibleSize();
    Vec3 cam = object().position();
    float x = vis.x > 0 ? ((world.x - cam.x) / vis.x + 0.5f) * size.x : 0;
    float y = vis.y > 0 ? ((world.y - cam.y) / vis.y + 0.5f) * size.y : 0;
    return {x, y, world.z - cam.z};
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    Vec3 origin = screenToWorldPoint({screen.x, screen.y, kNearClip});
    return {origin, {0, 0, 1}};
}

}  // namespace platform
