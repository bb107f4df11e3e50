#include "platform/store/PrefsFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/store/PrefsSql.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Another copy of the game holding the write lock is waited for this long (ms) before a commit
// gives up; a frame must not stall longer than that.
constexpr int kBusyTimeoutMs = 250;
// A store that cannot be written is read with a shorter wait: the game is starting.
constexpr int kReadOnlyBusyTimeoutMs = 100;

using Status = PrefsFile::Status;

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

bool isLockTrouble(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string describe(sqlite3* db, int rc) {
    std::string text = prefs_sql::errorText(db, rc);
    if (isLockTrouble(rc)) text += " by another program (perhaps a second copy of the game)";
    return text;
}

PrefsFile::Opened failure(sqlite3* db, int rc, const std::string& doing) {
    PrefsFile::Opened result;
    result.status = prefs_sql::isDamage(rc) ? Status::Damaged : Status::Failed;
    result.problem = doing + ": " + describe(db, rc);
    return result;
}

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// PRAGMA quick_check: one row "ok" when sound, else rows describing the damage. Empty text when
// sound, otherwise the first finding.
int quickCheck(sqlite3* db, std::string& finding) {
    int rc;
    Statement check = prepare(db, "PRAGMA quick_check", rc);
    if (!check) return rc;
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

// Sets the journal mode the host chose; SQLite answers with the mode now in force.
int setJournalMode(sqlite3* db, JournalMode mode, std::string& inForce) {
    const std::string sql = std::string("PRAGMA journal_mode=") + journalModeName(mode);
    int rc;
    Statement pragma = prepare(db, sql.c_str(), rc);
    if (!pragma) return rc;
    rc = sqlite3_step(pragma.get());
    if (rc != SQLITE_ROW) return rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
    inForce = text ? text : "";
    return SQLITE_OK;
}

// --- reading a store that cannot be written ---------------------------------------------------

// Every row of the database at `name` opened with `flags`; nothing is merged unless all read.
bool readRows(const std::string& name, int flags, PrefMap& into, std::vector<std::string>& notes,
              std::string& problem) {
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &rawDb, flags, nullptr);
    Db db(rawDb);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db.get(), kReadOnlyBusyTimeoutMs);
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db.get(), prefs_sql::kSelectAll, -1, &raw, nullptr);
        Statement selectAll(raw);
        if (rc == SQLITE_OK) {
            PrefMap rows;
            std::vector<std::string> rowNotes;
            rc = loadRows(selectAll.get(), rows, rowNotes);
            if (rc == SQLITE_OK) {
                for (auto& [key, value] : rows) into.insert_or_assign(key, std::move(value));
                notes.insert(notes.end(), rowNotes.begin(), rowNotes.end());
                return true;
            }
        }
    }
    if (problem.empty()) problem = describe(db.get(), rc);
    return false;
}

std::string uriEscaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%') out += "%25";
        else if (c == '?') out += "%3f";
        else if (c == '#') out += "%23";
        else out += c;
    }
    return out;
}

