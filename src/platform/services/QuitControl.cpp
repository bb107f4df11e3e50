/*
 * Deactivates its own object at setup when the device cannot quit; a scene without a runtime
 * leaves it untouched.
 */
#include "platform/services/QuitControl.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Device.h"
#include "platform/services/Runtime.h"

namespace platform {

void QuitControl::onSetup() {
    if (scene().hasRuntime() && !runtime().device().canQuit()) object().setActive(false);
}

}  // namespace platform
