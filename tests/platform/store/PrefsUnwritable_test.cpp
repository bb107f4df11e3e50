// A store that cannot be written is still read: a read-only folder or file, another program's
// lock, a full disk. The saved values are read, play goes on in memory, one warning says why, and
// the file is left as it was. A write that fails during play stays in memory and is saved by a
// later commit once the file takes it.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/store/ChildProcess.h"
#include "platform/store/Preferences.h"
#include "platform/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::runInChild;
using testing_support::TempFolder;

const json kSaved = {{"OwnedCoins", 120}, {"ProgressedLevel", 17}, {"ProgressedTheme", "Theme02"}};

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return out;
}

// The player's save. With `lastCommitOnlyInTheLog`, the last session was killed after its last
// commit: that commit lives only in the log beside the file, which a reader must not miss.
void saveProgress(const std::string& folder, bool lastCommitOnlyInTheLog) {
    Log log("", true);
    if (!lastCommitOnlyInTheLog) {
        auto prefs = Preferences::open(folder, log);
        for (auto& [key, value] : kSaved.items())
            value.is_number() ? prefs->setInt(key, value.get<int>()) : prefs->setString(key, value.get<std::string>());
        return;
    }
    {
        auto prefs = Preferences::open(folder, log);
        prefs->setInt("OwnedCoins", 70);
        prefs->setInt("ProgressedLevel", 16);
    }
    ASSERT_TRUE(runInChild([&] {
                    Log childLog("", true);
                    auto prefs = Preferences::open(folder, childLog);
                    prefs->setInt("OwnedCoins", 120);
                    prefs->setInt("ProgressedLevel", 17);
                    prefs->setString("ProgressedTheme", "Theme02");
                    prefs->commit();
                    prefs.release();  // killed: never closed, never checkpointed
                    return std::string();
                }).exitedNormally);
    ASSERT_GT(fs::file_size(folder + "/prefs.sqlite-wal"), 0u);
}

// What a game started in `folder` sees: the values, the store's warnings, and whether play
// goes on (a write is read back) and whether it would save.
json startTheGame(const std::string& folder) {
    Log log("", true);
    auto prefs = Preferences::open(folder, log);
    json seen = {{"values", prefs->dump()}, {"persistent", prefs->persistent()}};
    prefs->setInt("OwnedCoins", prefs->getInt("OwnedCoins") + 50);  // a win in this run
    prefs->commit();
    prefs->setInt("ProgressedLevel", 18);
    prefs->commit();
    seen["coinsInPlay"] = prefs->getInt("OwnedCoins");
    seen["warnings"] = linesWith(log.lines(), "preferences");
    return seen;
}

struct Unwritable {
    const char* name;
    std::function<void(const std::string& folder)> make;  // in the test process
    std::function<void()> inChild;                          // in the game's process, before it starts
    bool asPlainUser;
};

