#include "platform/store/PrefsFile.h"

#include <sqlite3.h>

#include "platform/store/PrefsSql.h"

namespace platform {

namespace {

// Another copy of the game holding the write lock is waited for this long (ms) before a write
// gives up; a frame must not stall longer than that.
constexpr int kBusyTimeoutMs = 250;

using Status = PrefsFile::Status;

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

PrefsFile::Opened failure(sqlite3* db, int rc, const std::string& doing) {
    PrefsFile::Opened result;
    result.status = prefs_sql::isDamage(rc) ? Status::Damaged : Status::Failed;
    result.problem = doing + ": " + prefs_sql::errorText(db, rc);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        result.problem += " by another program (perhaps a second copy of the game)";
    return result;
}

// PRAGMA quick_check: one row "ok" when sound, else rows describing the damage. Empty text when
// sound, otherwise the first finding.
int quickCheck(sqlite3* db, std::string& finding) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (rc != SQLITE_OK) return rc;
    int findings = 0;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        std::string line = text ? text : "";
        if (line == "ok") continue;
        if (findings++ == 0) finding = line;
    }
    if (findings > 1) finding += " (and " + std::to_string(findings - 1) + " more findings)";
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Loads every row; odd ones are noted and skipped. Returns SQLITE_OK or the failing code.
int loadRows(sqlite3_stmt* selectAll, PrefMap& into, std::vector<std::string>& notes) {
    int rc;
    while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
        std::string problem;
        if (auto row = prefs_sql::decodeRow(selectAll, 0, problem))
            into.insert_or_assign(std::move(row->key), std::move(row->value));
        else
            notes.push_back(problem + "; that row is skipped");
    }
    sqlite3_reset(selectAll);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// When the file reads but cannot be set up for writing, keep what it holds for this run.
void loadWhatReads(sqlite3* db, PrefMap& into, std::vector<std::string>& notes) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, prefs_sql::kSelectAll, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return;
    }
    Statement selectAll(raw);
    loadRows(selectAll.get(), into, notes);
}

}  // namespace

PrefsFile::Opened PrefsFile::open(const std::string& path, PrefMap& into, std::vector<std::string>& notes) {
    if (prefs_sql::lacksDatabaseHeader(path))
        return {Status::Damaged, "it is not a database: it does not begin with the SQLite header", nullptr};
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(rawDb);
    if (rc != SQLITE_OK) return failure(db.get(), rc, "cannot open it");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Opening succeeds even on a file of random bytes: look inside before trusting it.
    std::string finding;
    rc = quickCheck(db.get(), finding);
    if (rc != SQLITE_OK)
        return failure(db.get(), rc, prefs_sql::isDamage(rc) ? "the integrity check failed" : "cannot read it");
    if (!finding.empty()) return {Status::Damaged, "the integrity check found: " + finding, nullptr};

#ifdef __EMSCRIPTEN__
    // In a browser the file lives in memory and is copied whole, file by file, to the page's
    // storage after a commit. A rollback journal is deleted by the commit, so between commits
    // the database is one self-contained file and every copied set is consistent (a WAL's
    // committed rows would sit in a second file, copied at another moment). Syncing memory to
    // memory buys nothing.
    const char* setup[] = {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=OFF", prefs_sql::kCreateTable};
#else
    // WAL with synchronous=NORMAL: a write is an append to the log without a sync; a crash of the
    // game loses nothing, a power cut at most the last moments.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", prefs_sql::kCreateTable};
#endif
    for (const char* sql : setup) {
        rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Opened result = failure(db.get(), rc, std::string("cannot set it up (") + sql + ")");
            if (result.status == Status::Failed) loadWhatReads(db.get(), into, notes);
            return result;
        }
    }

    sqlite3_stmt* statements[3] = {};
    const char* sql[3] = {prefs_sql::kSelectAll, prefs_sql::kUpsert, prefs_sql::kDeleteAll};
    for (int i = 0; i < 3; ++i) {
        rc = sqlite3_prepare_v3(db.get(), sql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
        if (rc != SQLITE_OK) {
            // A plain SQL error here means a table "prefs" of some other shape: not our store.
            bool foreignLayout = (rc & 0xff) == SQLITE_ERROR;
            Opened result = failure(db.get(), rc,
                                    foreignLayout ? "its table \"prefs\" is not laid out as (key, type, value)"
                                                  : "cannot prepare its statements");
            if (foreignLayout) result.status = Status::Damaged;
            for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
            return result;
        }
    }
    Statement selectAll(statements[0]);
    Statement upsert(statements[1]);
    Statement deleteAll(statements[2]);

    rc = loadRows(selectAll.get(), into, notes);
    if (rc != SQLITE_OK) return failure(db.get(), rc, "reading its values failed");

    Opened result;
    result.status = Status::Ok;
    result.file.reset(new PrefsFile(db.release(), upsert.release(), deleteAll.release()));
    return result;
}

PrefsFile::PrefsFile(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* deleteAll)
    : db_(db), upsert_(upsert), deleteAll_(deleteAll) {}

PrefsFile::~PrefsFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close_v2(db_);
}

bool PrefsFile::write(std::string_view key, const PrefValue& value, std::string& problem) {
    // SQLITE_STATIC: the bound bytes outlive the step, and reset ends their use.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(upsert_, 2, prefs_sql::kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, prefs_sql::kTypeText, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc == SQLITE_DONE) return true;
    problem = prefs_sql::errorText(db_, rc);
    return false;
}

bool PrefsFile::writeAll(const PrefMap& values, std::string& problem) {
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem = prefs_sql::errorText(db_, rc);
        return false;
    }
    for (const auto& [key, value] : values) {
        if (!write(key, value, problem)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    problem = prefs_sql::errorText(db_, rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool PrefsFile::clear(std::string& problem) {
    int rc = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (rc == SQLITE_DONE) return true;
    problem = prefs_sql::errorText(db_, rc);
    return false;
}

}  // namespace platform
