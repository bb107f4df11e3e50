// The preferences store as the game uses it: two kinds kept apart by key, defaults, persistence
// across reopen and across processes, one transaction per frame, no work for unchanged writes,
// the journal mode a host picks, and falling back to memory.
#include "platform/store/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/store/ChildProcess.h"
#include "platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::runInChild;
using testing_support::TempFolder;

// Looks for a plain, case-sensitive part of a line, so the tests need not repeat whole messages.
bool anyLineHas(const Log& log, const std::string& part) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// What another connection (another process, or the game after a kill) finds in the file now.
nlohmann::json onDisk(const std::string& file) {
    // Stays an empty object when the file cannot be opened or has no prefs table, so such a
    // failure shows up as a difference from the expected rows.
    nlohmann::json rows = nlohmann::json::object();
    sqlite3* db = nullptr;
    // A second, read-only connection sees committed data only, including what is still in the
    // write-ahead log. That is what lets the tests tell a pending write from a saved one.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
        // A failed prepare leaves the statement null, and then the loop is skipped; finalizing a
        // null statement does nothing.
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            // The kind is carried over into JSON, so a number 750 and a text "750" compare as
            // different.
            if (type == "int")
                rows[key] = sqlite3_column_int(select, 2);
            else
                rows[key] = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        }
        sqlite3_finalize(select);
    }
    // Outside the if, because SQLite usually hands out a handle even when opening fails, and it
    // has to be closed too.
    sqlite3_close(db);
    return rows;
}

class PreferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
    // No folder and quiet: the lines stay in memory, where anyLineHas can search them.
    Log log{"", true};
};

