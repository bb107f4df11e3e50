#pragma once
// The weight at a rope's end: a hanging stick (tag "StableStick"), a hanging axe (tag
// "Unbreakable", name beginning "Axe") or a hanging block (tag "Unbreakable", any other name).
// It is hinged below the rope's last link; once the rope is cut and it falls, what it strikes
// decides what becomes of it: a hanging stick turns into a loose stick, an axe breaks open the
// block it hits, a hanging block breaks itself open.
#include <string_view>

#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Component.h"

namespace board {

class StableStick : public platform::Component {
public:
    /// How far below the last link's origin the weight's origin hangs, world units.
    float distanceFromChainEnd = 0.6f;

    /// Hangs this object from `endRB` (the rope's last link): a hinge joint added at run time,
    /// anchored at this object's origin and at (0, -distanceFromChainEnd) in the link's space.
    void ConnectRopeEnd(platform::RigidBody2D& endRB);
    /// What the weight does on striking `other`: at most one of the three cases, by its tag and
    /// name. A broken-open axe target's part joins the bird's level (the block's own level when
    /// the scene has no bird); a hanging block without a child breaks open with nothing copied.
    void onCollisionBegin(platform::SceneObject& other) override;

    /// Whether the replacement stick or the broken-open part has been made (at most once).
    bool childCreated() const { return isChildCreated; }
    /// The loose-stick template a hanging stick of this name turns into ("Red", "Blue",
    /// "Green", "Stable", tested in that order); empty when none applies.
    static std::string_view looseStickFor(std::string_view name);

private:
    /// Replaces the hanging stick by a copy of its loose-stick template at its place, angle and
    /// parent; false (nothing made) when no template applies, one was made already, or the
    /// template is missing.
    bool createStick();
    void hangingStickHits(platform::SceneObject& other);
    void axeHits(platform::SceneObject& other);
    void blockHits(platform::SceneObject& other);
    /// Copies `part` under `parent` at `where`, drawn at the broken-part order, once per weight.
    void copyPartOnce(const platform::SceneObject* part, platform::SceneObject* parent, platform::Vec3 where);
    void play(std::string_view sound);

    bool isChildCreated = false;
};

}  // namespace board
