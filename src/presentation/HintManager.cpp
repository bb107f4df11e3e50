/*
 * Keeps a list of solution places already revealed, each with its ghost, and brings it in line
 * with the scene every frame. Both the frame update and a press begin with followLevel, so ghosts
 * of an earlier level are dropped before anything reads the list. nextPlace picks what a press
 * reveals and also decides whether the button can be pressed, which keeps the two in agreement.
 */
#include "presentation/HintManager.h"

#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "level/LevelSolution.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Runtime.h"

namespace presentation {

using level::LevelSolution;
using platform::SceneObject;

namespace {

// A missing stick counts as not in place, so callers test for null themselves before they act on a
// false result.
bool lies(const SceneObject* stick, platform::Vec2 at) {
    return stick != nullptr && LevelSolution::isInPlace(stick->position().xy(), at);
}

}  // namespace

LevelSolution* HintManager::followLevel() {
    LevelSolution* solution = scene().findComponent<LevelSolution>();
    const platform::ObjectId level = solution ? solution->object().id() : platform::ObjectId{};
    // Without a solution the id is the default one, so leaving a level clears the list too.
    if (level != level_) {
        for (Shown& s : shown_) s.ghost.destroy();
        shown_.clear();
        level_ = level;
    }
    return solution;
}

bool HintManager::hintsOffered() const {
    const auto* flow = scene().findComponent<level::GameManager>();
    if (flow != nullptr && flow->isLevelFinished) return false;
    const auto* bird = scene().findComponent<bird::BirdMovement>();
    // A scene without a bird counts as one whose bird has not been tapped.
    return bird == nullptr || !bird->isTouchedOnBird;
}

std::optional<size_t> HintManager::nextPlace(const LevelSolution& solution) const {
    for (size_t i = 0; i < solution.places.size(); ++i) {
        const level::SolutionPlace& place = solution.places[i];
        const SceneObject* stick = place.stick.get();
        // Skipping places that have a ghost keeps each index in shown_ at most once, even while
        // that ghost is hidden.
        if (ghostOf(i) == nullptr && stick != nullptr && !lies(stick, place.at)) return i;
    }
    return std::nullopt;
}

void HintManager::onFrame() {
    const LevelSolution* solution = followLevel();
    // Pressable while there is a place left to show: greyed once every stick is shown or placed.
    const bool pressable = solution != nullptr && hintsOffered() && nextPlace(*solution).has_value();
    if (platform::Button* button = hintButton.get(); button != nullptr && button->interactable != pressable)
        button->interactable = pressable;
    if (solution != nullptr) refresh(*solution);
}

void HintManager::showHint() {
    LevelSolution* solution = followLevel();
    if (solution == nullptr || !hintsOffered()) return;
    const std::optional<size_t> next = nextPlace(*solution);
    if (next) {
        const level::SolutionPlace& place = solution->places[*next];
        shown_.push_back({*next, HintGhost(*place.stick.get(), place.at, solution->object())});
    }
    // Places are reported from 1, so index 0 is sent as 1 and 0 means that nothing was left to
    // show.
    runtime().analytics().hintShown(solution->object().name(), next ? int(*next) + 1 : 0);
    // Ghosts are built hidden; this shows the new one at once instead of at the next frame.
    refresh(*solution);
}

void HintManager::refresh(const LevelSolution& solution) {
    const bool offered = hintsOffered();
    for (Shown& s : shown_) {
        const SceneObject* stick = s.place < solution.places.size() ? solution.places[s.place].stick.get() : nullptr;
        // The stick test comes before the second lookup: a non-null stick proves that the index is
        // within places.
        const bool show = offered && stick != nullptr && !lies(stick, solution.places[s.place].at);
        s.ghost.update(show, stick ? stick->position().xy() : platform::Vec2{});
    }
}

std::vector<size_t> HintManager::shownPlaces() const {
    std::vector<size_t> out;
    for (const Shown& s : shown_) out.push_back(s.place);
    return out;
}

const HintGhost* HintManager::ghostOf(size_t index) const {
    for (const Shown& s : shown_)
        if (s.place == index) return &s.ghost;
    return nullptr;
}

}  // namespace presentation
