/*
 * Fills the caller's registry by passing it to one register function after another, the platform's
 * types first and then those of each game module, board being called twice because its break
 * components have a function of their own.
 */
#include "app/ComponentTable.h"

#include "platform/scene/ComponentType.h"
#include "platform/services/PlatformTypes.h"
#include "level/Register.h"
#include "presentation/Register.h"
#include "menu/Register.h"
#include "board/Register.h"
#include "bird/Register.h"
#include "board/RegisterBreak.h"

namespace app {

void registerAllComponents(platform::ComponentRegistry& registry) {
    platform::registerPlatformTypes(registry);
    level::registerLevelComponents(registry);
    presentation::registerPresentationComponents(registry);
    menu::registerMenuComponents(registry);
    board::registerBoardComponents(registry);
    bird::registerBirdComponents(registry);
    board::registerBreakComponents(registry);
}

}  // namespace app
