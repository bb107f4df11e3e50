#pragma once
// Puts the player's chosen bird and hat into the level being played: the bird is copied from
// "Birds/" + the stored bird name to the level's start point "TempBird" inside the active level
// root, the hat from "Items/" + the stored hat name onto the bird. Runs at scene start and again
// whenever the level flow opens the next level in the same scene.
//
// Runs after the level flow controller (its creation step activates the level root first).
#include <string>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace bird {

class BirdManager : public platform::Component {
public:
    /// Execution order: after level::GameManager (-100), before the default 0.
    static constexpr int kOrder = -50;

    /// Places the bird, then the hat.
    void onCreate() override;

    /// Copies the selected bird to "TempBird" inside the active level root (draw order 3). A
    /// stored name that names no bird places the default bird (the log says so); no "TempBird"
    /// keeps the template's position; no level root leaves the bird at the top of the scene.
    void decideSelectedBird();
    /// Copies the selected hat onto the bird made by the last decideSelectedBird (draw order 4),
    /// at the bird's x and y plus hatOffset, z = 0. A stored name that names no hat places the
    /// default hat; nothing is made when there is no bird.
    void decideSelectedItem();

    /// The hat's offset from the bird in world units: x 0.25 for "RapHat" (else 0), y 1.15 for
    /// "RedEyedFalcon" and "BigBeakedParrot" (else 1).
    static platform::Vec2 hatOffset(std::string_view birdName, std::string_view itemName);
    /// Turns the bird (and the hat on it) to face the way its arrows will send it: left when
    /// their impulses together point left, else as the template has it.
    void faceLaunchDirection();

    /// The bird made by the last decideSelectedBird, or nullptr (none made, or it is gone).
    platform::SceneObject* birdInstanceObject() const { return birdInstance.get(); }
    /// The hat made by the last decideSelectedItem, or nullptr.
    platform::SceneObject* itemInstanceObject() const { return itemInstance.get(); }

private:
    /// The name of the level root the bird belongs in (the global level number of the level in
    /// play), or empty text when the level flow controller is missing in level-map mode.
    std::string levelRootName();

    platform::ObjectRef tempBird;
    std::string birdName;
    platform::ObjectRef birdInstance;
    std::string itemName;
    platform::ObjectRef itemInstance;
};

}  // namespace bird
