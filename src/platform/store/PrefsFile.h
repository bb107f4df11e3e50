#pragma once
// The SQLite file behind the preferences store: opens and checks it, loads its rows, and saves a
// frame's changed values in one transaction with prepared statements. When the file cannot be
// written it can still be read. Internal to the store.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefValue.h"
#include "platform/store/StoreOptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PrefsFile {
public:
    enum class Status {
        Ok,       // open, checked, loaded and writable
        Damaged,  // not a database, corrupt, or not laid out as a preferences store
        Failed,   // cannot be opened or written for another reason (folder, permissions, locks, space)
    };
    struct Opened {
        Status status = Status::Failed;
        std::string problem;              // what was wrong, when not Ok
        std::unique_ptr<PrefsFile> file;  // set when Ok
    };
    /// One value to save: a key and the value it now holds (both outlive the commit call).
    struct Change {
        std::string_view key;
        const PrefValue* value;
    };

    /// Opens (creating if missing) and checks the store at `path` for writing and loads its rows
    /// into `into`. Rows of an odd type are skipped, each with a line in `notes`.
    static Opened open(const std::string& path, const StoreOptions& options, PrefMap& into,
                       std::vector<std::string>& notes);
    /// Reads the rows of a sound store at `path` that cannot be written (a read-only file or
    /// folder, a full disk, another program's lock), touching nothing on disk. False, with
    /// `problem` set, when nothing could be read; an absent file reads as no rows.
    static bool readOnly(const std::string& path, PrefMap& into, std::vector<std::string>& notes,
                         std::string& problem);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    /// Saves `changes` in one transaction, after deleting every row when `clearFirst`. All or
    /// nothing: false, with `problem` set and the file as it was, when SQLite refused.
    bool commit(bool clearFirst, const std::vector<Change>& changes, std::string& problem);
    /// While a commit keeps failing, later ones do not wait for another program's lock.
    void setWaitForLocks(bool wait);

private:
    struct Statements;
    PrefsFile(sqlite3* db, std::unique_ptr<Statements> statements);
    bool step(sqlite3_stmt* statement, std::string& problem);
    bool bindAndStep(const Change& change, std::string& problem);

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace platform
