#pragma once
// The menu fixture in a test runtime: the "MainMenu" scene of tests/fixtures/menu, with helpers
// to reach its objects by path ("Theme02/7"), read labels and press controls.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/GameWorld.h"

namespace menu_tests {

struct MenuWorld : testing_support::GameWorld {
    MenuWorld() : GameWorld("menu") { platform::ui().clearPressed(); }

    /// Loads "MainMenu" and runs its first frame (creation steps, then one per-frame pass).
    void start() {
        load("MainMenu");
        frames(1);
    }
    platform::Preferences& prefs() { return rt->prefs(); }
    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = runner->find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : scene().createObject("missing " + path);
    }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    std::string text(const std::string& path) {
        auto* t = at(path).getComponent<platform::Text>();
        return t ? t->text : "(no text label at " + path + ")";
    }
    /// Presses a control as the event system would; false when it cannot be pressed.
    bool press(const std::string& path) { return platform::ui().press(at(path)); }
    const std::vector<nlohmann::json>& analytics() { return rt->analytics().records(); }
    bool logged(const std::string& line) {
        for (const std::string& l : rt->log().lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace menu_tests
