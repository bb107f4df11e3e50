/*
 * Plays a short effect at the spot where something broke. Each public call reads the target's
 * position and starts a sequence that holds only that point, and all four kinds end in showEffect
 * with a different template. Because a sequence keeps no reference to the target, the caller may
 * destroy it straight afterwards, but must make the call before doing so.
 */
#include "board/BreakAnims.h"

#include <string>

#include "bird/BirdMovement.h"
#include "content/Contract.h"
#include "platform/services/Runtime.h"
#include "platform/scene/Scene.h"

namespace board {

namespace resources = content::resources;
using platform::SceneObject;
using platform::Vec2;

// The target is read once, here, and reduced to the point the effect needs.
void BreakAnims::showWoodAnim(SceneObject& WoodBreakable) { startSequence(ShowWoodAnimation(WoodBreakable.position().xy())); }
void BreakAnims::showIceAnim(SceneObject& IceBreakable) { startSequence(ShowIceAnimation(IceBreakable.position().xy())); }
void BreakAnims::showIceUnbrAnim(SceneObject& IceUnbreakable) {
    startSequence(ShowUnbrIceAnimation(IceUnbreakable.position().xy()));
}
void BreakAnims::showTNT_Explosion_Anim(SceneObject& TNT) { startSequence(ShowTNT_Explosion_Animation(TNT.position().xy())); }

platform::Sequence BreakAnims::ShowWoodAnimation(Vec2 WoodBreakable) { return showEffect(resources::WoodAnimation, WoodBreakable); }
platform::Sequence BreakAnims::ShowIceAnimation(Vec2 IceBreakable) { return showEffect(resources::IceAnimation, IceBreakable); }
platform::Sequence BreakAnims::ShowUnbrIceAnimation(Vec2 IceUnbreakable) {
    return showEffect(resources::UnbrIceAnimation, IceUnbreakable);
}
platform::Sequence BreakAnims::ShowTNT_Explosion_Animation(Vec2 TNT) { return showEffect(resources::TNTExplosion, TNT); }

platform::Sequence BreakAnims::showEffect(std::string_view templatePath, Vec2 at) {
    SceneObject* effect = runtime().instantiate(std::string(templatePath));
    if (effect == nullptr) co_return;
    // Inside the level object that holds the bird, so it goes with that level.
    if (const auto* bird = scene().findComponent<bird::BirdMovement>()) {
        // Attach first, place second: the position set below is then the final one, whatever the
        // change of parent did.
        if (SceneObject* level = bird->object().parent()) effect->setParent(level, true);
    }
    effect->setPosition({at.x, at.y, 0});
    // The level may take the effect away during the wait, so it is held through a reference and
    // looked up again before it is hidden.
    const platform::ObjectRef shown(effect);
    co_await platform::wait(kEffectSeconds);
    if (SceneObject* e = shown.get()) e->setActive(false);
}

}  // namespace board
