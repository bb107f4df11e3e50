/*
 * Turns the stored balance into text each frame and assigns it only when it differs from what the
 * label already holds.
 */
#include "menu/BalanceLabel.h"

#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace menu {

void BalanceLabel::onFrame() {
    auto* label = object().getComponent<platform::Text>();
    if (!label) return;
    std::string text = progress::toText(runtime().prefs().getInt(progress::keys::OwnedCoins));
    if (label->text != text) label->text = std::move(text);
}

}  // namespace menu
