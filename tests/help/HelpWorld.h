#pragma once
// The game's real theme scenes in a test runtime, for the player's helps (hints and undo): a
// level is opened in either mode, the way the menu leaves the store, with the level file's
// stored solution at hand; sticks are dragged and the bird is tapped through scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/StickMovement.h"
#include "level/GameManager.h"
#include "level/LevelSolution.h"
#include "level/Score.h"
#include "platform/services/Analytics.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"
#include "progress/Numbering.h"
#include "support/GameWorld.h"

namespace help_tests {

using platform::Vec2;

enum class Mode { Continue, LevelMap };
inline const char* name(Mode m) { return m == Mode::Continue ? "continue" : "level map"; }

/// One level of the real game as its level file has it.
struct RealLevel {
    int theme = 1;  // build index
    int root = 0;   // 0 … 14
    nlohmann::json desc;
    int number() const { return progress::globalIndex(root, theme) + 1; }
    size_t sticks() const { return desc["sticks"].size(); }
    Vec2 start(size_t i) const { return {desc["sticks"][i]["at"][0].get<float>(), desc["sticks"][i]["at"][1].get<float>()}; }
    Vec2 place(size_t i) const { return {desc["solution"][i][0].get<float>(), desc["solution"][i][1].get<float>()}; }
    Vec2 bird() const { return {desc["bird"][0].get<float>(), desc["bird"][1].get<float>()}; }
};

inline nlohmann::json themeFile(int theme) {
    std::ifstream in(std::string(PERCH_FIXTURES_DIR) + "/../../assets/levels/" + progress::themeSceneName(theme) + ".json");
    return nlohmann::json::parse(in);
}

/// The first level from theme `fromTheme` on with at least `sticks` sticks, none of them
/// starting at its place (whatever the level files hold when they are regenerated).
inline RealLevel levelWithSticks(size_t sticks, int fromTheme = 1) {
    for (int t = fromTheme; t <= progress::kThemeCount; ++t) {
        nlohmann::json file = themeFile(t);
        for (int r = 0; r < int(file["levels"].size()); ++r) {
            RealLevel l{t, r, file["levels"][size_t(r)]};
            if (l.sticks() < sticks || l.desc["solution"].size() != l.sticks()) continue;
            bool anyInPlace = false;
            for (size_t i = 0; i < l.sticks(); ++i) anyInPlace = anyInPlace || l.start(i) == l.place(i);
            if (!anyInPlace) return l;
        }
    }
    ADD_FAILURE() << "no level with " << sticks << " sticks";
    return {};
}

inline std::string point(Vec2 p) {
    std::ostringstream s;
    s << p.x << " " << p.y;
    return s.str();
}

struct HelpWorld : testing_support::GameWorld {
    RealLevel level;

    HelpWorld() : GameWorld("../../assets") { platform::ui().clearPressed(); }

    /// Opens `l` as the menu would in `mode`, without the theme opening and the hand hints.
    void open(const RealLevel& l, Mode mode) {
        level = l;
        std::ostringstream s;
        s << "prefs clear\nprefs int isFirstBuild 1\nprefs int isRestarted 1\n"
          << "prefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\n";
        if (mode == Mode::Continue)
            s << "prefs int StartIndex 0\nprefs int ProgressedLevel " << l.number() - 1 << "\n";
        else
            s << "prefs int StartIndex 1\nprefs int ProgressedLevel 299\nprefs text SelectedLevel \"" << l.root + 1
              << "\"\nprefs text SelectedTheme \"" << progress::themeSceneName(l.theme) << "\"\n";
        s << "scene " << progress::themeSceneName(l.theme) << "\nframes 3\n";
        script(s.str());
    }

    /// The scene path of stick i of the level in play ("37/Stick2").
    std::string stickPath(size_t i) {
        return std::to_string(level.number()) + "/" + solution().places.at(i).stick.get()->name();
    }
    platform::SceneObject& stick(size_t i) { return *solution().places.at(i).stick.get(); }
    Vec2 stickAt(size_t i) { return stick(i).position().xy(); }
    /// Drags stick i to a world point as a player would (over several frames), then lets go.
    void drag(size_t i, Vec2 to) { script("drag " + stickPath(i) + " " + point(to) + "\nframes 2"); }
    void tapBird() { script("tap " + point(level.bird()) + "\nframes 2"); }
    void press(const std::string& control) { script("press " + control + "\nframes 1"); }

    level::LevelSolution& solution() {
        auto* s = scene().findComponent<level::LevelSolution>();
        if (s == nullptr) throw std::runtime_error("no level in play");
        return *s;
    }
    bool pressable(const std::string& control) {
        platform::SceneObject* o = runner->find(control);
        auto* b = o ? o->getComponent<platform::Button>() : nullptr;
        return b != nullptr && b->interactable && o->activeInTree();
    }
    /// The whole store as the script dumps it.
    std::string store() {
        scriptOutput.str("");
        script("dump prefs");
        return scriptOutput.str();
    }
    const std::vector<nlohmann::json>& analytics() { return rt->analytics().records(); }
    level::GameManager& flow() { return *scene().findComponent<level::GameManager>(); }
    level::Score& score() { return *scene().findComponent<level::Score>(); }
};

}  // namespace help_tests
