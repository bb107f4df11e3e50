#pragma once
// The bird's launch, flight and contacts. (Shared fields first; the rest of the component
// follows with its own work.)
#include "platform/scene/Component.h"

namespace bird {

class BirdMovement : public platform::Component {
public:
    /// Set when the bird collects the explosives' key; explosives read it.
    bool isTNTActivated = false;
    /// Set when the bird collects the magnet; candies are pulled while it holds.
    bool isMagnetCollected = false;
    /// Set when the player has touched the bird to start it.
    bool isTouchedOnBird = false;
};

}  // namespace bird
