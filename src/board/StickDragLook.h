#pragma once
// How a drag looks and sounds, read from the sticks' public state: a held stick lifts and shows
// the grid around it and where it would come to rest (StickDragMarks); letting go slides each
// stick that moved from where it was seen to its new place (both sticks of a swap, a refused stick
// back to its place with a short shake at the end), and a pick-up, a drop on a point and a refused
// drop each have their sound. The slide is a drawn offset only: the sticks are where the drop put
// them from the moment it happened, for play, dumps and the next touch. Nothing changes on screen
// while no stick is held or sliding.
#include <vector>

#include "board/StickDragMarks.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace board {

class StickMovement;

class StickDragLook : public platform::Component {
public:
    /// Runs after the sticks' own frame steps (on phones they let go of a canceled touch there).
    static constexpr int kOrder = 110;
    /// A slide to the new place, and the shake that ends a refused drop (seconds; world units).
    static constexpr float kSlideSeconds = 0.16f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeWidth = 0.12f;
    static constexpr float kShakesPerSecond = 16;
    /// The sound table's names of a pick-up, a drop on a point (or a swap) and a refused drop.
    static constexpr const char* kPickSound = "StickPick";
    static constexpr const char* kDropSound = "StickDrop";
    static constexpr const char* kRefusedSound = "StickRefused";

    void onFrame() override;
    void onDestroy() override;

    // --- read-only view (tests) ---------------------------------------------------------------
    /// The marks of the stick held now (empty objects when none is held).
    const StickDragMarks& marks() const { return marks_; }
    /// Sticks drawn away from their place now.
    size_t slidingCount() const;

private:
    struct Seen {
        platform::ObjectId stick;
        platform::Vec2 at;        // where it was at the end of the last frame
        bool held = false;
        int drops = 0;
        platform::Vec2 slideFrom{};  // drawn offset at the slide's start, world units
        float slideTime = -1;        // seconds into its slide, or < 0 when still
        bool shake = false;
    };

    /// The entry of a stick, made when it is first seen (a level opened: nothing slides).
    Seen& seen(const StickMovement& stick, bool& fresh);
    void follow(StickMovement& stick);
    void startSlide(Seen& s, platform::Vec2 from, platform::Vec2 to, bool shake);
    void stepSlide(Seen& s, platform::SceneObject& stick, float dt);
    void followHeld(StickMovement& stick);
    void play(const char* sound);

    std::vector<Seen> seen_;
    StickDragMarks marks_;
    platform::ObjectId marked_{};  // the stick the marks belong to
};

}  // namespace board
