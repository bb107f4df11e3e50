#pragma once
// The SQLite file behind the preferences store: opens and checks it, loads its rows, and saves a
// frame's changed values in one transaction with prepared statements. When the file cannot be
// written it can still be read. Internal to the store.
#include <functional>
#include <memory>
#include <optional>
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
        /// What the writer believes the file holds at `key` (what it read or last saved there;
        /// none: absent), or nullptr when it does not know.
        const std::optional<PrefValue>* believed = nullptr;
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

    /// Which keys' integers only grow; empty: none.
    using GrowthRule = std::function<bool(std::string_view key)>;
    /// A value the file holds that is higher than the one a commit was given for a key that only
    /// grows: the file's is kept.
    struct Kept {
        std::string_view key;
        int fileValue;
    };

    /// Saves `changes` in one transaction, after deleting every row when `clearFirst`. An
    /// integer of a key that `onlyGrows` names is compared, inside the same transaction, with
    /// what the file holds: when another writer has put a higher value there than the one this
    /// writer believed, the file's value stays (and lands in `kept`). A writer's own step back
    /// over its own value (a retried level) is written. All or nothing: false, with `problem` set and
    /// the file as it was, when SQLite refused.
    bool commit(bool clearFirst, const std::vector<Change>& changes, std::string& problem,
                const GrowthRule& onlyGrows = {}, std::vector<Kept>* kept = nullptr);
    /// While a commit keeps failing, later ones do not wait for another program's lock.
    void setWaitForLocks(bool wait);

private:
    struct Statements;
    PrefsFile(sqlite3* db, std::unique_ptr<Statements> statements);
    bool step(sqlite3_stmt* statement, std::string& problem);
    bool bindAndStep(const Change& change, std::string& problem);
    /// The integer the file holds at `key`, if it holds one.
    std::optional<int> fileInt(std::string_view key);

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace platform
