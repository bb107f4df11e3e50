#include "presentation/Register.h"

#include "platform/scene/ComponentType.h"
#include "presentation/AudioManager.h"

namespace presentation {

void registerPresentationComponents(platform::ComponentRegistry& r) {
    r.add<AudioManager>("AudioManager")
        .field("mixerGroup", &AudioManager::mixerGroup)
        .field("sounds", &AudioManager::sounds)
        .operation("MuteSound", &AudioManager::MuteSound)
        .operation("MuteSoundFalse", &AudioManager::MuteSoundFalse);
}

}  // namespace presentation
