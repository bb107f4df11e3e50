#pragma once
// The level fixture in a test runtime: theme scenes of tests/fixtures/level (Theme01, Theme02
// and Theme20 at their build indices, fifteen level roots each, named by global level number),
// with helpers to open a level, end it with a number of stars and read what the flow left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/services/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "progress/Numbering.h"
#include "support/GameWorld.h"

namespace level_tests {

inline nlohmann::json started(const std::string& label) { return {{"event", "level_started"}, {"label", label}}; }

struct LevelWorld : testing_support::GameWorld {
    LevelWorld() : GameWorld("level") { platform::ui().clearPressed(); }

    platform::Preferences& prefs() { return rt->prefs(); }
    level::GameManager& gm() {
        auto* g = scene().findComponent<level::GameManager>();
        if (!g) ADD_FAILURE() << "no GameManager in " << rt->activeSceneName();
        return g ? *g : fallbackGm();
    }
    level::Score& score() {
        auto* s = scene().findComponent<level::Score>();
        if (!s) ADD_FAILURE() << "no Score in " << rt->activeSceneName();
        return s ? *s : fallbackScore();
    }
    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = runner->find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : scene().createObject("missing " + path);
    }
    bool shown(const std::string& path) { return at(path).activeInTree(); }
    std::string text(const std::string& path) {
        auto* t = at(path).getComponent<platform::Text>();
        return t ? t->text : "(no text label at " + path + ")";
    }
    /// Presses a control as the event system would; false when it cannot be pressed.
    bool press(const std::string& path) { return platform::ui().press(at(path)); }

    /// Names of the active level roots, joined with "," (exactly one in normal play).
    std::string activeLevels() {
        std::string names;
        for (auto& ref : gm().levels)
            if (platform::SceneObject* root = ref.get(); root && root->activeSelf())
                names += (names.empty() ? "" : ",") + root->name();
        return names;
    }
    /// Ends the level in play as the bird's contacts do: `stars` candies, the level finished.
    void finish(int stars) {
        score().starCount = stars;
        gm().isLevelFinished = true;
    }
    /// Loads a scene of the build order as the main menu's hand-over would and runs its first frame.
    void open(const std::string& scene) {
        load(scene);
        frames(1);
    }
    const std::vector<nlohmann::json>& analytics() { return rt->analytics().records(); }
    /// The level-started labels reported so far, in order.
    std::vector<std::string> startedLabels() {
        std::vector<std::string> out;
        for (auto& r : analytics())
            if (r.value("event", "") == "level_started") out.push_back(r.value("label", ""));
        return out;
    }
    bool logged(const std::string& line) {
        for (const std::string& l : rt->log().lines())
            if (l == line) return true;
        return false;
    }
    /// Every "LevelStars…" key of the store with its value, as one text ("key=value ...").
    std::string starRecords() {
        std::string out;
        const nlohmann::json all = prefs().dump();
        for (auto& [key, value] : all.items())
            if (key.rfind("LevelStars", 0) == 0) out += (out.empty() ? "" : " ") + key + "=" + value.dump();
        return out;
    }

private:
    level::GameManager& fallbackGm() { return scene().createObject("missing").addComponent<level::GameManager>(); }
    level::Score& fallbackScore() { return scene().createObject("missing").addComponent<level::Score>(); }
};

}  // namespace level_tests
