// The preferences store as the game uses it: two kinds kept apart by key, defaults, persistence
// across reopen and across processes, no work for unchanged writes, and falling back to memory.
#include "platform/store/Preferences.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

bool anyLineHas(const Log& log, const std::string& part) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Runs `body` in a child process and waits for it; true when it exited with status 0.
bool inChildProcess(const std::function<void()>& body) {
    pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);  // no destructors, no atexit: like a game killed right after its writes
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PreferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
    Log log{"", true};
};

TEST_F(PreferencesTest, KindsAreKeptApartByKeyAndDefaultsApply) {
    std::unique_ptr<Preferences> stores[] = {Preferences::inMemory(), Preferences::open(folder.path(), log)};
    for (auto& prefs : stores) {
        SCOPED_TRACE(prefs->persistent() ? "file" : "memory");
        EXPECT_EQ(prefs->getInt("Missing"), 0);
        EXPECT_EQ(prefs->getInt("Missing", 7), 7);
        EXPECT_EQ(prefs->getString("Missing"), "");
        EXPECT_EQ(prefs->getString("Missing", "Theme01"), "Theme01");
        EXPECT_FALSE(prefs->hasKey("Missing"));

        prefs->setString("SelectedLevel", "01");  // text that looks like a number stays text
        EXPECT_EQ(prefs->getInt("SelectedLevel"), 0);
        EXPECT_EQ(prefs->getInt("SelectedLevel", -1), -1);
        EXPECT_EQ(prefs->getString("SelectedLevel"), "01");

        prefs->setInt("SelectedLevel", 3);  // the other kind replaces it
        EXPECT_EQ(prefs->getInt("SelectedLevel"), 3);
        EXPECT_EQ(prefs->getString("SelectedLevel", "x"), "x");

        prefs->setInt("OwnedCoins", -2147483647 - 1);
        prefs->setString("Empty", "");
        EXPECT_TRUE(prefs->hasKey("Empty"));  // an empty text is a value, not an absence
        EXPECT_EQ(prefs->getString("Empty", "d"), "");
        EXPECT_EQ(prefs->dump(),
                  (nlohmann::json{{"Empty", ""}, {"OwnedCoins", -2147483647 - 1}, {"SelectedLevel", 3}}));

        prefs->clear();
        EXPECT_EQ(prefs->dump(), nlohmann::json::object());
        EXPECT_EQ(prefs->getInt("OwnedCoins", 5), 5);
    }
}

TEST_F(PreferencesTest, ValuesSurviveReopenIncludingReplacedKindsAndOddBytes) {
    const std::string binaryKey("a\0b", 3);
    {
        auto prefs = Preferences::open(folder.path(), log);
        ASSERT_TRUE(prefs->persistent());
        prefs->setInt("ProgressedLevel", 17);
        prefs->setString("ProgressedTheme", "Theme02");
        prefs->setString("Switch", "text first");
        prefs->setInt("Switch", 1);
        prefs->setString(binaryKey, std::string("\xff\0z", 3));
        prefs->setInt("Gone", 1);
        prefs->clear();
        prefs->setInt("After", 2);
        prefs->setInt("ProgressedLevel", 18);
        prefs->setString("ProgressedTheme", "Theme02");
    }
    auto prefs = Preferences::open(folder.path(), log);
    EXPECT_EQ(prefs->getInt("ProgressedLevel"), 18);
    EXPECT_EQ(prefs->getString("ProgressedTheme"), "Theme02");
    EXPECT_FALSE(prefs->hasKey("Switch"));  // cleared
    EXPECT_FALSE(prefs->hasKey("Gone"));
    EXPECT_EQ(prefs->getInt("After"), 2);
    prefs->setString(binaryKey, std::string("\xff\0z", 3));
    prefs.reset();
    prefs = Preferences::open(folder.path(), log);
    EXPECT_EQ(prefs->getString(binaryKey), std::string("\xff\0z", 3));
    EXPECT_NO_THROW((void)prefs->dump().dump());  // invalid UTF-8 still dumps
    EXPECT_FALSE(anyLineHas(log, "preferences"));  // a healthy store says nothing
}

TEST_F(PreferencesTest, ValuesWrittenByAnotherProcessThatDiesWithoutClosingAreRead) {
    {
        auto prefs = Preferences::open(folder.path(), log);
        prefs->setInt("OwnedCoins", 10);
    }  // closed before forking: a child must not share an open connection
    ASSERT_TRUE(inChildProcess([&] {
        Log childLog("", true);
        auto prefs = Preferences::open(folder.path(), childLog);
        prefs->setInt("OwnedCoins", 25);
        prefs->setString("SelectedBird", "Parrot");
        prefs.release();  // never closed: the process just ends
    }));
    auto prefs = Preferences::open(folder.path(), log);
    EXPECT_EQ(prefs->getInt("OwnedCoins"), 25);
    EXPECT_EQ(prefs->getString("SelectedBird"), "Parrot");
}

