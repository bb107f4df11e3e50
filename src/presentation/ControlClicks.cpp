#include "presentation/ControlClicks.h"

#include "content/Contract.h"
#include "platform/ui/Ui.h"
#include "presentation/AudioManager.h"

namespace presentation {

void clickOnEveryPress() {
    platform::ui().onAct = [](platform::SceneObject&) {
        // The table kept across scene loads; none before the main menu has made one.
        if (AudioManager* table = AudioManager::instance) table->Play(content::sounds::Click);
    };
}

}  // namespace presentation
