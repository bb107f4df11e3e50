#pragma once
// Marks a control that quits the application: its object stays hidden where the application
// cannot end itself (a browser tab, which only the player closes), so no control does nothing.
#include "platform/scene/Component.h"

namespace platform {

class QuitControl : public Component {
public:
    void onSetup() override;
};

}  // namespace platform
