/*
 * Plays a theme's levels one after another in a single scene, going on by the end screen's Next
 * button, and checks that each is still won on the board its predecessors leave behind. A route
 * stops at its first failure: a changed shared piece, fewer than three stars, or a Next that
 * cannot be pressed. Many themes are handed to a spreader that returns text, so each result is
 * encoded to one line, then decoded and filed under its theme for printing.
 */
#include "levels/ThemeRoute.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Ui.h"
#include "progress/Numbering.h"

namespace levels {

namespace {

/// How a level of the route ended, in words: "0 stars (died on Spikes at frame 212)".
std::string outcome(const RunResult& run) {
    // An error replaces the whole description of the end, and the "on" part is left out when the
    // run names nothing it ended on.
    const std::string end = !run.error.empty() ? run.error
                                               : run.end + (run.endOn.empty() ? "" : " on " + run.endOn) + " at frame " +
                                                     std::to_string(run.endFrame);
    return std::to_string(run.stars) + " stars (" + end + ")";
}

// `root` counts from 0, so it equals the number of levels already played: root 3 is level 4, met
// after levels 1-3.
std::string levelsBefore(int root) {
    if (root == 0) return "as the theme's first level";
    if (root == 1) return "after level 1 in the same scene";
    return "after levels 1-" + std::to_string(root) + " in the same scene";
}

/// A piece of the board that no level owns (the frame's walls, ceiling and spikes): every level
/// of the scene meets it as the level before left it.
struct SharedPiece {
    std::string path;  // its names from the scene's top, "/"-separated
    bool active = false;
    platform::Vec2 at;
};

void collectShared(const platform::SceneObject& o, const std::string& above, const std::vector<platform::ObjectId>& levelRoots,
                   std::vector<SharedPiece>& out) {
    // Returning here drops the level's whole subtree. An object without a collider is merely not
    // listed; its children are still visited.
    if (std::find(levelRoots.begin(), levelRoots.end(), o.id()) != levelRoots.end()) return;
    const std::string path = above.empty() ? o.name() : above + "/" + o.name();
    if (o.getComponent<platform::Collider2D>() != nullptr) out.push_back({path, o.activeInTree(), o.position().xy()});
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const platform::SceneObject* c = o.child(i)) collectShared(*c, path, levelRoots, out);
}

/// The pieces with a collider outside every level root, in scene order.
std::vector<SharedPiece> sharedPieces(platform::Scene& scene) {
    // Without a GameManager this stays empty, and every collider in the scene then counts as
    // shared.
    std::vector<platform::ObjectId> levelRoots;
    if (const auto* game = scene.findComponent<level::GameManager>())
        for (const platform::ObjectRef& root : game->levels)
            if (const platform::SceneObject* o = root.get()) levelRoots.push_back(o->id());
    std::vector<SharedPiece> pieces;
    for (platform::ObjectId id : scene.roots())
        if (const platform::SceneObject* o = scene.get(id)) collectShared(*o, "", levelRoots, pieces);
    return pieces;
}

/// What became of the shared pieces since `before`: "" when nothing, else the first change.
std::string changeOf(const std::vector<SharedPiece>& before, const std::vector<SharedPiece>& now) {
    for (const SharedPiece& b : before) {
        auto same = std::find_if(now.begin(), now.end(), [&b](const SharedPiece& n) { return n.path == b.path; });
        if (same == now.end()) return b.path + " is gone";
        if (same->active != b.active) return b.path + (b.active ? " is no longer active" : " has become active");
        // Shifts of up to 0.01 are let through: 0.005 is not reported, 0.02 is.
        if ((same->at - b.at).length() > 0.01f) return b.path + " has moved";
    }
    // Reached only when every earlier piece is still there unchanged, so an addition is reported
    // last.
    for (const SharedPiece& n : now)
        if (std::none_of(before.begin(), before.end(), [&n](const SharedPiece& b) { return b.path == n.path; }))
            return n.path + " has been added";
    return {};
}

/// Plays the theme's levels in the scene already open on its first one.
ThemeRouteResult playThrough(LevelRunner& runner, const ThemeDesc& theme) {
    ThemeRouteResult result;
    platform::Runtime& rt = runner.runtime();
    // Taken once, before the first play, and compared with the board at every level. Small shifts
    // therefore add up: 0.006 the same way in each of two levels makes 0.012, which is reported at
    // the third.
    const std::vector<SharedPiece> fresh = sharedPieces(rt.scene());
    for (size_t r = 0; r < theme.levels.size(); ++r) {
        const int root = int(r);
        // The level meets the board as the levels before it left it: it must be the board a fresh
        // scene shows.
        if (const std::string change = changeOf(fresh, sharedPieces(rt.scene())); !change.empty()) {
            result.failedRoot = root;
            result.why = "level " + std::to_string(root + 1) + " " + levelsBefore(root) + ": the board's " + change;
            return result;
        }
        const RunResult run = runner.playOpenLevel(solutionPlan(theme.levels[r]));
        if (!run.wonThreeStars()) {
            result.failedRoot = root;
            result.why = "level " + std::to_string(root + 1) + " " + levelsBefore(root) + ": " + outcome(run);
            return result;
        }
        if (r + 1 == theme.levels.size()) break;  // Next would load the next theme
        // The scene runs on for these frames after the win, and only then is Next looked up and
        // pressed.
        for (int i = 0; i < kEndScreenFrames; ++i) rt.frame(1.0f / 60);
        auto* score = rt.scene().findComponent<level::Score>();
        platform::SceneObject* next = score != nullptr ? score->nextLevelBtn.get() : nullptr;
        if (next == nullptr || !platform::ui().press(*next)) {
            // The failure is charged to the level that could not be reached: after root 0,
            // failedRoot is 1 while the text says level 1.
            result.failedRoot = root + 1;
            result.why = "after level " + std::to_string(root + 1) + " the end screen's Next could not be pressed";
            return result;
        }
    }
    return result;
}

}  // namespace

