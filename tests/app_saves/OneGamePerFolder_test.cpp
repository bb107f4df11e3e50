// One game per save folder: a second copy of the game on a folder that a first copy holds says
// so and ends without writing anything there; the first copy's wins are kept. And, beneath the
// lock, a store whose memory is older than its file never moves progress or a star record back.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/TempFolder.h"
#include "progress/Keys.h"
#include "support/RunPerch.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

// Every file of a folder with its size and modification time: what "nothing was written" means.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const std::string& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

// The integer at `key` in the store file, read without writing (-1 when absent or unreadable).
int storedInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

// A first copy of the game that plays, then waits with the folder held until its input ends.
class FirstCopy {
public:
    FirstCopy(const std::string& folder, const std::string& script) {
        const std::string cmd = std::string(PERCH_BINARY) + " script - --save-dir " + folder + " --assets " + assets() +
                                " > " + folder + "-first.out 2>&1";
        pipe_ = popen(cmd.c_str(), "w");
        if (pipe_) {
            std::fputs(script.c_str(), pipe_);
            std::fflush(pipe_);
        }
    }
    /// Ends its input: it finishes, commits and lets go of the folder. Its exit status.
    int finish() {
        int status = pipe_ ? pclose(pipe_) : -1;
        pipe_ = nullptr;
        return status;
    }
    ~FirstCopy() { finish(); }

private:
    FILE* pipe_ = nullptr;
};

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(OneGamePerFolder, SecondCopyWritesNothingAndTheFirstCopysWinsAreKept) {
    TempFolder temp;
    const std::string folder = temp.file("saves");
    const std::string store = folder + "/prefs.sqlite";
    FirstCopy first(folder,
                    "prefs int ProgressedLevel 10\nprefs int LevelStarsTheme0110 3\nprefs int OwnedCoins 500\nframes 2\n");
    ASSERT_TRUE(waitFor([&] { return fs::exists(store) && storedInt(store, "ProgressedLevel") == 10; }));
    const auto before = snapshot(folder);

    // The second copy as a script that would win level 1 and wipe the store, and as the window.
    const std::string second = " --save-dir " + folder + " --assets " + assets() + " 2>&1";
    const std::string script = temp.file("second.txt");
    std::ofstream(script) << "prefs clear\nprefs int ProgressedLevel 1\nprefs int OwnedCoins 50\nframes 2\n";
    for (const std::string& args : {"script " + script + second, "screenshot --scene MainMenu -o " +
                                        temp.file("x.png") + second, "--script " + script + second}) {
        SCOPED_TRACE(args);
        testing_support::ProgramRun run = testing_support::runPerch(args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.out.find("Perch is already running with these saves"), std::string::npos) << run.out;
        EXPECT_EQ(snapshot(folder), before);
    }
    EXPECT_FALSE(fs::exists(temp.file("x.png")));

    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(storedInt(store, "ProgressedLevel"), 10);
    EXPECT_EQ(storedInt(store, "LevelStarsTheme0110"), 3);
    EXPECT_EQ(storedInt(store, "OwnedCoins"), 500);

    // Once the first copy has ended the folder is free again.
    testing_support::ProgramRun again = testing_support::runPerch("script " + script + second);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(storedInt(store, "ProgressedLevel"), 1);
}

TEST(OneGamePerFolder, AStaleValueInMemoryNeverMovesProgressOrStarsBack) {
    TempFolder temp;
    platform::Log log(temp.path(), true);
    auto ahead = platform::Preferences::open(temp.path(), log);
    auto stale = platform::Preferences::open(temp.path(), log);  // opened at progress 0
    ahead->setOnlyGrows(progress::keys::onlyGrows);
    stale->setOnlyGrows(progress::keys::onlyGrows);

    ahead->setInt("ProgressedLevel", 10);
    ahead->setInt("LevelStarsTheme011", 3);
    ahead->setInt("OwnedCoins", 500);
    ASSERT_TRUE(ahead->commit());

    stale->setInt("ProgressedLevel", 1);
    stale->setInt("LevelStarsTheme011", 1);
    stale->setInt("LevelStarsTheme012", 2);
    stale->setInt("OwnedCoins", 50);  // coins go down when spent: not a key that only grows
    ASSERT_TRUE(stale->commit());
    EXPECT_EQ(stale->getInt("ProgressedLevel"), 10);  // the file's higher values come back
    EXPECT_EQ(stale->getInt("LevelStarsTheme011"), 3);

    // A writer's own step back over its own value (a retried level) is its to make.
    ahead->setInt("ProgressedLevel", 9);
    ASSERT_TRUE(ahead->commit());

    stale.reset();
    ahead.reset();
    auto reopened = platform::Preferences::open(temp.path(), log);
    EXPECT_EQ(reopened->getInt("ProgressedLevel"), 9);
    EXPECT_EQ(reopened->getInt("LevelStarsTheme011"), 3);
    EXPECT_EQ(reopened->getInt("LevelStarsTheme012"), 2);
    EXPECT_EQ(reopened->getInt("OwnedCoins"), 50);
    bool said = false;
    for (const std::string& line : log.lines()) said |= line.find("the higher value is kept") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST(OneGamePerFolder, HeadlessToolsWithoutASaveFolderLeaveThePlayersOwnAlone) {
    TempFolder home;
    const std::string script = home.file("wipe.txt");
    std::ofstream(script) << "prefs clear\nprefs int ProgressedLevel 3\nframes 2\n";
    const std::string env = "env -u PERCH_SAVE_DIR XDG_DATA_HOME=" + home.file("data") + " HOME=" + home.path() + " " +
                            PERCH_BINARY + " ";
    for (const std::string& args : {"script " + script, "screenshot --scene MainMenu -o " + home.file("a.png") +
                                                            " --script " + script}) {
        SCOPED_TRACE(args);
        const std::string cmd = env + args + " --assets " + assets() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_FALSE(fs::exists(home.file("data/Perch"))) << "the player's own folder was touched";
    }
}

}  // namespace