TEST_F(PreferencesTest, KindsAreKeptApartByKeyAndDefaultsApply) {
    // The same steps run on both kinds of store, so the memory store used as a fallback cannot
    // drift away from the one with a file.
    std::unique_ptr<Preferences> stores[] = {Preferences::inMemory(), Preferences::open(folder.path(), log)};
    for (auto& prefs : stores) {
        SCOPED_TRACE(prefs->persistent() ? "file" : "memory");
        EXPECT_EQ(prefs->getInt("Missing"), 0);
        EXPECT_EQ(prefs->getInt("Missing", 7), 7);
        EXPECT_EQ(prefs->getString("Missing"), "");
        EXPECT_EQ(prefs->getString("Missing", "Theme01"), "Theme01");
        EXPECT_FALSE(prefs->hasKey("Missing"));

        // Reading with the wrong kind counts as missing: getInt gives 0 or the passed -1 here,
        // never the 1 that parsing "01" would give.
        prefs->setString("SelectedLevel", "01");  // text that looks like a number stays text
        EXPECT_EQ(prefs->getInt("SelectedLevel"), 0);
        EXPECT_EQ(prefs->getInt("SelectedLevel", -1), -1);
        EXPECT_EQ(prefs->getString("SelectedLevel"), "01");

        // A key holds one value whatever its kind. After this the text is gone, so getString falls
        // back to its default "x".
        prefs->setInt("SelectedLevel", 3);  // the other kind replaces it
        EXPECT_EQ(prefs->getInt("SelectedLevel"), 3);
        EXPECT_EQ(prefs->getString("SelectedLevel", "x"), "x");

        // The smallest int, written as a subtraction because 2147483648 by itself does not fit an
        // int.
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
    // The explicit length keeps the zero byte and the "b" after it. Built from the literal alone,
    // the key would end after "a".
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
        // Wipes everything set so far, so only the three writes after it may be found on
        // reopening. No commit() is called in this scope: closing the store has to save what is
        // pending.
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
    // The clear removed this key as well, so it is written again to take the zero byte and the
    // invalid UTF-8 through the file.
    prefs->setString(binaryKey, std::string("\xff\0z", 3));
    // The old store must be closed before the new one opens. With the assignment alone, open()
    // would run first and read the file before the pending write was saved.
    prefs.reset();
    prefs = Preferences::open(folder.path(), log);
    EXPECT_EQ(prefs->getString(binaryKey), std::string("\xff\0z", 3));
    EXPECT_NO_THROW((void)prefs->dump().dump());  // invalid UTF-8 still dumps
    EXPECT_FALSE(anyLineHas(log, "preferences"));  // a healthy store says nothing
}


TEST_F(PreferencesTest, ACommittedFrameSurvivesAProcessThatDiesWithoutClosingAndAnUncommittedOneIsNotSeen) {
    {
        auto prefs = Preferences::open(folder.path(), log);
        prefs->setInt("OwnedCoins", 10);
    }  // closed before forking: a child must not share an open connection
    // The child works on its own copy of this process's memory, so its results are checked through
    // the file afterwards. The assertion stops the test if the child failed, since the checks
    // below would then prove nothing.
    ASSERT_TRUE(runInChild([&] {
                    Log childLog("", true);
                    auto prefs = Preferences::open(folder.path(), childLog);
                    prefs->setInt("OwnedCoins", 25);
                    prefs->setString("SelectedBird", "Parrot");
                    prefs->commit();                  // the end of a frame
                    prefs->setInt("OwnedCoins", 75);  // a frame that never ends
                    prefs->setInt("ProgressedLevel", 3);
                    // Gives up the pointer without running the destructor, which would save the
                    // pending writes and spoil the case.
                    prefs.release();                  // never closed: the process just ends
                    return std::string();
                }).exitedNormally);
    auto prefs = Preferences::open(folder.path(), log);
    // 25 is the committed frame and 75 the lost one. The missing ProgressedLevel shows that the
    // unfinished frame was dropped whole.
    EXPECT_EQ(prefs->getInt("OwnedCoins"), 25);
    EXPECT_EQ(prefs->getString("SelectedBird"), "Parrot");
    EXPECT_FALSE(prefs->hasKey("ProgressedLevel"));
}

TEST_F(PreferencesTest, AFramesWritesReachTheFileTogetherAtItsCommit) {
    auto prefs = Preferences::open(folder.path(), log);
    prefs->setInt("OwnedCoins", 700);
    prefs->setInt("ProgressedLevel", 14);
    prefs->commit();
    int committed = 0;
    // Set after the first commit, so the counter starts with the frame under test.
    prefs->setCommitListener([&] { ++committed; });
    const std::string file = folder.file("prefs.sqlite");

    // One winning frame: reads see each write at once, the file sees none of them yet.
    prefs->setInt("LevelStarsTheme0115", 3);
    prefs->setInt("ProgressedLevel", 15);
    prefs->setString("ProgressedTheme", "Theme02");
    // The read inside this line already has to see pending values: 700 + 50 gives 750, while the
    // other connection still finds 700.
    prefs->setInt("OwnedCoins", prefs->getInt("OwnedCoins") + 50);
    EXPECT_EQ(prefs->getInt("OwnedCoins"), 750);
    EXPECT_EQ(prefs->getInt("ProgressedLevel"), 15);
    EXPECT_TRUE(prefs->hasUncommittedChanges());
    EXPECT_EQ(onDisk(file), (nlohmann::json{{"OwnedCoins", 700}, {"ProgressedLevel", 14}}));

    // Taken just before the commit, so that four writes can be shown to add one to the count, not
    // four.
    const auto commits = prefs->commitCount();
    EXPECT_TRUE(prefs->commit());
    EXPECT_EQ(prefs->commitCount(), commits + 1);
    EXPECT_EQ(committed, 1);
    EXPECT_FALSE(prefs->hasUncommittedChanges());
    const nlohmann::json won = {
        {"LevelStarsTheme0115", 3}, {"OwnedCoins", 750}, {"ProgressedLevel", 15}, {"ProgressedTheme", "Theme02"}};
    EXPECT_EQ(onDisk(file), won);

    // Frames that rewrite what is stored, or change a value and put it back, commit nothing.
    const auto walSize = std::filesystem::file_size(file + "-wal");
    for (int frame = 0; frame < 10; ++frame) {
        prefs->setInt("ProgressedLevel", 15);
        prefs->setString("ProgressedTheme", "Theme02");
        // Pending values have to be compared with the committed ones, not just with the write
        // before. 750 to 1 and back to 750 leaves no difference, and neither does the detour
        // through the text "750".
        prefs->setInt("OwnedCoins", 1);
        prefs->setInt("OwnedCoins", 750);
        prefs->setString("OwnedCoins", "750");  // the other kind, then back
        prefs->setInt("OwnedCoins", 750);
        // False here means there was nothing to save, not that saving failed. The listener is not
        // called either, so its count stays at 1.
        EXPECT_FALSE(prefs->commit());
    }
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(prefs->commitCount(), commits + 1);
    EXPECT_EQ(std::filesystem::file_size(file + "-wal"), walSize);
    EXPECT_EQ(onDisk(file), won);
}

TEST_F(PreferencesTest, AClearAndTheWritesAfterItCommitTogether) {
    auto prefs = Preferences::open(folder.path(), log);
    prefs->setInt("OwnedCoins", 9);
    prefs->setInt("ProgressedLevel", 4);
    prefs->commit();
    // The clear waits for the commit like any write. Until then the file keeps 9 and 4, so a
    // process that dies in between does not leave an emptied store behind.
    prefs->clear();
    prefs->setInt("OwnedCoins", 1);
    EXPECT_EQ(onDisk(folder.file("prefs.sqlite")), (nlohmann::json{{"OwnedCoins", 9}, {"ProgressedLevel", 4}}));
    EXPECT_TRUE(prefs->commit());
    // ProgressedLevel is gone and OwnedCoins is 1: the clear came first and the later write
    // survived it.
    EXPECT_EQ(onDisk(folder.file("prefs.sqlite")), (nlohmann::json{{"OwnedCoins", 1}}));
}

TEST_F(PreferencesTest, EveryJournalModeAHostMayPickSavesAndReopens) {
    for (JournalMode mode : {JournalMode::Wal, JournalMode::Delete, JournalMode::Truncate, JournalMode::Persist}) {
        SCOPED_TRACE(journalModeName(mode));
        // A folder for each mode, so no store starts from a file that another mode has left
        // behind.
        TempFolder own;
        StoreOptions options;
        options.journal = mode;
        {
            auto prefs = Preferences::open(own.path(), log, options);
            ASSERT_TRUE(prefs->persistent());
            int committed = 0;
            prefs->setCommitListener([&] { ++committed; });
            prefs->setInt("OwnedCoins", 50);
            prefs->setString("ProgressedTheme", "Theme02");
            EXPECT_TRUE(prefs->commit());
            EXPECT_EQ(committed, 1);
            // Read while the store is still open, so in each mode a second connection must be able
            // to get in between commits.
            EXPECT_EQ(onDisk(own.file("prefs.sqlite")),
                      (nlohmann::json{{"OwnedCoins", 50}, {"ProgressedTheme", "Theme02"}}));
            // Only the write-ahead log keeps a file beside the store between commits.
            EXPECT_EQ(std::filesystem::exists(own.file("prefs.sqlite-wal")), mode == JournalMode::Wal);
        }
        // Reopens with the same mode after the first store was closed at the end of its scope.
        auto prefs = Preferences::open(own.path(), log, options);
        EXPECT_EQ(prefs->getInt("OwnedCoins"), 50);
        EXPECT_EQ(prefs->getString("ProgressedTheme"), "Theme02");
    }
    // Checked once after the loop: the log is shared, so a message from any of the modes would
    // show here.
    EXPECT_FALSE(anyLineHas(log, "preferences"));
}

TEST_F(PreferencesTest, UnchangedWritesDoNoWork) {
    auto prefs = Preferences::open(folder.path(), log);
    prefs->setInt("isGameCompleted", 1);
    prefs->setString("SelectedItem", "DefaultItem");
    prefs->commit();
    // Taken after the setup, so the checks below compare differences and do not depend on how many
    // writes came before.
    const auto writes = prefs->writeCount();

    for (int frame = 0; frame < 100; ++frame) {
        prefs->setInt("isGameCompleted", 1);
        prefs->setString("SelectedItem", std::string("DefaultItem"));
        // Checked inside the loop, so a single pass that marks the store as changed is caught even
        // if a later one would hide it.
        EXPECT_FALSE(prefs->hasUncommittedChanges());
    }
    EXPECT_EQ(prefs->writeCount(), writes);

    prefs->setInt("isGameCompleted", 0);
    prefs->setString("SelectedItem", "Crown");
    prefs->setInt("SelectedItem", 0);  // same number, other kind: a change
    // The count follows accepted changes, not keys: 1 to 0, "DefaultItem" to "Crown" and "Crown"
    // to the number 0 make three, though only two rows are stored in the end.
    EXPECT_EQ(prefs->writeCount(), writes + 3);
    EXPECT_TRUE(prefs->commit());
    EXPECT_EQ(onDisk(folder.file("prefs.sqlite")), (nlohmann::json{{"SelectedItem", 0}, {"isGameCompleted", 0}}));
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
    // The second case expects the full path of the store file in the message, so a player can tell
    // which place was refused.
    for (const Case& c : {Case{"empty folder", "", "no save folder"},
                          Case{"file in the way", blocker + "/save", blocker + "/save/prefs.sqlite cannot be"}}) {
        SCOPED_TRACE(c.name);
        // Without this, the "will not be saved" line of the first case would satisfy the check in
        // the second.
        log.clear();
        auto prefs = Preferences::open(c.folder, log);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->persistent());
        EXPECT_TRUE(anyLineHas(log, c.expected)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_TRUE(anyLineHas(log, "will not be saved"));
        prefs->setInt("OwnedCoins", 3);
        EXPECT_EQ(prefs->getInt("OwnedCoins"), 3);
        // The value can be read back, yet commit() returns false: a memory store has no file to
        // save to, even with a fresh write.
        EXPECT_FALSE(prefs->commit());
    }
}

TEST_F(PreferencesTest, RowsOfAnOddTypeAreSkippedWithAMessage) {
    // The temporary store is destroyed at the end of this statement, which saves the row and
    // closes the file before the raw connection opens it.
    Preferences::open(folder.path(), log)->setInt("Good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("prefs.sqlite").c_str(), &db), SQLITE_OK);
    // The rows are added behind the store's back. 4294967296 is 2 to the power 32, which would
    // become 0 if cut to 32 bits. sqlite3_exec stops at the first error, so the refused row has to
    // stay last or the ones after it would not be inserted.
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
    // Odd rows do not condemn the file: the store stays persistent and the good row is kept.
    EXPECT_EQ(prefs->dump(), (nlohmann::json{{"Good", 1}}));
    EXPECT_TRUE(anyLineHas(log, "\"Weird\" has the unknown type \"float\""));
    EXPECT_TRUE(anyLineHas(log, "\"Huge\" is marked integer but holds a number outside 32 bits"));
    EXPECT_TRUE(anyLineHas(log, "\"NotText\" is marked text but holds no text"));
    // Weird was skipped on loading, so the store takes it for a new key, while its row is still in
    // the file. The write has to replace that row, not collide with it.
    prefs->setString("Weird", "now fine");  // the game's own write replaces the odd row
    prefs.reset();
    EXPECT_EQ(Preferences::open(folder.path(), log)->getString("Weird"), "now fine");
}

}  // namespace
}  // namespace platform
