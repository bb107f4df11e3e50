/*
 * Turns a level's stored solution into what can be drawn: ghost sticks added to the open scene,
 * and the path of the bird from a real play. A ghost is copied from names, transforms and sprites
 * alone, so it takes over neither the tag nor the other components of its stick.
 */
#include "levels/SheetMarks.h"

#include "levels/LevelRunner.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace levels {

namespace {

constexpr int kGhostOrder = 50;
const char* kGhostTint = "#74c0ffc8";  // a pale blue, see-through: where the stick goes, not a stick

/// A sprite-only copy of `from` and of its parts' sprites, under `parent` (or at the top).
platform::SceneObject& copyPictures(platform::Scene& scene, const platform::SceneObject& from,
                                    platform::SceneObject* parent) {
    platform::SceneObject& ghost = scene.createObject("Ghost" + from.name(), parent);
    if (parent) {
        ghost.setLocalPosition(from.localPosition());
        ghost.setLocalRotation(from.localRotation());
        ghost.setLocalScale(from.localScale());
    } else {
        // A top-level ghost takes the world rotation, as it has no parent to supply the rest of
        // it; its position is left to the caller.
        ghost.setRotation(from.rotation());
        ghost.setLocalScale(from.localScale());
    }
    if (const auto* sprite = from.getComponent<platform::Sprite>()) {
        auto& copy = ghost.addComponent<platform::Sprite>();
        copy.picture = sprite->picture;
        copy.colour = kGhostTint;
        copy.drawOrder = kGhostOrder;
    }
    for (size_t i = 0; i < from.childCount(); ++i)
        if (const platform::SceneObject* part = from.child(i)) copyPictures(scene, *part, &ghost);
    return ghost;
}

}  // namespace

void addSolutionGhosts(platform::Scene& scene, const LevelDesc& level) {
    std::vector<platform::SceneObject*> sticks = scene.findAllByTag("Stick");
    // The k-th tagged stick is paired with the k-th solution place, and the shorter list ends the
    // loop.
    for (size_t s = 0; s < sticks.size() && s < level.solution.size(); ++s) {
        copyPictures(scene, *sticks[s], nullptr).setPosition({level.solution[s].x, level.solution[s].y, 0});
    }
}

std::vector<Vec2> solutionFlight(LevelRunner& runner, int theme, int root, const LevelDesc& level) {
    RunResult win = runner.play(Route::LevelMap, theme, root, solutionPlan(level), nullptr, true);
    // Only an error empties the result: a run that loses still gives its path.
    if (!win.error.empty()) return {};
    return win.path;
}

}  // namespace levels
