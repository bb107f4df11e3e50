#pragma once
// Plays one level headless through the real game components, the way a player would: the
// level is opened from the level map, sticks are picked up and put down with the pointer, the
// bird is tapped, and the game runs until the level ends or time runs out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/levels/LevelDesc.h"

namespace platform {
class Runtime;
class ComponentRegistry;
class ScriptRunner;
}  // namespace platform

namespace levels {

struct StickMove {
    int stick;  // index among the level's sticks, in scene order
    Vec2 to;
};

struct Plan {
    std::vector<StickMove> moves;
    int tapFrame = 30;     // frames from the level's start to the tap on the bird
    int maxFrames = 1200;  // 20 s of play
};

struct RunResult {
    bool finished = false;
    int stars = 0;
    int frames = 0;
    std::vector<Vec2> path;  // the bird's positions, one per frame after the tap (when asked for)
    std::string error;
};

class LevelRunner {
public:
    /// `assetsDir` holds resources/ (templates); scenes may come from files or from memory.
    explicit LevelRunner(const std::string& assetsDir);
    ~LevelRunner();

    /// Plays root `root` of the theme scene `scene` (a scene of the build order).
    RunResult play(const std::string& scene, int root, const Plan& plan, bool recordPath = false);
    /// Plays root `root` of a scene document built in memory (named like a theme scene).
    RunResult play(const nlohmann::ordered_json& doc, int buildIndex, int root, const Plan& plan, bool recordPath = false);

    /// Opens root `root` of `scene` as a player first sees it (no tap); false with `error`.
    bool open(const std::string& scene, int root, std::string& error);

    platform::Runtime& runtime() { return *rt_; }

private:
    RunResult playLoaded(const Plan& plan, bool recordPath);
    void prepareStore(int root);

    std::unique_ptr<platform::ComponentRegistry> registry_;
    std::unique_ptr<platform::Runtime> rt_;
    std::unique_ptr<platform::ScriptRunner> runner_;
};

}  // namespace levels