TEST(PrefsUnwritable, TheSavedValuesAreReadPlayGoesOnInMemoryAndOneWarningSaysWhy) {
    sqlite3* locker = nullptr;
    const Unwritable cases[] = {
        {"read-only folder", [](const std::string& f) { chmod(f.c_str(), 0555); }, [] {}, true},
        {"read-only file", [](const std::string& f) { chmod((f + "/prefs.sqlite").c_str(), 0444); }, [] {}, true},
        {"full disk", [](const std::string&) {}, [] { testing_support::limitFileSize(0); }, false},
        {"locked by another program",
         [&](const std::string& f) {
             // Exclusive locking mode keeps the whole file locked, the log's index included.
             ASSERT_EQ(sqlite3_open((f + "/prefs.sqlite").c_str(), &locker), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         [] {}, false},
    };
    for (const Unwritable& c : cases) {
        for (bool lastCommitOnlyInTheLog : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lastCommitOnlyInTheLog ? ", after a kill" : ", after a clean exit"));
            TempFolder folder;
            saveProgress(folder.path(), lastCommitOnlyInTheLog);
            chmod(folder.path().c_str(), 0755);
            if (c.asPlainUser) testing_support::handToPlainUser(folder.path());
            c.make(folder.path());

            auto child = runInChild(
                [&] {
                    c.inChild();
                    return startTheGame(folder.path()).dump();
                },
                c.asPlainUser);
            ASSERT_TRUE(child.exitedNormally) << child.out;
            const json seen = json::parse(child.out);

            EXPECT_EQ(seen["values"], kSaved);
            EXPECT_EQ(seen["coinsInPlay"], 170);
            // A read-only folder still lets the game write the files a killed run left in it.
            const bool savesAnyway = c.asPlainUser && lastCommitOnlyInTheLog && std::string(c.name) == "read-only folder";
            json expectedOnDisk = kSaved;
            if (savesAnyway) {
                EXPECT_TRUE(seen["persistent"].get<bool>());
                EXPECT_EQ(seen["warnings"].size(), 0u) << seen["warnings"].dump(1);
                expectedOnDisk["OwnedCoins"] = 170;
                expectedOnDisk["ProgressedLevel"] = 18;
            }
            if (!savesAnyway) {
                ASSERT_EQ(seen["warnings"].size(), 1u) << seen["warnings"].dump(1);
                const std::string warning = seen["warnings"][0];
                EXPECT_NE(warning.find(folder.file("prefs.sqlite")), std::string::npos) << warning;
                // A store found unwritable at start says progress will not be saved; one that
                // opened and then refused its first commit says the changes wait in memory.
                EXPECT_TRUE(warning.find("will not be saved") != std::string::npos ||
                            warning.find("kept in memory") != std::string::npos)
                    << warning;
                EXPECT_EQ(warning.find("damaged"), std::string::npos) << warning;
            }

            if (locker) {
                sqlite3_close(locker);
                locker = nullptr;
            }
            chmod(folder.path().c_str(), 0755);
            chmod(folder.file("prefs.sqlite").c_str(), 0644);
            // Nothing was changed, moved or lost on disk.
            Log log("", true);
            EXPECT_EQ(Preferences::open(folder.path(), log)->dump(), expectedOnDisk);
            for (const auto& entry : fs::directory_iterator(folder.path()))
                EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        }
    }
}

TEST(PrefsUnwritable, AReadOnlyStoreSaysOnceAtStartThatProgressWillNotBeSaved) {
    TempFolder folder;
    saveProgress(folder.path(), false);
    testing_support::handToPlainUser(folder.path());
    chmod(folder.path().c_str(), 0555);
    auto child = runInChild([&] { return startTheGame(folder.path()).dump(); }, true);
    chmod(folder.path().c_str(), 0755);
    ASSERT_TRUE(child.exitedNormally);
    const json seen = json::parse(child.out);
    EXPECT_FALSE(seen["persistent"].get<bool>());
    ASSERT_EQ(seen["warnings"].size(), 1u);
    const std::string warning = seen["warnings"][0];
    EXPECT_NE(warning.find("cannot be written"), std::string::npos) << warning;
    EXPECT_NE(warning.find("its 3 values are read"), std::string::npos) << warning;
    EXPECT_NE(warning.find("will not be saved"), std::string::npos) << warning;
}

// A write refused during play: kept in memory, the file keeps the frame before, the log says so
// once, and a later commit saves everything once the file takes writes again.
struct FailingInPlay {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
};

json playThroughAFailure(const std::string& folder, const FailingInPlay& failure) {
    Log log("", true);
    auto prefs = Preferences::open(folder, log);
    prefs->setInt("OwnedCoins", 700);
    prefs->setInt("ProgressedLevel", 14);
    prefs->commit();
    json seen;
    failure.block();
    // The winning frame, refused.
    prefs->setInt("LevelStarsTheme0115", 3);
    prefs->setInt("ProgressedLevel", 15);
    prefs->setString("ProgressedTheme", "Theme02");
    prefs->setInt("OwnedCoins", 750);
    seen["winCommitted"] = prefs->commit();
    seen["coinsInPlay"] = prefs->getInt("OwnedCoins");
    // The next frame, refused too: tried again without a second warning.
    prefs->setInt("isRestarted", 0);
    seen["retryCommitted"] = prefs->commit();
    seen["warningsWhileFailing"] = linesWith(log.lines(), "preferences");
    failure.unblock();
    prefs->setInt("StartIndex", 0);
    seen["laterCommitted"] = prefs->commit();
    seen["warnings"] = linesWith(log.lines(), "preferences");
    return seen;
}

