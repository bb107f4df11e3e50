#include "levels/LevelsCommand.h"

#include <sys/wait.h>
#include <functional>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "levels/Generator.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "levels/LevelScript.h"
#include "levels/MenuScene.h"
#include "levels/Parallel.h"
#include "levels/Proof.h"
#include "levels/Solver.h"
#include "levels/Verify.h"
#include <numeric>
#include "levels/Sheet.h"
#include "levels/SceneText.h"
#include "levels/ThemeRoute.h"
#include "levels/ThemeScene.h"
#include "platform/WholeFile.h"
#include "platform/services/Runtime.h"
#include "platform/math/Numbers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/input/Camera.h"
#include "progress/Numbering.h"

namespace app {

namespace {

using levels::LevelDesc;
using levels::ThemeDesc;

std::string themePath(const std::string& assets, int t) { return assets + "/levels/" + progress::themeSceneName(t) + ".json"; }
std::string scenePath(const std::string& assets, int t) { return assets + "/scenes/" + progress::themeSceneName(t) + ".json"; }

std::vector<int> themesOf(const LevelsOptions& o) {
    std::vector<int> v;
    for (int t = 1; t <= progress::kThemeCount; ++t)
        if (o.theme == 0 || o.theme == t) v.push_back(t);
    return v;
}

levels::SceneOptions sceneOptions(const std::string& assets, int t, const levels::Catalogue& cat) {
    levels::SceneOptions so;
    so.handHints = t == 1;
    for (const auto& bird : cat.advertBirds) so.advertBirds.push_back(bird.name), so.advertBirdTitles.push_back(bird.title);
    so.assetsDir = assets;
    return so;
}

/// Reads a theme's level file and checks that its levels are playable (LevelCheck).
bool readCheckedTheme(const std::string& assets, int t, ThemeDesc& theme, std::string& error) {
    std::string path = themePath(assets, t);
    return levels::readTheme(path, theme, error) && levels::checkTheme(theme, t, path, error);
}

/// Writes `text` to `path` whole (the old file stays as it was when anything fails, and the
/// line says why); `check`, when given, must accept the written copy first.
bool writeWhole(const std::string& path, const std::string& text, const platform::WrittenFileCheck& check = {}) {
    std::string error;
    if (platform::writeWholeFile(path, text, error, check)) return true;
    std::cerr << "perch levels: " << error << "\n";
    return false;
}

/// A level file for theme `t` that reads back and passes the checks, before it replaces the old one.
platform::WrittenFileCheck checkedTheme(int t) {
    return [t](const std::string& temp, std::string& error) {
        ThemeDesc back;
        return levels::readTheme(temp, back, error) && levels::checkTheme(back, t, temp, error);
    };
}

/// Writes `text` to `path`, or with `check` only compares; true when the file was up to date.
bool writeOrCheck(const std::string& path, const std::string& text, bool check,
                  const platform::WrittenFileCheck& accepts = {}) {
    if (check) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() == text) return true;
        std::cerr << path << " is not up to date (perch levels build)\n";
        return false;
    }
    return writeWhole(path, text, accepts);
}

/// A scene that the game's own loader takes, before it replaces the old one.
platform::WrittenFileCheck loadsAsScene(levels::LevelRunner& loader) {
    return [&loader](const std::string& temp, std::string& error) {
        return loader.runtime().loadSceneFile(temp, error);
    };
}

