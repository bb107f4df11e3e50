#pragma once
// Rescue of a damaged preferences file: read back every row that still reads, then move the
// damaged file and its companions aside under a dated name so nothing is ever deleted.
// Internal to the store.
#include <ctime>
#include <string>
#include <vector>

#include "platform/store/PrefValue.h"

namespace platform {

/// Every row of the store at `path` that still reads, walking the table by rowid and skipping
/// the parts that fail. Odd rows and unreadable stretches get a line in `notes`.
PrefMap salvagePrefs(const std::string& path, std::vector<std::string>& notes);

/// `path` + ".damaged-YYYYMMDD-HHMMSS" for the local time `when`.
std::string damagedName(const std::string& path, std::time_t when);

/// Moves `path` and its "-wal", "-shm" and "-journal" companions to damagedName(path, now) (with
/// "-2", "-3"... appended if taken), each companion keeping its suffix. Returns the new name of
/// the main file, or empty text with `problem` set when it could not be moved.
std::string moveDamagedAside(const std::string& path, std::string& problem);

}  // namespace platform
