#pragma once
// A label that shows the coin balance ("OwnedCoins") every frame, for screens that cover the
// title's own balance (the shop).
#include "platform/scene/Component.h"

namespace menu {

class BalanceLabel : public platform::Component {
public:
    void onFrame() override;
};

}  // namespace menu
