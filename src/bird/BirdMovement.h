#pragma once
// The bird: the player starts it (a tap on a phone or a press of the pointer on its collider),
// it receives one impulse along every active arrow under "TempBird", faces its horizontal
// direction of travel and drives its own and "BadGuy"'s animation parameters. Its contacts
// decide the level: candies are counted, the goal ends the level, deadly blocks and explosives
// end it with no stars; on the way it cuts ropes, takes the explosives' key and the magnet,
// passes through wormholes and clears coloured blocks with their switches.
//
// Launch and flight are in BirdMovement.cpp, contacts and their effects in BirdContacts.cpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace platform {
template <class T> class TypeBuilder;
}
namespace level {
class GameManager;
class Score;
}

namespace bird {

class BirdMovement : public platform::Component {
public:
    // --- shared fields -------------------------------------------------------------------------
    /// Set when the player touches or presses the bird; never cleared. The hand hints read it.
    bool isTouchedOnBird = false;
    /// The bird's own rigid body (set in the bird's template).
    platform::Ref<platform::RigidBody2D> rb;
    /// Set when the bird collects the explosives' key; explosives read it.
    bool isTNTActivated = false;
    /// Set when the bird collects the magnet; candies are pulled while it holds.
    bool isMagnetCollected = false;

    // --- fixed values --------------------------------------------------------------------------
    /// Launch impulse per unit of arrow direction.
    static constexpr float kLaunchImpulse = 5.0f;
    /// A held magnet pulls candies within this distance (world units), at this speed (units/s).
    static constexpr float kMagnetReach = 4.5f;
    static constexpr float kMagnetSpeed = 10.0f;
    /// How long the effects show (seconds) and how high above the bird they appear (world units).
    static constexpr double kCandyEffectSeconds = 1.0;
    static constexpr double kGiddyEffectSeconds = 0.75;
    static constexpr double kFeatherEffectSeconds = 0.75;
    static constexpr float kGiddyHeight = 1.0f;
    static constexpr float kFeatherHeight = 1.2f;

    /// The impulse of an arrow by its exact name (direction x 5; diagonals are (±0.5, ±0.5) x 5),
    /// or nothing for any other name.
    static std::optional<platform::Vec2> arrowImpulse(std::string_view arrowName);

    // --- runtime hooks -------------------------------------------------------------------------
    /// Resets the wormhole gate, the key and the coloured-block counters.
    void onCreate() override;
    /// "BadGuy"'s candy count, "isFly", facing, the magnet pull, the touch check (phones only),
    /// then the launch once it has been asked for.
    void onFrame() override;
    /// A press of the pointer on the bird: asks for the launch and hides each arrow's child 0.
    void onPointerPress() override;
    /// Candy, goal, rope, key, magnet, wormhole and coloured switch, told apart by tag.
    void onTriggerBegin(platform::SceneObject& other) override;
    /// Leaving a wormhole sets the gate anew.
    void onTriggerEnd(platform::SceneObject& other) override;
    /// Sticks, breakable blocks, deadly blocks and explosives; the first matching tag decides.
    void onCollisionBegin(platform::SceneObject& other) override;

    /// Clears every constraint of the bird's body (no component calls it).
    void unFreezeBirdMovement();

    // --- read-only state (hand hints, tests) ---------------------------------------------------
    /// The launch has been performed (once per bird).
    bool isLaunched() const { return isMovementStarted_Once; }
    /// The player has started the bird ("isFly", coloured switches).
    bool isStarted() const { return isWingBeatingStarted; }
    /// The wormhole gate: a teleport may happen at the next wormhole entered.
    bool isTeleportOpen() const { return canTeleport; }
    /// 0 after a teleport from hole A to B (and before any), 1 after B to A.
    int lastWormHoleSource() const { return wormHoleCount; }

    /// Registers fields, the public operation and the two effects started by name.
    static void describe(platform::TypeBuilder<BirdMovement> type);

private:
    /// Objects of one tag, looked up once at first need and kept for the bird's life.
    struct TagCache {
        bool filled = false;
        std::vector<platform::ObjectRef> objects;
    };

    // launch and flight
    void decideBadGuyAnimation();
    void decideAnimation();
    void decideBirdRotation();
    void OnTouchDown();
    void requestLaunch();
    void decideMovementDirection();
    void freezeBirdMovement();

    // contacts
    void getCandiesWithMagnet();
    void collectCandy(platform::SceneObject& candy);
    void reachGoal();
    void enterWormHole(platform::SceneObject& hole);
    void leaveWormHole(platform::SceneObject& hole);
    void pressColouredSwitch(platform::SceneObject& button, std::string_view blockTag, TagCache& blocks, int& removed);
    void breakBlock(platform::SceneObject& block);
    void loseLevel(bool hitTNT);
    void fill(TagCache& cache, std::string_view tag);
    void play(std::string_view sound);
    void startHitEffects();
    level::GameManager* gameManager() const;
    level::Score* score() const;
    /// Records on the level flow that the bird died on `killer`, when it is a deadly piece (the
    /// first end of a level counts).
    void recordDeath(const platform::SceneObject& killer);

    // effect sequences
    platform::Sequence ShowCandyAnimation(platform::ObjectRef candy);
    platform::Sequence ShowGiddyAnimation();
    platform::Sequence ShowFeatherAnimation();
    /// Copies a template, attaches it (keeping its world placement) and puts it at (x, y, 0).
    platform::ObjectRef makeEffect(const std::string& templatePath, platform::SceneObject* parent, platform::Vec2 at);

    bool isMovementStarted = false;
    bool isMovementStarted_Once = false;
    bool isWingBeatingStarted = false;
    bool canTeleport = false;
    int wormHoleCount = 0;
    TagCache wormHoles;
    TagCache candies;
    int redUnbreakableCount = 0;
    TagCache redColoredUnbrs;
    int blueUnbreakableCount = 0;
    TagCache blueColoredUnbrs;
    int greenUnbreakableCount = 0;
    TagCache greenColoredUnbrs;
};

}  // namespace bird
