/*
 * Reads the level's star count every frame and switches the filled candies only when it differs
 * from the count last shown.
 */
#include "presentation/CandyTally.h"

#include "level/Score.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace presentation {

void CandyTally::onFrame() {
    const level::Score* score = scene().findComponent<level::Score>();
    const int collected = score != nullptr ? score->starCount : 0;
    // shown_ starts at -1, so the first frame sets every place even with no candy collected.
    if (collected == shown_) return;
    shown_ = collected;
    for (size_t i = 0; i < object().childCount(); ++i)
        if (platform::SceneObject* place = object().child(i))
            if (platform::SceneObject* filled = place->childCount() > 0 ? place->child(place->childCount() - 1) : nullptr) {
                const bool got = int(i) < collected;
                if (filled->activeSelf() != got) filled->setActive(got);
            }
}

}  // namespace presentation