// The line is the failed root, a space and the reason, with "-" for no reason. Tabs and newlines
// become spaces, so the text stays one line for `decode`.
std::string ThemeRouteResult::encode() const {
    std::string text = std::to_string(failedRoot) + " " + (why.empty() ? "-" : why);
    for (char& c : text)
        if (c == '\t' || c == '\n') c = ' ';
    return text;
}

// Reverses `encode`: "2 -" gives root 2 and an empty reason. A line that does not start with a
// number, an empty one included, becomes a failure at root 0.
ThemeRouteResult ThemeRouteResult::decode(const std::string& line) {
    ThemeRouteResult r;
    std::istringstream in(line);
    if (!(in >> r.failedRoot)) return {0, "the worker gave no result"};
    std::getline(in, r.why);
    if (!r.why.empty() && r.why[0] == ' ') r.why.erase(0, 1);
    if (r.why == "-") r.why.clear();
    return r;
}

ThemeRouteResult playThemeRoute(LevelRunner& runner, int theme, const ThemeDesc& levels) {
    std::string error;
    if (!runner.openThemeStart(theme, error)) return {0, "the theme's first level could not be opened: " + error};
    return playThrough(runner, levels);
}

ThemeRouteResult playThemeRoute(LevelRunner& runner, const nlohmann::ordered_json& doc, int buildIndex,
                                const ThemeDesc& levels) {
    std::string error;
    if (!runner.openThemeStart(doc, buildIndex, error)) return {0, "the scene could not be opened: " + error};
    return playThrough(runner, levels);
}

std::vector<ThemeRouteResult> playThemeRoutes(const std::string& assetsDir, const std::vector<ThemeDesc>& themes,
                                              const std::vector<int>& chosen, const SpreadWork& spread) {
    const std::vector<std::string> lines = spread(int(chosen.size()), [&](int i) {
        // One player per worker, made at its first theme.
        static LevelRunner* runner = nullptr;
        if (!runner) runner = new LevelRunner(assetsDir);
        const int t = chosen[size_t(i)];
        return playThemeRoute(*runner, t, themes[size_t(t)]).encode();
    });
    std::vector<ThemeRouteResult> routes(themes.size());
    // Results go under the theme index, not the position in `chosen`: with chosen {3, 7}, the
    // second line fills routes[7]. Themes without a line keep a default result.
    for (size_t i = 0; i < chosen.size() && i < lines.size(); ++i)
        if (chosen[i] >= 0 && size_t(chosen[i]) < routes.size()) routes[size_t(chosen[i])] = ThemeRouteResult::decode(lines[i]);
    return routes;
}

// `chosen` holds indexes into `routes`, each of which must be in range. Returns true when all
// chosen themes passed, also when none was chosen.
bool printThemeRoutes(const std::vector<ThemeRouteResult>& routes, const std::vector<int>& chosen) {
    int through = 0;
    for (int t : chosen) {
        const ThemeRouteResult& route = routes[size_t(t)];
        through += route.passed();
        if (!route.passed()) std::printf("%s by Next: %s\n", progress::themeSceneName(t).c_str(), route.why.c_str());
    }
    std::printf("whole themes by Next in one scene: %d of %zu played through\n", through, chosen.size());
    return through == int(chosen.size());
}

}  // namespace levels
