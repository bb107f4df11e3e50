#pragma once
// What a held stick shows while it is dragged: the stick lifted off the board (a copy of its
// pictures a little larger, with a soft shadow under it), the grid points around it, and a
// see-through outline of the stick where letting go would put it, white where the drop is
// allowed and red where it would be refused. The objects live under the level root, so they go
// with their level; they carry pictures only (no collider, no tag), so play is the same as
// without them. Nothing is moved or changed that has not changed since the last update.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/ObjectRef.h"

namespace platform {
class SceneObject;
}

namespace board {

class StickDragMarks {
public:
    /// The lifted copy's size against the stick's, and where its shadow falls (world units).
    static constexpr float kLift = 1.1f;
    static constexpr platform::Vec2 kShadowShift{0.1f, -0.16f};
    /// Grid points shown around the nearest one: those within this many units of it.
    static constexpr int kGridReach = 2;
    /// Draw orders: the grid under every piece, the outline over the pieces, the lifted stick
    /// and its shadow over everything else of the board.
    static constexpr int kGridOrder = 0;
    static constexpr int kMarkOrder = 40;
    static constexpr int kShadowOrder = 44;
    static constexpr int kLiftedOrder = 45;

    StickDragMarks() = default;
    /// Builds the marks of `stick` under `levelRoot` (a root object when there is none); shown
    /// from the first update.
    StickDragMarks(const platform::SceneObject& stick, platform::SceneObject* levelRoot);

    /// Follows the held stick: the lifted copy over it, the grid around the grid point nearest
    /// to it, the outline at `restAt` (refused: in red), and for a swap the outline of the other
    /// stick (`partner`, or nullptr) at `partnerAt`, where it would go.
    void update(const platform::SceneObject& stick, platform::Vec3 restAt, bool refused,
                const platform::SceneObject* partner = nullptr, platform::Vec3 partnerAt = {});
    /// Removes the objects (at the end of the frame).
    void destroy();

    // --- read-only view (tests) ---------------------------------------------------------------
    platform::SceneObject* lifted() const { return lifted_.get(); }
    /// The outline shown now (the allowed or the refused one), or nullptr.
    platform::SceneObject* restingMark() const;
    bool markRefused() const { return refused_; }
    /// The outline of the stick a swap would send away, while one would; else nullptr.
    platform::SceneObject* partnerMark() const;
    /// The grid points shown now, world units.
    std::vector<platform::Vec2> gridPoints() const;

private:
    void layGrid(platform::Vec2 centre);
    void markPartner(const platform::SceneObject* partner, platform::Vec3 at);

    platform::ObjectRef holder_;
    platform::ObjectRef partnerMark_;
    platform::ObjectId partner_{};  // the stick partnerMark_ outlines
    platform::ObjectRef lifted_, shadow_, allowed_, refusedMark_, grid_;
    std::vector<platform::ObjectRef> dots_;
    platform::Vec2 gridCentre_{1e9f, 1e9f};
    bool refused_ = false;
    bool marked_ = false;
};

}  // namespace board
