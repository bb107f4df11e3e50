#pragma once
// How a button's state changes its look.
#include "platform/render/Colour.h"
#include "platform/render/DrawList.h"

namespace platform {

struct ButtonLook {
    Colour panel;       // the panel's colour in this state
    Colour label;       // the label's colour in this state
    float offsetY = 0;  // screen pixels the panel and label move down
};

/// Normal: as given. Pressed: colours 25% darker, 2 px lower. Disabled: colours mostly grey
/// (70% toward their own brightness) at half alpha.
ButtonLook buttonLook(const ButtonItem& button);

}  // namespace platform
