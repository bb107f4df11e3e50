// The game killed (SIGKILL) while it plays, on the real game's content: at every boundary between
// the store's statements around a winning frame, and at random moments of a scripted playthrough.
// After each kill the store opens, and coins, star record, progress and theme are all as they
// were before a win or all as they are after it: progress never moves back, coins are never paid
// twice.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "platform/host/ScriptRunner.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"
#include "platform/services/Runtime.h"
#include "platform/store/ChildProcess.h"
#include "platform/store/Preferences.h"
#include "platform/store/TempFolder.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"
#include "support/RunPerch.h"

namespace {

using nlohmann::json;
using testing_support::TempFolder;

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

// The playthrough script of the real levels (`perch levels script`), one part per level: the
// stick drags, the tap and the frames until the end screen, without the press that goes on.
std::map<int, std::string> levelParts() {
    static const std::map<int, std::string> parts = [] {
        std::map<int, std::string> out;
        std::istringstream in(testing_support::runPerch("levels script --assets " + assets()).out);
        std::string line;
        int level = 0;
        while (std::getline(in, line)) {
            if (line.rfind("# Level ", 0) == 0) {
                level = std::stoi(line.substr(8));
                continue;
            }
            if (level == 0 || line.rfind("press NextButton", 0) == 0 || line.rfind("dump", 0) == 0) continue;
            out[level] += line + "\n";
        }
        return out;
    }();
    return parts;
}

// The levels after `progressed`, in order, each won with its stored solution and left by Next,
// as the playthrough plays them once their theme scene has loaded.
std::string levelsScript(int progressed, int levels) {
    std::string script;
    const auto& parts = levelParts();
    for (int n = progressed + 1; n <= std::min(progressed + levels, progress::kLevelCount); ++n) {
        std::string part = parts.at(n);
        // The first level after a scene load starts as a theme's first level does.
        if (n == progressed + 1 && part.rfind("frames 1\n", 0) == 0) part = "frames 2\n" + part.substr(9);
        script += part;
        if (n < progressed + levels) script += "press NextButton\n";
    }
    return script;
}

// Continue from the store's progress: Play on the menu, then the next levels.
std::string continueScript(int progressed, int levels) {
    return "scene MainMenu\nframes 3\npress Play\nframes 1\n" + levelsScript(progressed, levels);
}

json storeIn(const std::string& folder, std::vector<std::string>* warnings = nullptr) {
    platform::Log log("", true);
    json values = platform::Preferences::open(folder, log)->dump();
    if (warnings)
        for (const std::string& line : log.lines())
            if (line.find("preferences") != std::string::npos) warnings->push_back(line);
    return values;
}

// What the store says the player has, for the four things a win changes together.
struct Progress {
    int level = 0;
    int coins = 0;
    int starRecords = 0;  // levels with a star record
    std::string theme;    // "ProgressedTheme", empty when absent
};

Progress progressOf(const json& values) {
    Progress p;
    p.level = values.value("ProgressedLevel", 0);
    p.coins = values.value("OwnedCoins", 0);
    p.theme = values.value("ProgressedTheme", "");
    for (auto& [key, value] : values.items())
        if (key.rfind("LevelStars", 0) == 0) ++p.starRecords;
    return p;
}

// Every win of the playthrough gives three stars: after passing P levels in order the player has
// 50·P coins, P star records of 3, and the theme that holds level P (none stored before the
// first theme is passed).
void expectWholeWins(const json& values, const std::string& where) {
    const Progress p = progressOf(values);
    SCOPED_TRACE(where + ": " + values.dump());
    EXPECT_EQ(p.coins, 50 * p.level) << "coins and progress disagree";
    EXPECT_EQ(p.starRecords, p.level) << "star records and progress disagree";
    for (int g = 0; g < p.level; ++g) {
        const int b = progress::themeOfGlobalIndex(g);
        const std::string key = progress::keys::levelStars(progress::themeSceneName(b), progress::themeLevelInContinue(g, b));
        EXPECT_EQ(values.value(key, 0), 3) << key;
    }
    const std::string theme = p.level < progress::kLevelsPerTheme ? ""
                                                                   : progress::themeSceneName(progress::themeOfGlobalIndex(p.level));
    EXPECT_EQ(p.theme, theme) << "theme and progress disagree";
}

// Progress at the start of level `progressed` + 1, as a player who won every level has it.
void saveProgressAt(const std::string& folder, int progressed) {
    platform::Log log("", true);
    auto prefs = platform::Preferences::open(folder, log);
    prefs->clear();
    prefs->setInt(progress::keys::ProgressedLevel, progressed);
    prefs->setInt(progress::keys::OwnedCoins, 50 * progressed);
    prefs->setInt(progress::keys::IsFirstBuild, 1);
    prefs->setString(progress::keys::SelectedBird, "Default");  // as the menu's shop leaves them
    prefs->setString(progress::keys::SelectedItem, "DefaultItem");
    for (int g = 0; g < progressed; ++g) {
        const int b = progress::themeOfGlobalIndex(g);
        prefs->setInt(progress::keys::levelStars(progress::themeSceneName(b), progress::themeLevelInContinue(g, b)), 3);
    }
    if (progressed >= progress::kLevelsPerTheme)
        prefs->setString(progress::keys::ProgressedTheme, progress::themeSceneName(progress::themeOfGlobalIndex(progressed)));
}

// --- kills at the store's statement boundaries ----------------------------------------------------

// The statement boundaries of the store's commits, counted as SQLite runs them in this process.
struct Boundaries {
    bool counting = false;
    int killAt = 0;  // 0: never
    std::vector<std::string> seen;
};
Boundaries g_boundaries;

int onStatement(unsigned type, void*, void* statement, void*) {
    if (!g_boundaries.counting) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    g_boundaries.seen.push_back(std::string(type == SQLITE_TRACE_STMT ? "before " : "after ") + (sql ? sql : "?"));
    sqlite3_free(sql);
    if (int(g_boundaries.seen.size()) == g_boundaries.killAt) kill(getpid(), SIGKILL);
    return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, onStatement, nullptr);
    return SQLITE_OK;
}

