#pragma once
// Free hints: each press of the Hint control shows where one more stick of the level's stored
// solution belongs, as an outline at its place with a dotted path from the stick. Sticks that
// already lie at their place are skipped; a shown place hides while its stick lies on it. The
// hints are free and unlimited, write nothing to the store and change nothing in play; each
// press is reported to the analytics reporter. They are offered until the bird is tapped, and
// the control greys out while every place is shown or taken.
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/HintGhost.h"

namespace level {
class LevelSolution;
}

namespace presentation {

class HintManager : public platform::Component {
public:
    /// Runs after the sticks have moved in a frame, so the paths start where the sticks are.
    static constexpr int kOrder = 100;

    /// The Hint control (set in the scene): pressable while a place is left to show, until the
    /// bird is tapped.
    platform::Ref<platform::Button> hintButton;

    /// Follows the level in play: the shown places, their paths and the control's state.
    void onFrame() override;
    /// Hint control: shows the place of the first stick, in the solution's order, that is
    /// neither shown yet nor at its place; reports the press.
    void showHint();

    /// Solution indices of the places shown in the level in play, in the order they were shown.
    std::vector<size_t> shownPlaces() const;
    /// The hint objects of solution place `index`, or nullptr when it is not shown.
    const HintGhost* ghostOf(size_t index) const;

private:
    struct Shown {
        size_t place;
        HintGhost ghost;
    };
    /// The level's solution; a different level than before clears the hints of the old one.
    level::LevelSolution* followLevel();
    /// Hints are offered while the bird rests and the level goes on.
    bool hintsOffered() const;
    /// The first place, in the solution's order, neither shown nor taken by its stick.
    std::optional<size_t> nextPlace(const level::LevelSolution& solution) const;
    void refresh(const level::LevelSolution& solution);

    platform::ObjectId level_{};
    std::vector<Shown> shown_;
};

}  // namespace presentation