int generate(const LevelsOptions& o) {
    std::vector<int> themes = themesOf(o);
    std::vector<std::pair<int, int>> items;
    for (int t : themes)
        for (int r = 0; r < progress::kLevelsPerTheme; ++r)
            if (o.level == 0 || o.level == r + 1) items.push_back({t, r});
    auto results = levels::inParallel(int(items.size()), o.jobs, [&](int i) {
        levels::LevelRunner runner(o.assetsDir);
        levels::GenerateOptions go;
        go.seed = o.seed;
        LevelDesc L;
        std::string why;
        auto [t, r] = items[size_t(i)];
        if (!levels::generateLevel(runner, t, r, go, L, why)) return std::string("!") + why;
        ThemeDesc one = levels::themeShell(t);
        one.levels = {L};
        std::string text = levels::writeTheme(one);
        // Keep only the level's own line.
        size_t a = text.find("\n    {"), b = text.find("\n  ]");
        return text.substr(a + 5, b - a - 5);
    }, levels::progressBar);
    int failed = 0;
    for (int t : themes) {
        ThemeDesc theme = levels::themeShell(t);
        std::string err;
        ThemeDesc existing;
        if (std::filesystem::exists(themePath(o.assetsDir, t)) && levels::readTheme(themePath(o.assetsDir, t), existing, err))
            theme.levels = existing.levels;
        // A laid-out theme is made to be curated; another keeps the mark its file has.
        theme.curated = existing.curated || levels::themeIsPaced(t);
        // A laid-out theme is made to be curated; another keeps the mark its file has.
        theme.curated = existing.curated || levels::themeIsPaced(t);
        theme.levels.resize(15);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].first != t) continue;
            const std::string& line = results[i];
            if (line.empty() || line[0] == '!') {
                std::cerr << progress::themeSceneName(t) << " level " << items[i].second + 1 << ": "
                          << (line.empty() ? "the worker stopped without a result" : line.substr(1)) << "\n";
                ++failed;
                continue;
            }
            ThemeDesc parsed;
            std::string text = "{\"levels\":[" + line + "]}";
            if (!levels::parseTheme(text, "generated", parsed, err)) {
                std::cerr << err << "\n";
                ++failed;
                continue;
            }
            theme.levels[size_t(items[i].second)] = parsed.levels[0];
        }
        std::filesystem::create_directories(o.assetsDir + "/levels");
        if (!writeWhole(themePath(o.assetsDir, t), levels::writeTheme(theme), checkedTheme(t))) return 1;
    }
    std::cerr << "generated " << items.size() - size_t(failed) << " of " << items.size() << " levels\n";
    return failed ? 1 : 0;
}

int build(const LevelsOptions& o) {
    int stale = 0;
    levels::Catalogue cat;
    std::string cerr;
    if (!levels::readCatalogue(o.assetsDir, cat, cerr)) {
        std::cerr << cerr << "\n";
        return 1;
    }
    // Every level file is read and checked before anything is written: a refused file leaves
    // every scene as it was.
    std::vector<std::pair<int, ThemeDesc>> themes;
    for (int t : themesOf(o)) {
        ThemeDesc theme;
        std::string err;
        if (!readCheckedTheme(o.assetsDir, t, theme, err)) {
            std::cerr << err << "\n";
            return 1;
        }
        themes.emplace_back(t, std::move(theme));
    }
    std::vector<std::string> titles;
    for (int t = 1; t <= progress::kThemeCount; ++t) titles.push_back(levels::themeShell(t).title);
    levels::LevelRunner loader(o.assetsDir);  // loads each scene written before it takes its place
    if (o.theme == 0) {
        if (!o.check) std::filesystem::create_directories(o.assetsDir + "/resources/Menu");
        stale += !writeOrCheck(o.assetsDir + "/resources/" + levels::kLevelButtonTemplate + ".json",
                               levels::sceneText(levels::buildLevelButtonTemplate()), o.check);
        stale += !writeOrCheck(o.assetsDir + "/scenes/MainMenu.json",
                               levels::sceneText(levels::buildMenuScene(cat, titles, o.assetsDir)), o.check,
                               loadsAsScene(loader));
    }
    for (auto& [t, theme] : themes) {
        std::string text = levels::buildThemeScene(theme, sceneOptions(o.assetsDir, t, cat)).dump(1) + "\n";
        stale += !writeOrCheck(scenePath(o.assetsDir, t), text, o.check, loadsAsScene(loader));
    }
    return stale ? 1 : 0;
}

