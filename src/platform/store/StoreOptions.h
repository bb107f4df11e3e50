#pragma once
// How the preferences store keeps its file: the choices a host makes when it opens the store.

namespace platform {

/// How SQLite keeps a commit atomic. Each of these survives the program being killed at any
/// moment: the file holds either the whole commit or none of it.
enum class JournalMode {
    Wal,       ///< a log beside the file takes each commit; the default on a desktop or a phone
    Delete,    ///< a rollback journal, deleted after each commit (for file systems without shared memory)
    Truncate,  ///< a rollback journal, emptied after each commit
    Persist,   ///< a rollback journal, its header cleared after each commit
};

struct StoreOptions {
    JournalMode journal = JournalMode::Wal;
};

/// The name SQLite's journal_mode pragma takes for `mode`.
inline const char* journalModeName(JournalMode mode) {
    switch (mode) {
        case JournalMode::Wal: return "WAL";
        case JournalMode::Delete: return "DELETE";
        case JournalMode::Truncate: return "TRUNCATE";
        case JournalMode::Persist: return "PERSIST";
    }
    return "WAL";
}

}  // namespace platform
