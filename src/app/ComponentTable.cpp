#include "app/ComponentTable.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/PlatformTypes.h"

namespace app {

void registerAllComponents(platform::ComponentRegistry& registry) {
    platform::registerPlatformTypes(registry);
}

}  // namespace app
