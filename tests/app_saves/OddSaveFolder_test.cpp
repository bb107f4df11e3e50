// Odd things in the save folder: a FIFO in a file's place, a link out of the folder, another
// program's database. Each gets its warning; the game never hangs on it, never writes through
// a link and never writes another program's database.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/services/Device.h"
#include "platform/store/TempFolder.h"
#include "support/RunPerch.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

// Read in binary so that two readings compare byte for byte. Use it on regular files only: opening
// a FIFO here would block until something opened the other end. A path that can't be opened gives
// an empty string, not a failure.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A short script in `folder` that writes a value; `timeout` turns a hang into a failure.
testing_support::ProgramRun playIn(const TempFolder& temp, const std::string& folder) {
    const std::string script = temp.file("play.txt");
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the program starts.
    std::ofstream(script) << "prefs int OwnedCoins 70\nframes 2\n";
    // `2>&1` brings the warnings into the captured output, and the echo adds the program's own
    // exit status as text, since the shell's status is then that of the echo.
    return testing_support::runPerch("script " + script + " --save-dir " + folder + " --assets " + assets() +
                                     " 2>&1; echo \"exit $?\"");
}

// Returns void because the ASSERT macros leave the function with a bare return.
void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// `kind` picks both the setup and the checks after the run; whatever is neither "fifo" nor "link"
// is treated as "foreign".
struct OddCase {
    const char* file;     // the name in the save folder
    const char* kind;     // "fifo", "link" or "foreign"
    const char* warning;  // what the run must say
};

TEST(OddSaveFolder, EachOddFileIsNamedNothingHangsAndNothingIsWrittenThroughIt) {
    const OddCase cases[] = {
        {"prefs.sqlite", "fifo", "prefs.sqlite is a FIFO, not a file"},
        {"perch.log", "fifo", "perch.log is a FIFO, not a file"},
        {"analytics.jsonl", "fifo", "analytics.jsonl is a FIFO, not a file"},
        {"prefs.sqlite", "link", "prefs.sqlite is a symbolic link (it is not followed out of the save folder)"},
        {"perch.log", "link", "perch.log is a symbolic link"},
        {"analytics.jsonl", "link", "analytics.jsonl is a symbolic link"},
        {"prefs.sqlite", "foreign", "it is another program's database (it has a table \"notes\" and none named \"prefs\")"},
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.kind);
        TempFolder temp;
        // `elsewhere` lies beside the save folder, so a link to it leads outside.
        const std::string folder = temp.file("saves"), elsewhere = temp.file("elsewhere");
        fs::create_directories(folder);
        const std::string place = folder + "/" + c.file;
        std::string before;
        if (std::string(c.kind) == "fifo") {
            ASSERT_EQ(mkfifo(place.c_str(), 0644), 0);
        } else if (std::string(c.kind) == "link") {
            // The target has a proper prefs table, so it can't be refused as another program's
            // database: only the link itself is left to object to.
            if (std::string(c.file) == "prefs.sqlite") makeDatabase(elsewhere, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
            else std::ofstream(elsewhere) << "kept\n";
            before = contents(elsewhere);
            fs::create_symlink(elsewhere, place);
        } else {
            makeDatabase(place, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
            before = contents(place);
        }
        testing_support::ProgramRun run = playIn(temp, folder);
        // A warning alone is not enough: the game must also play the script to its end.
        EXPECT_NE(run.out.find("exit 0"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.warning), std::string::npos) << run.out;
        if (std::string(c.kind) == "link") {
            EXPECT_EQ(contents(elsewhere), before);
        }
        if (std::string(c.kind) == "foreign") {
            EXPECT_EQ(contents(place), before);
            // In WAL mode SQLite puts new writes in a -wal file first, so unchanged bytes in the
            // main file would not by themselves rule out a write.
            EXPECT_FALSE(fs::exists(place + "-wal"));
        }
    }
}

TEST(OddSaveFolder, LinksOpenOnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/perch", true}, {"HTTP://example.org", true}, {"http://", false},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false}, {"mailto:a@b", false},
        {"", false},                          {"/usr/bin/xterm", false},      {"httpsx://a", false},
    };
    for (auto [url, opened] : cases) EXPECT_EQ(platform::Device::isWebAddress(url), opened) << url;
}

}  // namespace
