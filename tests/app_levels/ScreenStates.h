#pragma once
// The screens of the real game a player meets, each reached by a script from a fresh store, and
// the screen shapes the game is played at: phones upright and turned, tablets both ways, the
// desktop window. The user interface is laid out from the screen's size alone, so a screen
// reached once can be measured at every shape.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace screen_states {

struct Shape {
    const char* name;
    platform::Vec2 pixels;
};

/// Phones at their pixel sizes (upright and turned), tablets both ways, the desktop window.
inline const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"phone 1170x2532", {1170, 2532}}, {"tall phone 1080x2400", {1080, 2400}}, {"tablet 768x1024", {768, 1024}},
        {"tablet 1024x768", {1024, 768}},   {"phone turned 2532x1170", {2532, 1170}}, {"phone turned 844x390", {844, 390}},
        {"window 450x800", {450, 800}},     {"window 720x1280", {720, 1280}},         {"window 1280x720", {1280, 720}}};
    return all;
}

struct State {
    std::string name;
    std::string script;
    /// The objects whose trees make up what is on screen (a panel in front is a screen of its own).
    std::vector<const char*> roots;
    /// Pages to go through with `turn` (the level map's themes); 1: just this screen.
    int pages = 1;
    const char* turn = "";
};

inline const std::string kFresh = "prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\n";
inline const std::string kLevelOneWon = kFresh + "scene Theme01\nframes 3\nplace 1/Stick1 3 3\nframes 35\ntap 0 5\nseconds 4\n";

/// The first level of each theme, its opening strip showing (the theme's name and its tip).
inline std::vector<State> openings() {
    std::vector<State> all;
    for (int t = 1; t <= 20; ++t) {
        const std::string scene = std::string(t < 10 ? "Theme0" : "Theme") + std::to_string(t);
        all.push_back({"the opening of " + scene,
                       kFresh + "prefs int ProgressedLevel " + std::to_string(15 * (t - 1)) + "\nprefs text ProgressedTheme " + scene +
                           "\nscene " + scene + "\nframes 20",
                       {"ThemeOpening"}});
    }
    return all;
}

inline const std::vector<State>& states() {
    static const std::vector<State> all = [] {
        std::vector<State> v = {
        {"title", kFresh + "prefs int OwnedCoins 99999\nscene MainMenu\nframes 2", {"StartScreen"}},
        {"options, all off", kFresh + "scene MainMenu\nframes 2\npress OptionsBtn\npress MusicBtn\npress SoundsBtn\npress VibrationBtn\nframes 2",
         {"OptionsScreen"}},
        {"level map", kFresh + "prefs int ProgressedLevel 5\nprefs int LevelStarsTheme011 3\nprefs int LevelStarsTheme012 2\n"
                               "prefs int OwnedCoins 99999\nscene MainMenu\nframes 2\npress LevelsBtn\nframes 2\ntap Theme01/9\nframes 2",
         {"LevelScreen"}, 20, "press Next\nframes 1"},
        {"shop birds, one bought, one too dear", kFresh + "prefs int OwnedCoins 120\nscene MainMenu\nframes 2\npress ShopBtn\nframes 2\n"
                                                          "tap CoolBlueJay\nframes 2\ntap BuyButton\nframes 2\ntap RedEyedFalcon\nframes 2",
         {"ShopScreen"}},
        {"shop hats", kFresh + "prefs int OwnedCoins 99999\nscene MainMenu\nframes 2\npress ShopBtn\npress ItemsTab\nframes 2\ntap RoyalCrown\nframes 2\ntap BuyButton\nframes 2",
         {"ShopScreen"}},
        {"shop, asking before a purchase", kFresh + "prefs int OwnedCoins 500\nscene MainMenu\nframes 2\npress ShopBtn\nframes 2\n"
                                                    "tap RedEyedFalcon\nframes 2",
         {"PurchaseAsk"}},
        {"shop advert birds", kFresh + "prefs int isAdBirdOwnedSnowPenguin 1\nscene MainMenu\nframes 2\npress ShopBtn\npress AdBirdsTab\nframes 2",
         {"ShopScreen"}},
        {"a theme's first level with its opening", kFresh + "scene Theme01\nframes 20", {"OpeningLayer", "Canvas"}},
        {"level 300 in play", kFresh + "prefs int StartIndex 1\nprefs text SelectedLevel 15\nprefs text SelectedTheme Theme20\n"
                                       "prefs int ProgressedLevel 299\nscene Theme20\nframes 5\npress HintButton\nframes 2",
         {"Canvas"}},
        {"won, the coin offer", kLevelOneWon, {"Canvas"}},
        {"won, the coin offer taken", kLevelOneWon + "advert seconds 0.1\npress AdCoinButton\nseconds 1", {"Canvas"}},
        {"lost, the bird offer", kFresh + "scene Theme01\nframes 3\ntap 0 5\nseconds 5", {"Canvas"}},
        {"lost, the bird offer taken", kFresh + "scene Theme01\nframes 3\ntap 0 5\nseconds 5\nadvert seconds 0.1\npress AdBirdButton\nseconds 1",
         {"Canvas"}},
        };
        for (State& o : openings()) v.push_back(std::move(o));
        return v;
    }();
    return all;
}

/// Visits `o` and everything under it that is active in the tree.
inline void eachActive(platform::Scene& scene, platform::SceneObject& o, const std::function<void(platform::SceneObject&)>& visit) {
    if (!o.activeInTree()) return;
    visit(o);
    for (auto id : o.children())
        if (platform::SceneObject* c = scene.get(id)) eachActive(scene, *c, visit);
}

}  // namespace screen_states
