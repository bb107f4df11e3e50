#pragma once
// An explosive block (tagged "TNT"): it blows up and vanishes when the bird flies into it. Once
// the bird holds the explosives' key, every explosive on the board is removed, and one that is
// in contact with an "Unbreakable" block blasts that block away.
#include "platform/scene/Component.h"

namespace bird {
class BirdMovement;
}

namespace board {

class TNTCollision : public platform::Component {
public:
    /// With the key taken, destroys every object tagged "TNT" (this one included); no effect.
    void onFrame() override;
    /// With the key taken and the other object tagged "Unbreakable": the explosion at this TNT,
    /// and the other object destroyed (coloured unbreakables are not affected).
    void onCollisionContinue(platform::SceneObject& other) override;
    /// The bird: the explosion at this TNT, and this TNT destroyed.
    void onCollisionBegin(platform::SceneObject& other) override;

private:
    /// Whether the scene's bird has collected the key (false when there is no bird).
    bool isArmed() const;
    void explode();
};

}  // namespace board
