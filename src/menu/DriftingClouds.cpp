/*
 * Each cloud's place is worked out afresh from its starting x in home_ and one shared step count,
 * so the spacing between clouds never drifts and only x ever changes.
 */
#include "menu/DriftingClouds.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/services/Runtime.h"

namespace menu {

void DriftingClouds::onCreate() {
    home_.clear();
    for (size_t i = 0; i < object().childCount(); ++i)
        if (const platform::SceneObject* cloud = object().child(i)) home_.push_back(cloud->position().xy());
}

void DriftingClouds::onFrame() {
    const platform::SceneObject* screen = onlyWhile.get();
    if ((screen != nullptr && !screen->activeInTree()) || step <= 0 || width <= 0) return;
    for (const platform::ObjectRef& cover : restWhile)
        if (const platform::SceneObject* o = cover.get(); o != nullptr && o->activeInTree()) return;
    travelled_ += speed * runtime().clock().delta();
    // At speed 0.2 and step 0.03, 0.1 s gives 0.02 and no step; 0.2 s gives 0.04, one step, a
    // shift of 0.03.
    const long steps = long(std::floor(travelled_ / step));
    if (steps == steps_) return;
    steps_ = steps;
    const float shift = float(steps) * step;
    for (size_t i = 0; i < object().childCount() && i < home_.size(); ++i) {
        platform::SceneObject* cloud = object().child(i);
        if (cloud == nullptr) continue;
        float x = std::fmod(home_[i].x - left + shift, width);
        // fmod keeps the sign of its input: with left -24, x -25 gives -1, wrapped to 47.
        if (x < 0) x += width;
        cloud->setPosition({left + x, home_[i].y, cloud->position().z});
    }
}

}  // namespace menu