bool hasContent(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// A copy of the file and its log in a fresh temp folder, read there: the copy needs neither
// the store's folder to be writable (for the log's shared-memory index) nor its locks.
bool readCopy(const std::string& path, PrefMap& into, std::vector<std::string>& notes, std::string& problem) {
    std::string pattern = (fs::temp_directory_path() / "perch-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    const fs::path folder = pattern;
    const fs::path copy = folder / "prefs.sqlite";
    std::error_code ec;
    bool copied = fs::copy_file(path, copy, ec);
    if (copied && hasContent(path + "-wal")) copied = fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
    bool read = copied && readRows(copy.string(), SQLITE_OPEN_READWRITE, into, notes, problem);
    fs::remove_all(folder, ec);
    return read;
}

}  // namespace

// --- the live connection ------------------------------------------------------------------------

struct PrefsFile::Statements {
    Statement begin, commit, rollback, upsert, deleteAll, selectOne;
};

PrefsFile::Opened PrefsFile::open(const std::string& path, const StoreOptions& options, PrefMap& into,
                                  std::vector<std::string>& notes) {
    if (prefs_sql::lacksDatabaseHeader(path))
        return {Status::Damaged, "it is not a database: it does not begin with the SQLite header", nullptr};
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(rawDb);
    if (rc != SQLITE_OK) return failure(db.get(), rc, "cannot open it");
    // SQLite falls back to reading a file it may not write; that is not a store to play on.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return {Status::Failed, "the file is read-only", nullptr};
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Opening succeeds even on a file of random bytes: look inside before trusting it.
    std::string finding;
    rc = quickCheck(db.get(), finding);
    if (rc != SQLITE_OK)
        return failure(db.get(), rc, prefs_sql::isDamage(rc) ? "the integrity check failed" : "cannot read it");
    if (!finding.empty()) return {Status::Damaged, "the integrity check found: " + finding, nullptr};

    // WAL with synchronous=NORMAL: a commit is an append to the log without a sync; a kill of
    // the game loses nothing committed, a power cut at most the last moments.
    std::string inForce;
    rc = setJournalMode(db.get(), options.journal, inForce);
    if (rc != SQLITE_OK) return failure(db.get(), rc, "cannot set it up (journal mode)");
    if (sqlite3_stricmp(inForce.c_str(), journalModeName(options.journal)) != 0)
        notes.push_back(std::string("the journal mode ") + journalModeName(options.journal) +
                        " was asked for, but SQLite keeps \"" + inForce + "\"");
    for (const char* sql : {"PRAGMA synchronous=NORMAL", prefs_sql::kCreateTable}) {
        rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(db.get(), rc, std::string("cannot set it up (") + sql + ")");
    }

    Statement selectAll = prepare(db.get(), prefs_sql::kSelectAll, rc);
    auto statements = std::make_unique<Statements>();
    if (selectAll) statements->upsert = prepare(db.get(), prefs_sql::kUpsert, rc);
    if (statements->upsert) statements->deleteAll = prepare(db.get(), prefs_sql::kDeleteAll, rc);
    if (statements->deleteAll) statements->selectOne = prepare(db.get(), prefs_sql::kSelectOne, rc);
    if (!statements->upsert || !statements->deleteAll || !statements->selectOne) {
        // A plain SQL error here means a table "prefs" of some other shape: not our store.
        bool foreignLayout = (rc & 0xff) == SQLITE_ERROR;
        Opened result = failure(db.get(), rc,
                                foreignLayout ? "its table \"prefs\" is not laid out as (key, type, value)"
                                              : "cannot prepare its statements");
        if (foreignLayout) result.status = Status::Damaged;
        return result;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so a commit that cannot have it fails before
    // it has changed anything.
    statements->begin = prepare(db.get(), "BEGIN IMMEDIATE", rc);
    if (statements->begin) statements->commit = prepare(db.get(), "COMMIT", rc);
    if (statements->commit) statements->rollback = prepare(db.get(), "ROLLBACK", rc);
    if (!statements->rollback) return failure(db.get(), rc, "cannot prepare its statements");

    rc = loadRows(selectAll.get(), into, notes);
    if (rc != SQLITE_OK) return failure(db.get(), rc, "reading its values failed");

    Opened result;
    result.status = Status::Ok;
    result.file.reset(new PrefsFile(db.release(), std::move(statements)));
    return result;
}

bool PrefsFile::readOnly(const std::string& path, PrefMap& into, std::vector<std::string>& notes,
                         std::string& problem) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;  // nothing saved yet
    // SQLite's own read-only access sees the log beside the file, under the usual locks...
    if (readRows(path, SQLITE_OPEN_READONLY, into, notes, problem)) return true;
    // ...told not to write the log's index beside the file (which a full disk or a read-only
    // folder refuses), it reads the log itself...
    if (readRows("file:" + uriEscaped(path) + "?readonly_shm=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, into, notes,
                 problem))
        return true;
    // ...a copy needs neither a writable folder nor the locks...
    if (readCopy(path, into, notes, problem)) return true;
    // ...and the file alone, taken as unchanging, is read even on a full disk. It holds every
    // commit only when no log lies beside it.
    const bool logHasContent = hasContent(path + "-wal");
    if (!readRows("file:" + uriEscaped(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, into, notes,
                  problem))
        return false;
    if (logHasContent)
        notes.push_back("the changes in " + path + "-wal could not be read; the values are those of the file alone");
    return true;
}

PrefsFile::PrefsFile(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

PrefsFile::~PrefsFile() {
    statements_.reset();  // every statement is finalized before the connection closes
    sqlite3_close_v2(db_);
}

void PrefsFile::setWaitForLocks(bool wait) { sqlite3_busy_timeout(db_, wait ? kBusyTimeoutMs : 0); }

bool PrefsFile::step(sqlite3_stmt* statement, std::string& problem) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    problem = describe(db_, rc);
    return false;
}

bool PrefsFile::bindAndStep(const Change& change, std::string& problem) {
    sqlite3_stmt* upsert = statements_->upsert.get();
    // SQLITE_STATIC: the bound bytes outlive the step, and reset ends their use.
    sqlite3_bind_text(upsert, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(change.value)) {
        sqlite3_bind_text(upsert, 2, prefs_sql::kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, *number);
    } else {
        const std::string& text = std::get<std::string>(*change.value);
        sqlite3_bind_text(upsert, 2, prefs_sql::kTypeText, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    bool ok = step(upsert, problem);
    sqlite3_clear_bindings(upsert);
    return ok;
}

std::optional<int> PrefsFile::fileInt(std::string_view key) {
    sqlite3_stmt* select = statements_->selectOne.get();
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<int> found;
    if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        sqlite3_int64 value = sqlite3_column_int64(select, 1);
        if (type && std::string_view(type) == prefs_sql::kTypeInt && value >= INT32_MIN && value <= INT32_MAX)
            found = static_cast<int>(value);
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return found;
}

bool PrefsFile::commit(bool clearFirst, const std::vector<Change>& changes, std::string& problem,
                       const GrowthRule& onlyGrows, std::vector<Kept>* kept) {
    if (kept) kept->clear();
    if (!step(statements_->begin.get(), problem)) return false;
    bool ok = !clearFirst || step(statements_->deleteAll.get(), problem);
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& change = changes[i];
        const int* number = std::get_if<int>(change.value);
        // Read and compared under the write lock this transaction holds: no other writer can
        // slip a higher value in between.
        if (number && change.believed && onlyGrows && onlyGrows(change.key)) {
            std::optional<int> onFile = fileInt(change.key);
            const std::optional<PrefValue>& believed = *change.believed;
            const int* believedInt = believed ? std::get_if<int>(&*believed) : nullptr;
            const bool changedElsewhere = onFile && (believedInt == nullptr || *believedInt != *onFile);
            if (changedElsewhere && *onFile > *number) {
                if (kept) kept->push_back({change.key, *onFile});
                continue;
            }
        }
        ok = bindAndStep(change, problem);
    }
    if (ok && step(statements_->commit.get(), problem)) return true;
    // SQLite may have ended the transaction itself (a full disk); otherwise end it here.
    if (sqlite3_get_autocommit(db_) == 0) {
        std::string ignored;
        step(statements_->rollback.get(), ignored);
    }
    return false;
}

}  // namespace platform
