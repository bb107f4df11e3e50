#pragma once
// The SQLite file behind the preferences store: opens and checks it, loads its rows, and saves
// single values with one prepared UPSERT. Internal to the store.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PrefsFile {
public:
    enum class Status {
        Ok,       // open, checked and loaded
        Damaged,  // not a database, corrupt, or not laid out as a preferences store
        Failed,   // cannot be opened or set up for another reason (folder, permissions, locks)
    };
    struct Opened {
        Status status = Status::Failed;
        std::string problem;              // what was wrong, when not Ok
        std::unique_ptr<PrefsFile> file;  // set when Ok
    };

    /// Opens (creating if missing) and checks the store at `path` and loads its rows into `into`.
    /// Rows of an odd type are skipped, each with a line in `notes`. On Failed, `into` holds what
    /// could still be read.
    static Opened open(const std::string& path, PrefMap& into, std::vector<std::string>& notes);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    /// Saves one value (insert or replace); false with `problem` set when SQLite refused.
    bool write(std::string_view key, const PrefValue& value, std::string& problem);
    /// Saves all `values` in one transaction.
    bool writeAll(const PrefMap& values, std::string& problem);
    /// Deletes every row.
    bool clear(std::string& problem);

private:
    PrefsFile(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* deleteAll);

    sqlite3* db_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* deleteAll_;
};

}  // namespace platform
