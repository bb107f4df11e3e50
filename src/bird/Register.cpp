/*
 * Puts the two bird component types into the registry; BirdMovement supplies its own members
 * through describe(), while BirdManager's order and named operations are given here.
 */
#include "bird/Register.h"

#include "bird/BirdManager.h"
#include "bird/BirdMovement.h"
#include "platform/scene/ComponentType.h"

namespace bird {

void registerBirdComponents(platform::ComponentRegistry& r) {
    BirdMovement::describe(r.add<BirdMovement>("BirdMovement"));
    r.add<BirdManager>("BirdManager")
        .order(BirdManager::kOrder)
        .operation("decideSelectedBird", &BirdManager::decideSelectedBird)
        .operation("decideSelectedItem", &BirdManager::decideSelectedItem);
}

}  // namespace bird
