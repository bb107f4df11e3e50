#pragma once
// The on-disk layout of the preferences store and the helpers shared by its live connection and
// its salvage of a damaged file. Internal to the store; SQLite's own header stays in the .cpp files.
#include <optional>
#include <string>

#include "platform/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::prefs_sql {

// One row per key. `type` says which of the two kinds `value` holds, so an integer and a text
// that look alike ("1" and 1) stay apart. A rowid table: salvage walks it by rowid.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
inline constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
inline constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* kSelectOne = "SELECT type, value FROM prefs WHERE key = ?1";
inline constexpr const char* kDeleteAll = "DELETE FROM prefs";
inline constexpr const char* kTypeInt = "int";
inline constexpr const char* kTypeText = "text";

/// A key and its value read back from a row.
struct Row {
    std::string key;
    PrefValue value;
};

/// Decodes the key, type and value columns starting at `firstColumn` of the current row; nothing,
/// with `problem` saying why, when the row is odd (unknown type, value of the wrong kind or range).
std::optional<Row> decodeRow(sqlite3_stmt* statement, int firstColumn, std::string& problem);

/// True when `path` is a file with content that does not begin with SQLite's header. Such a file
/// must be told apart before SQLite opens it: closing it, SQLite deletes a "-wal" beside it, and
/// that may hold data.
bool lacksDatabaseHeader(const std::string& path);

/// True for the result codes that mean the file itself is damaged or not a database.
bool isDamage(int resultCode);

/// SQLite's message for the last failure on `db`, or for `resultCode` when there is no handle.
std::string errorText(sqlite3* db, int resultCode);

}  // namespace platform::prefs_sql
