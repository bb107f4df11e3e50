#pragma once
// What one free hint shows: a see-through outline of a stick at its place in the level's
// solution, and a dotted path to it from where the stick lies now. The objects live under the
// level root, so they go with their level; they carry pictures only (no collider, no tag), so
// the level plays exactly as without them.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/ObjectRef.h"

namespace platform {
class SceneObject;
}

namespace presentation {

class HintGhost {
public:
    /// Draw order of the outline (with the board's blocks, under sticks and candies) and of the
    /// path's dots (under every piece, so the path runs behind what it crosses).
    static constexpr int kOutlineOrder = 1;
    static constexpr int kPathOrder = 0;
    /// Distance between two dots of the path, and the stretch left clear at each end (about
    /// half a stick, so the dots run between the stick and its outline), world units.
    static constexpr float kDotSpacing = 0.6f;
    static constexpr float kClearAtEnds = 1.1f;

    HintGhost() = default;
    /// Builds the outline of `stick` (its pictures and those of its parts, at its rotation) at
    /// the grid point `at`, under `levelRoot`; hidden until the first update.
    HintGhost(const platform::SceneObject& stick, platform::Vec2 at, platform::SceneObject& levelRoot);

    /// Shows the outline with a path from `stickPosition`, or hides both. Moves nothing that
    /// has not changed.
    void update(bool visible, platform::Vec2 stickPosition);
    /// Removes the objects (at the end of the frame).
    void destroy();

    /// The outline object, or nullptr once it is gone.
    platform::SceneObject* outline() const { return outline_.get(); }
    /// The path's dots that show now.
    std::vector<platform::SceneObject*> visibleDots() const;

private:
    void layPath(platform::Vec2 from);

    platform::ObjectRef holder_;   // the outline and the dots
    platform::ObjectRef outline_;
    std::vector<platform::ObjectRef> dots_;
    platform::Vec2 at_{};
    platform::Vec2 pathFrom_{};
    bool visible_ = false;
    bool pathLaid_ = false;
};

}  // namespace presentation
