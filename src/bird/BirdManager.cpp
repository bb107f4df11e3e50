/*
 * Puts the chosen bird at the start point, sets the chosen hat on it and turns the pair toward the
 * launch. The steps share birdInstance, tempBird and birdName, so their order matters: the hat
 * needs the bird's name and position, and the turn needs both the bird and the start point. When
 * no bird is made, birdInstance stays empty and the later steps place and turn nothing.
 */
#include "bird/BirdManager.h"

#include "bird/BirdMovement.h"
#include "bird/Selection.h"

#include "content/Contract.h"
#include "level/GameManager.h"
#include "platform/services/Runtime.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace bird {

namespace keys = progress::keys;
namespace names = content::names;
using platform::SceneObject;

namespace {
constexpr float kHatHeight = 1.0f;
constexpr float kTallBirdHatHeight = 1.15f;
constexpr float kRapHatShift = 0.25f;

void setDrawOrder(SceneObject& o, int order) {
    if (auto* sprite = o.getComponent<platform::Sprite>()) sprite->drawOrder = order;
}
}  // namespace

platform::Vec2 BirdManager::hatOffset(std::string_view birdName, std::string_view itemName) {
    const bool tallBird = birdName == names::RedEyedFalcon || birdName == names::BigBeakedParrot;
    return {itemName == names::RapHat ? kRapHatShift : 0.0f, tallBird ? kTallBirdHatHeight : kHatHeight};
}

void BirdManager::onCreate() {
    decideSelectedBird();
    decideSelectedItem();
    // Comes last so that the hat, by now a child of the bird, turns with it. Neither placing step
    // turns the bird itself.
    faceLaunchDirection();
}

void BirdManager::faceLaunchDirection() {
    SceneObject* bird = birdInstance.get();
    const SceneObject* start = tempBird.get();
    if (bird == nullptr || start == nullptr) return;
    float x = 0;
    for (size_t i = 0; i < start->childCount(); ++i) {
        const SceneObject* arrow = start->child(i);
        if (arrow == nullptr || !arrow->activeSelf()) continue;
        // Reads the same table and skips the same inactive arrows as the launch, so facing and
        // flight agree. ArrowW (-5) with ArrowNE (2.5) sums to -2.5 and turns the bird; ArrowW
        // with ArrowE sums to 0 and leaves it alone.
        if (const auto impulse = BirdMovement::arrowImpulse(arrow->name())) x += impulse->x;
    }
    // A half turn about the vertical axis mirrors the bird, as it faces left in flight.
    if (x < 0) bird->setRotation(platform::Quat::fromEuler({0, 180, 0}));
}

std::string BirdManager::levelRootName() {
    platform::Runtime& rt = runtime();
    const level::GameManager* game = scene().findComponent<level::GameManager>();
    if (rt.prefs().getInt(keys::StartIndex) != 0) {
        if (game == nullptr) return {};
        return progress::toText(progress::levelNumberInLevelMap(game->currentLevelIndexLevels, rt.activeBuildIndex()));
    }
    // The level the flow controller opened; it equals "ProgressedLevel" unless the stored
    // progress named no level of this scene and the controller opened the nearest one instead.
    const int progressed = game != nullptr ? game->currentLevelIndexDefault : rt.prefs().getInt(keys::ProgressedLevel);
    const int n = progress::levelNumberInContinue(progressed);
    rt.log().detail("nasıl " + progress::toText(n));
    return progress::toText(n);
}

void BirdManager::decideSelectedBird() {
    platform::Runtime& rt = runtime();
    tempBird = platform::ObjectRef(scene().findByName(names::TempBird));
    // Holds the name actually in use, default included, so hatOffset later measures the bird that
    // is shown.
    birdName = birdInUse(rt, true);
    SceneObject* bird = rt.instantiate(content::resources::bird(birdName));
    // Stored before the null check, so a failed copy also clears the reference to an earlier bird.
    birdInstance = platform::ObjectRef(bird);
    if (bird == nullptr) return;  // no template: nothing is made, and no hat follows
    const std::string rootName = levelRootName();
    if (!rootName.empty()) {
        if (SceneObject* root = scene().findByName(rootName)) bird->setParent(root, true);
    }
    setDrawOrder(*bird, content::drawOrder::Bird);
    // Set after the parenting, so the start point has the last word on where the bird stands.
    if (const SceneObject* start = tempBird.get()) bird->setPosition(start->position());
}

void BirdManager::decideSelectedItem() {
    platform::Runtime& rt = runtime();
    itemName = hatInUse(rt, true);
    SceneObject* bird = birdInstance.get();
    if (bird == nullptr) {
        itemInstance = {};
        return;
    }
    SceneObject* hat = rt.instantiate(content::resources::item(itemName));
    itemInstance = platform::ObjectRef(hat);
    if (hat == nullptr) return;
    hat->setParent(bird, true);
    setDrawOrder(*hat, content::drawOrder::Hat);
    // With the bird at (2, -3), RapHat on RedEyedFalcon lands at (2.25, -1.85).
    const platform::Vec2 offset = hatOffset(birdName, itemName);
    const platform::Vec3 at = bird->position();
    hat->setPosition({at.x + offset.x, at.y + offset.y, 0});
}

}  // namespace bird