/// Orders each theme's levels from the most forgiving to the least (by solution density), so
/// difficulty rises through a theme; the levels that teach stay first.
int order(const LevelsOptions& o) {
    int tries = o.density > 0 ? o.density : 40;
    std::vector<ThemeDesc> themes(21);
    std::vector<std::pair<int, int>> items;
    for (int t : themesOf(o)) {
        std::string err;
        if (!levels::readTheme(themePath(o.assetsDir, t), themes[size_t(t)], err)) {
            std::cerr << err << "\n";
            return 1;
        }
        for (int r = 0; r < 15; ++r) items.push_back({t, r});
    }
    auto results = levels::inParallel(int(items.size()), o.jobs, [&](int i) {
        static levels::LevelRunner* runner = nullptr;
        if (!runner) runner = new levels::LevelRunner(o.assetsDir);
        auto [t, r] = items[size_t(i)];
        return std::to_string(levels::sampledDensity(*runner, t, r, themes[size_t(t)].levels[size_t(r)], tries, levels::contentSeed(themes[size_t(t)].levels[size_t(r)])));
    }, levels::progressBar);
    for (int t : themesOf(o)) {
        std::vector<std::pair<double, LevelDesc>> scored;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].first == t) scored.push_back({std::stod(results[i]), themes[size_t(t)].levels[size_t(items[i].second)]});
        // The first theme's two taught levels, and a theme's teaching level, stay first.
        size_t fixed = t == 1 ? 2 : levels::teachingTip(t).empty() ? 0 : 1;
        std::stable_sort(scored.begin() + long(fixed), scored.end(), [](auto& a, auto& b) {
            if (a.first != b.first) return a.first > b.first;
            return a.second.sticks.size() < b.second.sticks.size();
        });
        ThemeDesc& theme = themes[size_t(t)];
        for (size_t k = 0; k < scored.size(); ++k) {
            theme.levels[k] = scored[k].second;
            theme.levels[k].title = "Theme " + std::to_string(t) + " level " + std::to_string(k + 1);
        }
        if (!writeWhole(themePath(o.assetsDir, t), levels::writeTheme(theme), checkedTheme(t))) return 1;
    }
    std::cerr << "ordered " << items.size() << " levels; run perch levels build\n";
    return 0;
}

int verify(const LevelsOptions& o) {
    levels::VerifyOptions v;
    v.assetsDir = o.assetsDir;
    v.theme = o.theme;
    v.level = o.level;
    v.jobs = o.jobs;
    v.density = o.density;
    v.tapShifts = o.tapShifts;
    v.search = !o.noSearch;
    return levels::verifyLevels(v);
}

/// A script that plays the whole game from a fresh store by continue, each level with its stored
/// solution, and dumps what the player ends with.
int playthroughScript(const LevelsOptions& o) {
    std::printf("# The whole game, in order, by continue, each level with its stored solution.\n");
    // Frames after a press: a scene load waits for the end of the next frame; a new level in the
    // same scene starts at once. Either way the level then runs as the verifier plays it.
    std::printf("prefs clear\nscene MainMenu\nframes 3\npress Play\nframes 1\n");
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        ThemeDesc theme;
        std::string err;
        if (!levels::readTheme(themePath(o.assetsDir, t), theme, err)) {
            std::cerr << err << "\n";
            return 1;
        }
        for (int r = 0; r < 15; ++r) {
            const LevelDesc& L = theme.levels[size_t(r)];
            int n = progress::globalIndex(r, t) + 1;
            bool sceneStart = r == 0;
            std::printf("# Level %d\nframes %d\n", n, sceneStart ? 2 : 1);
            // A teaching level opens with its tip card, which holds play until it is tapped away.
            if (!L.tip.empty()) std::printf("press Tip%d\n", n);
            int used = 2;
            for (size_t s = 0; s < L.solution.size(); ++s) {
                std::string name = (L.sticks[s].kind == "Bump" ? "BumpStick" : "Stick") + std::to_string(s + 1);
                // Dragged straight over as a player would (12 frames), not lifted across.
                std::printf("drag %d/%s %g %g\n", n, name.c_str(), L.solution[s].x, L.solution[s].y);
                used += 12;
            }
            if (L.tapFrame > used) std::printf("frames %d\n", L.tapFrame - used);
            std::printf("tap %g %g\nframes 480\npress NextButton\n", L.bird.x, L.bird.y);
            if (r == 14) std::printf("frames 1\n");  // the next theme loads at the end of this frame
        }
    }
    std::printf("frames 3\ndump prefs\npress LevelsBtn\nframes 2\ndump LevelText\n");
    return 0;
}

