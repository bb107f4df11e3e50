#pragma once
// Clouds that drift slowly sideways across the title screen's sky: every child of the object
// moves by the same whole step at a time and comes round again past the far edge of a band of
// the given width, so the sky never empties and a still title changes only a few times a
// second. They rest while `onlyWhile` is hidden or a screen of `restWhile` shows (the shop or the
// level map covers the sky).
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace menu {

class DriftingClouds : public platform::Component {
public:
    /// World units per second, and the step the clouds move by (world units).
    float speed = 0.2f;
    float step = 0.03f;
    /// The band the clouds come round in: x from `left`, `width` world units wide.
    float left = -24;
    float width = 48;
    /// The screen whose sky this is, and the screens that cover it.
    platform::ObjectRef onlyWhile;
    std::vector<platform::ObjectRef> restWhile;

    void onCreate() override;
    void onFrame() override;

private:
    std::vector<platform::Vec2> home_;  // each cloud's place at the start
    float travelled_ = 0;
    long steps_ = 0;
};

}  // namespace menu
