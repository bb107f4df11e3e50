#pragma once
// The short effects of a block breaking or an explosive going off: each places a copy of its
// effect template where the broken thing was, inside the level the bird plays in, and hides it
// half a second later. One per theme scene; the sequences run on this component, so they
// outlive the block that broke.
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace board {

class BreakAnims : public platform::Component {
public:
    /// Seconds an effect shows before it is deactivated (never destroyed).
    static constexpr double kEffectSeconds = 0.5;

    /// Shows the wood effect ("WoodAnimation") at the block's x and y, z = 0. The block is only
    /// read, at once: the caller may remove it right after.
    void showWoodAnim(platform::SceneObject& WoodBreakable);
    /// Shows the ice effect ("IceAnimation") at the block's x and y, z = 0.
    void showIceAnim(platform::SceneObject& IceBreakable);
    /// Shows the unbreakable-ice effect ("Unbr_Ice_Animation") at the object's x and y, z = 0.
    void showIceUnbrAnim(platform::SceneObject& IceUnbreakable);
    /// Shows the explosion ("TNT_Explosion") at the explosive's x and y, z = 0.
    void showTNT_Explosion_Anim(platform::SceneObject& TNT);

private:
    platform::Sequence ShowWoodAnimation(platform::Vec2 WoodBreakable);
    platform::Sequence ShowIceAnimation(platform::Vec2 IceBreakable);
    platform::Sequence ShowUnbrIceAnimation(platform::Vec2 IceUnbreakable);
    platform::Sequence ShowTNT_Explosion_Animation(platform::Vec2 TNT);
    /// The shared steps: copy the template into the bird's level at `at`, wait, deactivate.
    /// A missing template shows nothing; with no bird in the scene the effect sits at the top.
    platform::Sequence showEffect(std::string_view templatePath, platform::Vec2 at);
};

}  // namespace board