// The game in this (child) process, on the real content, saving into `folder`.
std::string playInThisProcess(const std::string& folder, const std::string& script, int killAt) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    g_boundaries.killAt = killAt;
    platform::ComponentRegistry registry;
    app::registerAllComponents(registry);
    platform::RuntimeOptions options;
    options.assetsDir = assets();
    options.saveDir = folder;
    options.quietLog = true;
    json result;
    {
        platform::Runtime rt(registry, options);
        std::ostringstream out;
        platform::ScriptRunner runner(rt, out);
        app::installHeadlessServices(rt, runner);
        g_boundaries.counting = true;  // the store is open: what follows are its commits
        std::istringstream in(script);
        std::string error;
        result["ran"] = runner.run(in, "win", error);
        result["error"] = error;
    }  // the runtime's end commits what is left
    result["boundaries"] = g_boundaries.seen;
    return result.dump();
}

TEST(KillDuringPlay, AtEveryStatementBoundaryOfAWinningFrameTheWinIsWhollySavedOrNotAtAll) {
    // The last level of the first theme: its win moves coins, star record, progress and theme.
    constexpr int kProgressed = 14;
    // Straight into the theme scene by continue, as Play opens it (the menu adds only its load).
    const std::string script = "prefs int StartIndex 0\nscene Theme01\n" + levelsScript(kProgressed, 1);
    TempFolder folder;
    saveProgressAt(folder.path(), kProgressed);
    auto whole = testing_support::runInChild([&] { return playInThisProcess(folder.path(), script, 0); });
    ASSERT_TRUE(whole.exitedNormally);
    const json run = json::parse(whole.out);
    ASSERT_TRUE(run["ran"].get<bool>()) << run["error"];
    const std::vector<std::string> boundaries = run["boundaries"];
    expectWholeWins(storeIn(folder.path()), "without a kill");
    ASSERT_EQ(progressOf(storeIn(folder.path())).level, kProgressed + 1);

    // The win's commit: the transaction that writes "ProgressedLevel".
    size_t winBegins = 0, winEnds = 0;
    for (size_t i = 0; i < boundaries.size(); ++i) {
        if (boundaries[i].rfind("before BEGIN", 0) == 0) winBegins = i;
        if (boundaries[i].find("'ProgressedLevel'") != std::string::npos) break;
    }
    for (winEnds = winBegins; winEnds < boundaries.size() && boundaries[winEnds] != "after COMMIT"; ++winEnds) {
    }
    ASSERT_LT(winEnds, boundaries.size());
    ASSERT_GE(winEnds - winBegins, 11u) << "BEGIN, four values and COMMIT, each with two boundaries";

    // Every boundary of the winning frame's commit, the commit before it and the first one after.
    size_t first = 0;
    for (size_t i = 0; i < winBegins; ++i)
        if (boundaries[i].rfind("before BEGIN", 0) == 0) first = i;
    const size_t last = std::min(boundaries.size(), winEnds + 3);
    int before = 0, after = 0;
    for (size_t i = first; i < last; ++i) {
        SCOPED_TRACE("killed at boundary " + std::to_string(i + 1) + ": " + boundaries[i]);
        saveProgressAt(folder.path(), kProgressed);
        auto killed = testing_support::runInChild([&] { return playInThisProcess(folder.path(), script, int(i + 1)); });
        ASSERT_EQ(killed.signal, SIGKILL);
        std::vector<std::string> warnings;
        const json values = storeIn(folder.path(), &warnings);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        expectWholeWins(values, "after the kill");
        const int level = progressOf(values).level;
        EXPECT_TRUE(level == kProgressed || level == kProgressed + 1);
        // Up to the end of the win's COMMIT the win is not on disk; from there it all is.
        if (i < winEnds) {
            EXPECT_EQ(level, kProgressed);
        } else {
            EXPECT_EQ(level, kProgressed + 1);
        }
        (level == kProgressed ? before : after) += 1;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
    RecordProperty("boundaries", before + after);
}

// --- kills at random moments of a playthrough -----------------------------------------------------

// Runs the real program on `script`; kills it after `killAfter` (when it still runs then).
// Returns how long it ran.
std::chrono::duration<double> runPerchKilledAfter(const std::string& script, const std::string& folder,
                                                  std::chrono::duration<double> killAfter, bool& killed) {
    const std::string path = folder + ".script";
    std::ofstream(path) << script;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(PERCH_BINARY, "perch", "script", path.c_str(), "--save-dir", folder.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    killed = false;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start >= killAfter) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            killed = WIFSIGNALED(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::steady_clock::now() - start;
}

TEST(KillDuringPlay, AtRandomMomentsOfAPlaythroughProgressOnlyMovesOnAndCoinsArePaidOnce) {
    constexpr int kLevelsPerRun = 6;
    constexpr int kKills = 36;
    TempFolder home;
    const std::string folder = home.file("save");
    // One whole run first: it shows the script wins every level, and how long a run takes here
    // (the kills fall anywhere within that time, on a fast machine or under sanitizers alike).
    bool killed = false;
    const auto runTime =
        runPerchKilledAfter(continueScript(0, kLevelsPerRun), folder, std::chrono::seconds(600), killed);
    json values = storeIn(folder);
    expectWholeWins(values, "a whole run");
    ASSERT_EQ(progressOf(values).level, kLevelsPerRun);

    std::mt19937 random(2024);
    // Moments within the first four fifths of a run: a kill after its end proves nothing. The
    // measured run may have been slowed by a busy machine, so a run that ends before its kill
    // moment shortens the span the later moments are drawn from.
    double span = runTime.count();
    int progressed = kLevelsPerRun;
    int kills = 0;
    for (int attempt = 0; attempt < kKills; ++attempt) {
        const double at = std::uniform_real_distribution<double>(0.0, span * 0.8)(random);
        SCOPED_TRACE("run " + std::to_string(attempt) + " from level " + std::to_string(progressed + 1) +
                     ", killed after " + std::to_string(at) + " s");
        const auto took = runPerchKilledAfter(continueScript(progressed, kLevelsPerRun), folder,
                                              std::chrono::duration<double>(at), killed);
        if (!killed) span = std::min(span, took.count());
        kills += killed;
        std::vector<std::string> warnings;
        values = storeIn(folder, &warnings);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        expectWholeWins(values, "after the kill");
        const int now = progressOf(values).level;
        EXPECT_GE(now, progressed) << "progress moved back";
        progressed = now;
    }
    EXPECT_GE(kills, kKills / 3);
    EXPECT_GT(progressed, kLevelsPerRun + 2) << "the runs between kills won levels";
}

}  // namespace
