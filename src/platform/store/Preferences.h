#pragma once
// The preferences store: a persistent map from text keys to 32-bit integer or text values.
//
// Each key holds one kind of value at a time. A read of the other kind sees the default, and a
// write of the other kind replaces the value. Every value is also held in memory, so reads cost no
// query and never fail; a write is visible at once and saved at once (nothing needs a save call);
// rewriting a key with its current value does no work at all. Single-threaded: call from one
// thread. Keys may be passed as std::string, string_view or literals without any allocation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/PrefValue.h"

namespace platform {

class LogSink;
class PrefsFile;

class Preferences {
public:
    /// The store kept in `folder`/prefs.sqlite (created if missing). A damaged file is salvaged:
    /// what still reads is kept, the file is moved aside under a dated name and a fresh one holds
    /// the kept values. A store that cannot be opened at all (empty or unwritable folder) works in
    /// memory for this run. Each of these is reported to `log`, which must outlive the store.
    static std::unique_ptr<Preferences> open(const std::string& folder, LogSink& log);
    /// A store that lives in memory only, empty at start.
    static std::unique_ptr<Preferences> inMemory();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The integer at `key`; 0 when absent or holding text.
    int getInt(std::string_view key) const { return getInt(key, 0); }
    /// The integer at `key`; `fallback` when absent or holding text.
    int getInt(std::string_view key, int fallback) const;
    /// The text at `key`; empty text when absent or holding an integer.
    std::string getString(std::string_view key) const { return getString(key, {}); }
    /// The text at `key`; `fallback` when absent or holding an integer.
    std::string getString(std::string_view key, std::string_view fallback) const;

    /// Stores an integer at `key` (replacing text there); no work when already equal.
    void setInt(std::string_view key, int value);
    /// Stores a text at `key` (replacing an integer there); no work when already equal.
    void setString(std::string_view key, std::string_view value);

    /// Whether `key` holds a value of either kind.
    bool hasKey(std::string_view key) const;
    /// Deletes every key, in memory and on disk.
    void clear();
    /// Every key and its value (a number or a string), sorted by key.
    nlohmann::json dump() const;

    /// Whether values are saved to a file (false for a memory store, or after a failed open).
    bool persistent() const { return file_ != nullptr; }
    /// The file behind the store, or empty text when there is none.
    const std::string& path() const { return path_; }
    /// How many changed values (and clears) were stored since opening; unchanged writes add none.
    std::uint64_t writeCount() const { return writeCount_; }

private:
    Preferences(PrefMap values, std::unique_ptr<PrefsFile> file, std::string path, LogSink* log);
    void save(std::string_view key, const PrefValue& value);
    void reportSaveFailure(const std::string& problem);

    PrefMap values_;
    std::unique_ptr<PrefsFile> file_;
    std::string path_;
    LogSink* log_;
    std::uint64_t writeCount_ = 0;
    bool saveFailureReported_ = false;
};

}  // namespace platform
