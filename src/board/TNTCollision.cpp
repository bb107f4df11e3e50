/*
 * Explosive blocks that act through the engine's frame and contact callbacks. A hit by the bird
 * sets this one off; the bird's key flag, read from the scene again in each callback that needs
 * it, decides whether a touching block is destroyed and whether the explosives are cleared away.
 */
#include "board/TNTCollision.h"

#include "bird/BirdMovement.h"
#include "board/BreakAnims.h"
#include "content/Contract.h"
#include "platform/scene/Scene.h"

namespace board {

namespace tags = content::tags;

bool TNTCollision::isArmed() const {
    const auto* bird = scene().findComponent<bird::BirdMovement>();
    return bird != nullptr && bird->isTNTActivated;
}

// Without a BreakAnims component in the scene nothing is shown, and the callers go on to destroy
// their object all the same.
void TNTCollision::explode() {
    if (auto* effects = scene().findComponent<BreakAnims>()) effects->showTNT_Explosion_Anim(object());
}

void TNTCollision::onFrame() {
    if (!isArmed()) return;
    // The first explosive to run removes them all; removal takes effect at the end of the frame.
    for (platform::SceneObject* tnt : scene().findAllByTag(tags::TNT)) tnt->destroy();
}

void TNTCollision::onCollisionContinue(platform::SceneObject& other) {
    if (!other.compareTag(tags::Unbreakable) || !isArmed()) return;
    explode();
    other.destroy();
}

void TNTCollision::onCollisionBegin(platform::SceneObject& other) {
    if (!other.compareTag(tags::Bird)) return;
    explode();
    object().destroy();
}

}  // namespace board
