#pragma once
// Plays one level headless through the real game components, the way a player would: the level
// is reached by one of the routes a player takes (the level map, Play from the menu, Next after
// the level before, Retry after a loss), each stick is pressed inside its own outline and dragged
// straight over with the pointer, the bird is tapped, and the game runs until the level ends or
// time runs out. Frames may come at another rate or unevenly, and the drags may start a few
// frames later: a level whose result changes with any of that is not a fair level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"
#include "levels/PreparedLevel.h"
#include "levels/Reach.h"

namespace platform {
class Runtime;
class ComponentRegistry;
class ScriptRunner;
}  // namespace platform

namespace levels {

struct StickMove {
    int stick;  // index among the level's sticks, in scene order
    Vec2 to;    // where the stick's origin is put down, world units
};

/// How the player reaches the level.
enum class Route {
    LevelMap,  // picked on the level map (level-map mode)
    Play,      // Play from the menu with progress at this level (continue mode)
    Next,      // Next on the end screen after winning the level before with its stored solution
    Retry,     // Retry after the level was played untouched (continue mode)
};
const char* routeName(Route r);

/// When frames come and when the player acts. Times are counted in 1/60 s from the level's start.
struct Timing {
    int fps = 60;
    uint64_t jitterSeed = 0;  // not 0: each frame lasts between 0.5 and 1.5 of 1/fps, from this seed
    int dragDelay = 0;        // every drag starts this many 1/60 s later (the tap keeps its time)
};

struct Plan {
    std::vector<StickMove> moves;
    int tapFrame = 30;     // 1/60 s from the level's start to the tap on the bird
    int maxFrames = 1200;  // 1/60 s from the level's start before giving up
    Timing timing;
    /// Ends the play at the tap when a moved stick did not come to rest at its place (the drop
    /// was refused or swapped): the searches count only placements a player can make.
    bool stopIfMisplaced = false;
    /// Marks where the bird and every other moving body go after the tap.
    ReachMask* reach = nullptr;
};

/// What the bird struck after the tap (collisions, not the pieces it passes through).
struct Contact {
    std::string tag, name;
    float time = 0;  // seconds after the tap
};

struct RunResult {
    bool finished = false;
    int stars = 0;
    int frames = 0;
    float tapTime = -1;  // seconds from the level's start to the frame of the tap
    float endTime = -1;  // seconds from the level's start to the frame that finished it
    std::vector<Vec2> path;         // the bird's positions, one per frame after the tap (when asked for)
    std::vector<Contact> contacts;  // in order
    std::vector<Vec2> sticksAtTap;  // where the level's sticks rest when the bird is tapped, scene order
    bool sticksStartClear = true;   // no stick overlapped anything where it started
    bool misplaced = false;         // stopped at the tap: a moved stick was not where the plan put it
    bool leftBoard = false;         // the bird went out of the board's frame
    /// Retry route: how the untouched play before the retry ended.
    bool untouchedFinished = false;
    int untouchedStars = 0;
    /// How the level ended (level/LevelEnd.h: "nest", "died", "left-board"; "flying" when the
    /// play stopped first), what the bird died on, and the level's frame of the end.
    std::string end, endOn;
    int endFrame = 0;
    std::string error;
    bool wonThreeStars() const { return finished && stars == 3 && error.empty(); }
};

/// The stored solution of a level as a plan: each stick to its place, the tap, six seconds of
/// play after it (a play also ends once the bird has lain still for 0.75 s).
Plan solutionPlan(const LevelDesc& level);
/// The same board left untouched: only the tap.
Plan untouchedPlan(const LevelDesc& level);

class LevelRunner {
public:
    /// `assetsDir` holds resources/ (templates) and scenes/ (the build order).
    explicit LevelRunner(const std::string& assetsDir);
    ~LevelRunner();

    /// Plays root `root` of theme scene `theme` (1 … 20) reached by `route`. Route::Next plays
    /// `before` (the plan of the level before) first, and needs the level before to exist.
    RunResult play(Route route, int theme, int root, const Plan& plan, const Plan* before = nullptr,
                   bool recordPath = false);
    /// Plays root `root` of a theme scene document built in memory (named like a theme scene),
    /// opened directly in level-map mode.
    RunResult play(const nlohmann::ordered_json& doc, int buildIndex, int root, const Plan& plan, bool recordPath = false);
    /// Plays a prepared level, opened directly in level-map mode (no conversion of the scene).
    RunResult play(const PreparedLevel& level, const Plan& plan, bool recordPath = false);

    /// Opens a prepared level as a player first sees it (no tap); false with `error`.
    bool open(const PreparedLevel& level, std::string& error);
    /// The whole-theme route's steps (ThemeRoute.h): opens root 0 of theme scene `theme` from the
    /// level map, or of a scene document built in memory; then plays the level in play with
    /// `plan` from its first frame, as play() does once the level is reached.
    bool openThemeStart(int theme, std::string& error);
    bool openThemeStart(const nlohmann::ordered_json& doc, int buildIndex, std::string& error);
    RunResult playOpenLevel(const Plan& plan);

    /// Opens root `root` of `scene` as a player first sees it (no tap); false with `error`.
    bool open(const std::string& scene, int root, std::string& error);

    platform::Runtime& runtime() { return *rt_; }

private:
    class Clock;
    class Session;
    void prepareStore();
    /// The store as the level map leaves it when it opens `root` (which is replayed).
    void prepareLevelMap(int root);
    /// Reaches the level by a menu route (a small menu scene with the real menu operations).
    bool fromMenu(Route route, int theme, int root, Clock& clock, std::string& error);
    /// Runs the level in play with `plan` from its first frame.
    RunResult playLevel(const Plan& plan, Clock& clock, bool recordPath);
    /// Frames until a requested scene load has happened.
    void settleLoad(Clock& clock);

    std::unique_ptr<platform::ComponentRegistry> registry_;
    std::unique_ptr<platform::Runtime> rt_;
    std::unique_ptr<platform::ScriptRunner> runner_;
};

}  // namespace levels