TEST_F(PreferencesTest, UnchangedWritesDoNoWork) {
    auto prefs = Preferences::open(folder.path(), log);
    prefs->setInt("isGameCompleted", 1);
    prefs->setString("SelectedItem", "DefaultItem");
    const std::string wal = folder.file("prefs.sqlite-wal");
    const auto walSize = std::filesystem::file_size(wal);
    const auto writes = prefs->writeCount();

    for (int frame = 0; frame < 100; ++frame) {
        prefs->setInt("isGameCompleted", 1);
        prefs->setString("SelectedItem", std::string("DefaultItem"));
    }
    EXPECT_EQ(prefs->writeCount(), writes);
    EXPECT_EQ(std::filesystem::file_size(wal), walSize);

    prefs->setInt("isGameCompleted", 0);
    prefs->setString("SelectedItem", "Crown");
    prefs->setInt("SelectedItem", 0);  // same number, other kind: a change
    EXPECT_EQ(prefs->writeCount(), writes + 3);
    EXPECT_GT(std::filesystem::file_size(wal), walSize);
}

TEST_F(PreferencesTest, StoreThatCannotBeOpenedFallsBackToMemory) {
    // A file where the folder should be: nothing can be created beneath it (even as root).
    const std::string blocker = folder.file("not-a-folder");
    { std::ofstream(blocker) << "x"; }
    struct Case {
        const char* name;
        std::string folder;
        std::string expected;
    };
    for (const Case& c : {Case{"empty folder", "", "no save folder"},
                          Case{"file in the way", blocker + "/save", "cannot use " + blocker + "/save/prefs.sqlite"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto prefs = Preferences::open(c.folder, log);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->persistent());
        EXPECT_TRUE(anyLineHas(log, c.expected)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_TRUE(anyLineHas(log, "memory"));
        prefs->setInt("OwnedCoins", 3);
        EXPECT_EQ(prefs->getInt("OwnedCoins"), 3);
    }
}

TEST_F(PreferencesTest, AStoreLockedByAnotherProgramIsLeftAloneNotTakenForDamage) {
    Preferences::open(folder.path(), log)->setInt("OwnedCoins", 9);
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("prefs.sqlite").c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    auto prefs = Preferences::open(folder.path(), log);
    EXPECT_FALSE(prefs->persistent());
    EXPECT_TRUE(anyLineHas(log, "locked")) << log.lines().back();
    EXPECT_FALSE(anyLineHas(log, "damaged"));
    prefs->setInt("OwnedCoins", 1);  // kept in memory for this run

    sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    prefs.reset();
    EXPECT_EQ(Preferences::open(folder.path(), log)->getInt("OwnedCoins"), 9);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // nothing moved aside
}

TEST_F(PreferencesTest, RowsOfAnOddTypeAreSkippedWithAMessage) {
    Preferences::open(folder.path(), log)->setInt("Good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("prefs.sqlite").c_str(), &db), SQLITE_OK);
    const char* rows =
        "INSERT INTO prefs VALUES('Weird', 'float', 1.5);"
        "INSERT INTO prefs VALUES('Huge', 'int', 4294967296);"
        "INSERT INTO prefs VALUES('NotText', 'text', x'00');"
        "INSERT INTO prefs VALUES('NoType', NULL, 3);";
    // NoType breaks NOT NULL: it is refused by SQLite itself, which is fine.
    sqlite3_exec(db, rows, nullptr, nullptr, nullptr);
    sqlite3_close(db);

    auto prefs = Preferences::open(folder.path(), log);
    EXPECT_TRUE(prefs->persistent());
    EXPECT_EQ(prefs->dump(), (nlohmann::json{{"Good", 1}}));
    EXPECT_TRUE(anyLineHas(log, "\"Weird\" has the unknown type \"float\""));
    EXPECT_TRUE(anyLineHas(log, "\"Huge\" is marked integer but holds a number outside 32 bits"));
    EXPECT_TRUE(anyLineHas(log, "\"NotText\" is marked text but holds no text"));
    prefs->setString("Weird", "now fine");  // the game's own write replaces the odd row
    prefs.reset();
    EXPECT_EQ(Preferences::open(folder.path(), log)->getString("Weird"), "now fine");
}

}  // namespace
}  // namespace platform
