#include "platform/store/PrefsSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/store/PrefsSql.h"

namespace platform {

namespace {

// Rowids of a store are dense (one per key ever added), so probing one by one across an
// unreadable stretch is cheap; these bound the probing on a file whose ends are unreadable too.
constexpr std::int64_t kProbeWithoutUpperEnd = 1 << 16;
constexpr std::int64_t kMaxProbes = 1 << 20;

// No more rows than the file and its log can hold (a row takes well over 8 bytes): the probing
// of a small file whose end is unreadable stops where its rows must end.
std::int64_t rowsAtMost(const std::string& path) {
    std::error_code ec;
    std::uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        const std::uintmax_t size = std::filesystem::file_size(path + suffix, ec);
        if (!ec) bytes += size;
    }
    return std::int64_t(bytes / 8) + 1;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

class RowCollector {
public:
    RowCollector(PrefMap& into, std::vector<std::string>& notes) : into_(into), notes_(notes) {}
    // Takes the row at columns 1.. (column 0 is the rowid).
    void take(sqlite3_stmt* row) {
        std::string problem;
        if (auto decoded = prefs_sql::decodeRow(row, 1, problem))
            into_.insert_or_assign(std::move(decoded->key), std::move(decoded->value));
        else
            notes_.push_back(problem + "; that row is skipped");
    }

private:
    PrefMap& into_;
    std::vector<std::string>& notes_;
};

// Steps `scan` (rows of rowid, key, type, value) until it ends, fails, or `stopAt(rowid)` says
// enough; `lastRowid` follows the rows read. False when it failed.
template <class StopAt>
bool readUntilFailure(sqlite3_stmt* scan, RowCollector& rows, std::int64_t& lastRowid, StopAt stopAt) {
    int rc;
    while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
        std::int64_t rowid = sqlite3_column_int64(scan, 0);
        if (stopAt(rowid)) return true;
        rows.take(scan);
        lastRowid = rowid;
    }
    return rc == SQLITE_DONE;
}

}  // namespace

PrefMap salvagePrefs(const std::string& path, std::vector<std::string>& notes) {
    PrefMap saved;
    if (prefs_sql::lacksDatabaseHeader(path)) return saved;
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &rawDb, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(rawDb, sqlite3_close_v2);
    if (rc != SQLITE_OK) return saved;

    Statement forward = prepare(db.get(), "SELECT rowid, key, type, value FROM prefs ORDER BY rowid");
    Statement backward = prepare(db.get(), "SELECT rowid, key, type, value FROM prefs ORDER BY rowid DESC");
    Statement probe = prepare(db.get(), "SELECT rowid, key, type, value FROM prefs WHERE rowid = ?1");
    if (!forward || !backward || !probe) return saved;  // the table itself cannot be found
    RowCollector rows(saved, notes);

    // From the front until the first unreadable page...
    std::int64_t lastFront = 0;
    if (readUntilFailure(forward.get(), rows, lastFront, [](std::int64_t) { return false; })) return saved;
    // ...from the back down to that point...
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    std::int64_t lastBack = kNone;
    readUntilFailure(backward.get(), rows, lastBack, [&](std::int64_t rowid) { return rowid <= lastFront; });
    // ...and one rowid at a time across the stretch between, which steps over the pages that fail.
    std::int64_t end = lastBack != kNone ? lastBack : lastFront + std::min(kProbeWithoutUpperEnd, rowsAtMost(path));
    std::int64_t failedLookups = 0;
    for (std::int64_t id = lastFront + 1, probes = 0; id < end && probes < kMaxProbes; ++id, ++probes) {
        sqlite3_bind_int64(probe.get(), 1, id);
        rc = sqlite3_step(probe.get());
        if (rc == SQLITE_ROW)
            rows.take(probe.get());
        else if (rc != SQLITE_DONE)
            ++failedLookups;
        sqlite3_reset(probe.get());
    }
    if (failedLookups > 0)
        notes.push_back("some rows could not be read and are lost (" + std::to_string(failedLookups) +
                        " lookups failed)");
    return saved;
}

std::string damagedName(const std::string& path, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".damaged-" + stamp;
}

std::string moveDamagedAside(const std::string& path, std::string& problem) {
    namespace fs = std::filesystem;
    const char* companions[] = {"-wal", "-shm", "-journal"};
    std::error_code ec;

    std::string base = damagedName(path, std::time(nullptr));
    std::string aside = base;
    auto taken = [&](const std::string& name) {
        if (fs::exists(fs::symlink_status(name, ec))) return true;
        for (const char* suffix : companions)
            if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
        return false;
    };
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec) {
        problem = "cannot move " + path + " to " + aside + ": " + ec.message();
        return {};
    }
    for (const char* suffix : companions) {
        std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, aside + suffix, ec);
        // A log left beside a fresh store would be replayed into it: it must go either way.
        if (ec && !fs::remove(from, ec)) {
            problem = "cannot move or remove " + from + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace platform
