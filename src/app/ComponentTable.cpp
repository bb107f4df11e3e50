#include "app/ComponentTable.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/PlatformTypes.h"
#include "menu/Register.h"

namespace app {

void registerAllComponents(platform::ComponentRegistry& registry) {
    platform::registerPlatformTypes(registry);
    menu::registerMenuComponents(registry);
}

}  // namespace app
