#pragma once
// The rewarded-advert offers of the end-of-level screen. (Shared fields first; the rest of the
// component follows with its own work.)
#include "platform/scene/Component.h"

namespace menu {

class AdManager : public platform::Component {
public:
    /// Set once an advert's reward has been given on this level; cleared by next level.
    bool isAdWatched = false;
};

}  // namespace menu
