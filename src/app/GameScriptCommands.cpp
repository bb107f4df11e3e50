#include "app/GameScriptCommands.h"

#include <nlohmann/json.hpp>

#include "bird/BirdMovement.h"
#include "board/StickMovement.h"
#include "level/GameManager.h"
#include "level/LevelEnd.h"
#include "level/Score.h"
#include "menu/MenuManager.h"
#include "platform/host/ScriptRunner.h"
#include "platform/math/Numbers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/services/Analytics.h"
#include "platform/services/Runtime.h"
#include "progress/Numbering.h"

namespace app {

namespace {

using Json = nlohmann::json;
using Args = std::vector<std::string>;

/// `level N`: the hand-over keys of a pick on the level map, the theme scene loaded now (its
/// first frame, the next one run, is the level's frame 1) and the pick reported, as the map does
/// it; no star is needed to open a level this way.
void addLevelCommand(platform::Runtime& rt, platform::ScriptCommands& runner) {
    runner.addCommand("level", [&rt](const Args& a, std::string& err) {
        constexpr int kLevels = progress::kThemeCount * progress::kLevelsPerTheme;
        const std::optional<int> n = a.size() == 1 ? platform::parseInt(a[0]) : std::nullopt;
        if (!n || *n < 1 || *n > kLevels) return err = "expected: level N (a level number, 1 to " + progress::toText(kLevels) + ")", false;
        const std::string theme = progress::themeSceneName((*n - 1) / progress::kLevelsPerTheme + 1);
        const std::string level = progress::toText((*n - 1) % progress::kLevelsPerTheme + 1);
        menu::MenuManager::writeLevelPick(rt.prefs(), theme, level);
        if (!rt.loadSceneNow(theme, err)) return false;
        rt.analytics().levelStarted(level);
        return true;
    });
}

/// The line `frames until-end` prints: how the level ended (or that it has not), on which of its
/// frames, and the candies collected.
Json endLine(platform::Scene& scene, const level::GameManager& game) {
    Json j;
    const auto* bird = scene.findComponent<bird::BirdMovement>();
    if (!game.levelEnd.empty()) {
        j["end"] = game.levelEnd;
        if (!game.levelEndOn.empty()) j["on"] = game.levelEndOn;
        j["frame"] = game.levelEndFrame;
    } else {
        j["end"] = bird != nullptr && bird->isLaunched() ? level::ends::Flying : level::ends::Waiting;
        j["frame"] = game.levelFrame();
    }
    const auto* score = scene.findComponent<level::Score>();
    j["stars"] = score != nullptr ? score->starCount : 0;
    return j;
}

/// `frames until-end [limit]`: frames, one at a time, until the level in play has ended or the
/// limit is reached; then one JSON line.
void addUntilEndCommand(platform::Runtime& rt, platform::ScriptCommands& runner) {
    runner.addCommand("frames until-end", [&rt, &runner](const Args& a, std::string& err) {
        constexpr int kMax = platform::ScriptRunner::kMaxFrames;
        const std::optional<int> limit = a.empty() ? std::optional<int>(kUntilEndFrames)
                                         : a.size() == 1 ? platform::parseInt(a[0])
                                                         : std::nullopt;
        if (!limit || *limit < 0 || *limit > kMax)
            return err = "expected: frames until-end [limit] (a limit of 0 to " + progress::toText(kMax) + " frames)", false;
        // A scene that is about to load (a retry, Next into the next theme) holds the level to
        // wait for: the frames until it has loaded count toward the limit.
        int run = 0;
        for (; run < *limit && rt.hasPendingLoad(); ++run) runner.frames(1);
        auto game = [&rt] { return rt.scene().findComponent<level::GameManager>(); };
        if (game() == nullptr) return err = "frames until-end: no level in play (the scene has no GameManager)", false;
        for (; run < *limit && game() != nullptr && game()->levelEnd.empty(); ++run) runner.frames(1);
        // A retry or Next to another theme may have loaded a scene without a level flow.
        if (game() == nullptr) return err = "frames until-end: the level's scene was left", false;
        runner.print(endLine(rt.scene(), *game()).dump());
        return true;
    });
}

/// `drop NAME`: how the stick's last drop came out and where the stick lies now.
void addDropCommand(platform::ScriptCommands& runner) {
    runner.addCommand("drop", [&runner](const Args& a, std::string& err) {
        if (a.size() != 1) return err = "expected: drop NAME", false;
        platform::SceneObject* o = runner.find(a[0]);
        if (o == nullptr) return err = "drop: no object named \"" + a[0] + "\"", false;
        const auto* stick = o->getComponent<board::StickMovement>();
        if (stick == nullptr) return err = "drop: \"" + a[0] + "\" is not a stick that can be dragged", false;
        const platform::Vec3 at = o->position() + platform::Vec3{0, 0, 0};  // "+ 0": no "-0"
        Json j = {{"name", o->name()}, {"drop", stick->lastDrop.empty() ? std::string("none") : stick->lastDrop}, {"at", {at.x, at.y}}};
        runner.print(j.dump());
        return true;
    });
}

}  // namespace

void addGameScriptCommands(platform::Runtime& rt, platform::ScriptCommands& runner) {
    addLevelCommand(rt, runner);
    addUntilEndCommand(rt, runner);
    addDropCommand(runner);
}

}  // namespace app
