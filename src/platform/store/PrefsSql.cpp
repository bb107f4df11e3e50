/*
 * Turns SQLite rows, file headers and result codes into answers the rest of the store can act on.
 * Row decoding checks the stored type tag against the kind of value SQLite actually holds, and
 * refuses a mismatch with a reason instead of converting it. The remaining helpers separate a
 * damaged file from other failures and find the wording for a problem.
 */
#include "platform/store/PrefsSql.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <limits>

namespace platform::prefs_sql {

namespace {

// The text is fetched before its byte count, so the count describes the UTF-8 form just produced.
// Using that length keeps embedded NULs, and a NULL column becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(bytes));
}

}  // namespace

std::optional<Row> decodeRow(sqlite3_stmt* statement, int firstColumn, std::string& problem) {
    if (sqlite3_column_type(statement, firstColumn) == SQLITE_NULL) {
        problem = "a row has no key";
        return std::nullopt;
    }
    Row row;
    row.key = columnText(statement, firstColumn);
    std::string type = columnText(statement, firstColumn + 1);
    int valueColumn = firstColumn + 2;
    // Ask for the kind before reading the value: SQLite leaves the reported type undefined once a
    // read has converted the column.
    int valueKind = sqlite3_column_type(statement, valueColumn);
    if (type == kTypeInt) {
        sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
        // Compared at 64 bits before narrowing, so 2147483648 is refused rather than wrapped to a
        // negative int.
        if (valueKind != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            problem = "key \"" + row.key + "\" is marked integer but holds " +
                      (valueKind == SQLITE_INTEGER ? "a number outside 32 bits" : "no whole number");
            return std::nullopt;
        }
        row.value = static_cast<int>(number);
    } else if (type == kTypeText) {
        if (valueKind != SQLITE_TEXT) {
            problem = "key \"" + row.key + "\" is marked text but holds no text";
            return std::nullopt;
        }
        row.value = columnText(statement, valueColumn);
    } else {
        problem = "key \"" + row.key + "\" has the unknown type \"" + type + "\" (expected \"" +
                  kTypeInt + "\" or \"" + kTypeText + "\")";
        return std::nullopt;
    }
    return row;
}

bool lacksDatabaseHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // absent or unreadable: SQLite creates it or says why
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return false;  // an empty file is a new database
    return in.gcount() < static_cast<std::streamsize>(sizeof header) ||
           std::memcmp(header, "SQLite format 3", sizeof header) != 0;  // with its final NUL
}

bool isDamage(int resultCode) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, masks to
    // 11, SQLITE_CORRUPT.
    int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string errorText(sqlite3* db, int resultCode) {
    // A handle with no recorded error would only say "not an error", so the caller's code is
    // described instead.
    if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(resultCode);
}

}  // namespace platform::prefs_sql