TEST(PrefsUnwritable, AWriteRefusedInPlayIsKeptAndSavedByALaterCommit) {
    for (const char* way : {"another program holds the write lock", "the disk is full"}) {
        SCOPED_TRACE(way);
        TempFolder folder;
        const std::string file = folder.file("prefs.sqlite");
        sqlite3* writer = nullptr;
        json seen;
        if (std::string(way) == "the disk is full") {
            auto child = runInChild([&] {
                return playThroughAFailure(folder.path(), {way, [] { testing_support::limitFileSize(0); },
                                                           [] { testing_support::unlimitFileSize(); }})
                    .dump();
            });
            ASSERT_TRUE(child.exitedNormally) << child.out;
            seen = json::parse(child.out);
        } else {
            seen = playThroughAFailure(
                folder.path(),
                {way,
                 [&] {
                     sqlite3_open(file.c_str(), &writer);
                     ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
                 },
                 [&] {
                     sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
                     sqlite3_close(writer);
                 }});
        }
        EXPECT_FALSE(seen["winCommitted"].get<bool>());
        EXPECT_FALSE(seen["retryCommitted"].get<bool>());
        EXPECT_EQ(seen["coinsInPlay"], 750);
        ASSERT_EQ(seen["warningsWhileFailing"].size(), 1u) << seen.dump(1);
        EXPECT_NE(seen["warningsWhileFailing"][0].get<std::string>().find("kept in memory"), std::string::npos);
        EXPECT_TRUE(seen["laterCommitted"].get<bool>());
        ASSERT_EQ(seen["warnings"].size(), 2u) << seen.dump(1);
        EXPECT_NE(seen["warnings"][1].get<std::string>().find("can be written again"), std::string::npos);

        Log log("", true);
        EXPECT_EQ(Preferences::open(folder.path(), log)->dump(), (json{{"LevelStarsTheme0115", 3},
                                                                      {"OwnedCoins", 750},
                                                                      {"ProgressedLevel", 15},
                                                                      {"ProgressedTheme", "Theme02"},
                                                                      {"StartIndex", 0},
                                                                      {"isRestarted", 0}}));
    }
}

TEST(PrefsUnwritable, AKillWhileAWriteIsRefusedLeavesTheFrameBefore) {
    TempFolder folder;
    auto child = runInChild([&] {
        Log log("", true);
        auto prefs = Preferences::open(folder.path(), log);
        prefs->setInt("OwnedCoins", 700);
        prefs->setInt("ProgressedLevel", 14);
        prefs->commit();
        testing_support::limitFileSize(0);
        prefs->setInt("ProgressedLevel", 15);
        prefs->setInt("OwnedCoins", 750);
        prefs->commit();
        prefs.release();  // killed while the win waits in memory
        return std::string();
    });
    ASSERT_TRUE(child.exitedNormally);
    Log log("", true);
    EXPECT_EQ(Preferences::open(folder.path(), log)->dump(), (json{{"OwnedCoins", 700}, {"ProgressedLevel", 14}}));
}

TEST(PrefsUnwritable, AFullDiskAtStartIsNamedAndTheStoreIsSavedOnceThereIsSpaceAgain) {
    TempFolder folder;
    saveProgress(folder.path(), false);
    auto child = runInChild([&] {
        testing_support::limitFileSize(0);
        Log log("", true);
        auto prefs = Preferences::open(folder.path(), log);
        json seen = {{"persistentAtStart", prefs->persistent()}, {"warnings", linesWith(log.lines(), "preferences")}};
        prefs->setInt("OwnedCoins", 999);  // a win while the disk is full
        prefs->commit();
        testing_support::unlimitFileSize();  // space again
        for (int frame = 0; frame < 300 && !prefs->persistent(); ++frame) prefs->commit();
        seen["persistentLater"] = prefs->persistent();
        seen["warnings"] = linesWith(log.lines(), "preferences");
        return seen.dump();
    });
    ASSERT_TRUE(child.exitedNormally) << child.out;
    const json seen = json::parse(child.out);
    EXPECT_FALSE(seen["persistentAtStart"].get<bool>());
    EXPECT_TRUE(seen["persistentLater"].get<bool>());
    ASSERT_GE(seen["warnings"].size(), 2u) << seen["warnings"].dump(1);
    EXPECT_NE(seen["warnings"][0].get<std::string>().find("the disk is full"), std::string::npos) << seen["warnings"][0];
    EXPECT_NE(seen["warnings"][1].get<std::string>().find("can be written again"), std::string::npos) << seen["warnings"][1];
    Log log("", true);
    json expected = kSaved;
    expected["OwnedCoins"] = 999;
    EXPECT_EQ(Preferences::open(folder.path(), log)->dump(), expected);
}

}  // namespace
}  // namespace platform
