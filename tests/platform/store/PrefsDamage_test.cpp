// A damaged preferences file: what still reads is kept, the file is moved aside under a dated
// name (never deleted), the log says so, and the game goes on with a fresh store.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string valueFor(int i) { return "value " + std::to_string(i) + std::string(300, 'v'); }

std::string keyFor(int i) { return "Key" + std::to_string(i); }

// The single "...damaged..." warning and the file it names as the moved copy.
struct DamageReport {
    std::string line;
    std::string aside;
};
DamageReport damageReport(const Log& log) {
    DamageReport report;
    for (const std::string& line : log.lines()) {
        if (line.find("is damaged") == std::string::npos) continue;
        EXPECT_TRUE(report.line.empty()) << "more than one damage report";
        report.line = line;
        std::smatch m;
        if (std::regex_search(line, m, std::regex(R"(moved to (\S+prefs\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?);)")))
            report.aside = m[1];
    }
    return report;
}

std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::vector<char>& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Leaf {
    int page = 0;
    int rows = 0;
};
// A table leaf page from the middle of the file, found with SQLite's page statistics.
Leaf middleTableLeaf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY pageno",
                       -1, &query, nullptr);
    std::vector<Leaf> leaves;
    while (sqlite3_step(query) == SQLITE_ROW) leaves.push_back({sqlite3_column_int(query, 0), sqlite3_column_int(query, 1)});
    sqlite3_finalize(query);
    sqlite3_close(db);
    return leaves.size() < 3 ? Leaf{} : leaves[leaves.size() / 2];
}

class PrefsDamageTest : public ::testing::Test {
protected:
    TempFolder folder;
    Log log{"", true};
    std::string storePath = folder.file("prefs.sqlite");
};

TEST_F(PrefsDamageTest, GarbageOverOnePageLosesOnlyThatPagesValues) {
    constexpr int kKeys = 200;
    {
        auto prefs = Preferences::open(folder.path(), log);
        for (int i = 0; i < kKeys; ++i) prefs->setString(keyFor(i), valueFor(i));
        prefs->setInt("OwnedCoins", 42);
    }
    const Leaf leaf = middleTableLeaf(storePath);
    ASSERT_GT(leaf.rows, 0);
    const std::vector<char> before = readBytes(storePath);
    writeBytes(storePath, std::vector<char>(4096, '\xA5'), std::streamoff(leaf.page - 1) * 4096);

    auto prefs = Preferences::open(folder.path(), log);
    ASSERT_TRUE(prefs->persistent());
    const nlohmann::json kept = prefs->dump();
    EXPECT_EQ(kept.size(), std::size_t(kKeys + 1 - leaf.rows));
    for (int i = 0; i < kKeys; ++i)
        if (prefs->hasKey(keyFor(i))) {
            EXPECT_EQ(prefs->getString(keyFor(i)), valueFor(i)) << keyFor(i);
        }
    EXPECT_EQ(prefs->getInt("OwnedCoins"), 42);  // the last row, read from the back

    const DamageReport report = damageReport(log);
    EXPECT_NE(report.line.find(storePath), std::string::npos) << report.line;
    EXPECT_NE(report.line.find("integrity check"), std::string::npos) << report.line;
    EXPECT_NE(report.line.find("kept " + std::to_string(kept.size()) + " values"), std::string::npos) << report.line;
    ASSERT_FALSE(report.aside.empty()) << report.line;
    // The damaged copy is byte for byte what was found, beside a fresh store.
    std::vector<char> damaged = before;
    std::fill_n(damaged.begin() + (leaf.page - 1) * 4096, 4096, '\xA5');
    EXPECT_EQ(readBytes(report.aside), damaged);

    // The game goes on: new writes land in the fresh file and the kept values stay.
    prefs->setInt("OwnedCoins", 43);
    prefs.reset();
    log.clear();
    prefs = Preferences::open(folder.path(), log);
    EXPECT_EQ(prefs->getInt("OwnedCoins"), 43);
    EXPECT_EQ(prefs->dump().size(), kept.size());
    EXPECT_TRUE(damageReport(log).line.empty());
}

TEST_F(PrefsDamageTest, FilesThatAreNoStoreAreMovedAsideWithTheirCompanions) {
    std::mt19937 random(7);
    std::vector<char> noise(8192);
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
        bool keepsWal;  // beside a database SQLite itself drops a log that is not one
    };
    const Case cases[] = {
        {"random bytes", [&] { writeBytes(storePath, noise); }, "not a database", true},
        {"a text file", [&] { std::ofstream(storePath) << "OwnedCoins=5\n"; }, "not a database", true},
        {"another program's table",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(storePath.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name, setting)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "not laid out as (key, type, value)", false},
    };
    std::vector<std::string> asides;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        writeBytes(storePath + "-wal", {'w', 'a', 'l'});  // leftovers that must not meet a fresh store
        log.clear();

        auto prefs = Preferences::open(folder.path(), log);
        ASSERT_TRUE(prefs->persistent());
        EXPECT_EQ(prefs->dump(), nlohmann::json::object());
        const DamageReport report = damageReport(log);
        EXPECT_NE(report.line.find(c.problem), std::string::npos) << report.line;
        EXPECT_NE(report.line.find("kept 0 values"), std::string::npos) << report.line;
        ASSERT_FALSE(report.aside.empty()) << report.line;
        EXPECT_TRUE(fs::exists(report.aside));
        if (c.keepsWal) {
            EXPECT_EQ(readBytes(report.aside + "-wal"), (std::vector<char>{'w', 'a', 'l'}));
        }
        asides.push_back(report.aside);

        prefs->setInt("OwnedCoins", 1);
        prefs.reset();
        EXPECT_EQ(Preferences::open(folder.path(), log)->getInt("OwnedCoins"), 1);
        fs::remove(storePath);
        fs::remove(storePath + "-wal");
    }
    // Damage found twice within one second still gets distinct names.
    std::sort(asides.begin(), asides.end());
    EXPECT_EQ(std::unique(asides.begin(), asides.end()), asides.end());
}

TEST_F(PrefsDamageTest, AnEmptyFileIsANewStoreNotDamage) {
    writeBytes(storePath, {});
    auto prefs = Preferences::open(folder.path(), log);
    EXPECT_TRUE(prefs->persistent());
    EXPECT_TRUE(damageReport(log).line.empty());
}

}  // namespace
}  // namespace platform