/// One level's stored solution as a script, or as JSON: `--level N` names it by its number
/// (1 … 300), or with `--theme` by its place in the theme (1 … 15).
int levelSolutionScript(const LevelsOptions& o) {
    const int n = o.theme != 0 ? progress::globalIndex(o.level - 1, o.theme) + 1 : o.level;
    const int last = progress::kThemeCount * progress::kLevelsPerTheme;
    if (o.level < 1 || n < 1 || n > last || (o.theme != 0 && o.level > progress::kLevelsPerTheme)) {
        std::cerr << "perch levels script: --level " << o.level << " names no level (1-" << last
                  << ", or 1-15 with --theme)\n";
        return 2;
    }
    const int t = (n - 1) / progress::kLevelsPerTheme + 1;
    ThemeDesc theme;
    std::string err;
    if (!readCheckedTheme(o.assetsDir, t, theme, err)) {
        std::cerr << err << "\n";
        return 1;
    }
    const LevelDesc& L = theme.levels[size_t((n - 1) % progress::kLevelsPerTheme)];
    if (o.json)
        std::printf("%s\n", levels::solutionJson(L, n).dump().c_str());
    else
        std::printf("%s", levels::solutionScript(L, n).c_str());
    return 0;
}

int sheet(const LevelsOptions& o) {
    if (o.output.empty()) {
        std::cerr << "perch levels sheet: give the picture to write with -o FILE.png\n";
        return 2;
    }
    std::vector<levels::SheetItem> items;
    std::vector<ThemeDesc> themes(21);
    for (int t : themesOf(o)) {
        std::string err;
        if (!readCheckedTheme(o.assetsDir, t, themes[size_t(t)], err)) {
            std::cerr << err << "\n";
            return 1;
        }
    }
    for (int t : themesOf(o))
        for (int r = 0; r < 15; ++r)
            if (o.level == 0 || o.level == r + 1) items.push_back({t, r, &themes[size_t(t)].levels[size_t(r)]});
    return levels::drawSheet(o.assetsDir, items, o.output);
}

/// Every search of the solver on the chosen levels, one line of figures each.
int solve(const LevelsOptions& o) {
    std::vector<ThemeDesc> themes(21);
    std::vector<std::pair<int, int>> items;
    for (int t : themesOf(o)) {
        std::string err;
        if (!readCheckedTheme(o.assetsDir, t, themes[size_t(t)], err)) {
            std::cerr << err << "\n";
            return 1;
        }
        for (int r = 0; r < 15; ++r)
            if (o.level == 0 || o.level == r + 1) items.push_back({t, r});
    }
    levels::LevelRunner runner(o.assetsDir);
    levels::Solver solver(runner);
    for (auto [t, r] : items) {
        const LevelDesc& L = themes[size_t(t)].levels[size_t(r)];
        levels::SolveOptions so;
        so.followFlight = !o.everyPlay;
        so.maxPlays = o.everyPlay ? 200000 : so.maxPlays;
        levels::Search s = solver.solve(t, r, L, so);
        std::printf("%d sticks %d untouched %d/%d single %d pairs %ld/%ld wins %ld groups %d fewest %d fewer %ld three %ld plays %ld inferred %ld %.2fs (%.0f us/play) %s\n",
                    progress::globalIndex(r, t) + 1, s.sticks, int(s.untouched), s.untouchedStars, int(std::accumulate(s.singleWins.begin(), s.singleWins.end(), 0)),
                    s.pairWins, s.pairsTried, s.winningArrangements, s.winGroups, s.fewestMoves, s.fewerStars, s.threeStars, s.plays, s.inferred,
                    s.seconds, s.plays ? s.seconds * 1e6 / double(s.plays) : 0.0, s.error.c_str());
    }
    return 0;
}

}  // namespace

int runLevels(const LevelsOptions& o) {
    if (o.action == "sheet") return sheet(o);
    if (o.action == "order") return order(o);
    if (o.action == "script") return o.level != 0 ? levelSolutionScript(o) : playthroughScript(o);
    if (o.action == "generate") return generate(o);
    if (o.action == "build") return build(o);
    if (o.action == "verify") return verify(o);
    if (o.action == "solve") return solve(o);
    std::cerr << "perch levels: unknown action \"" << o.action << "\" (generate, order, build, verify, sheet, script)\n";
    return 2;
}

}  // namespace app
