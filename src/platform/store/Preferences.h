#pragma once
// The preferences store: a persistent map from text keys to 32-bit integer or text values.
//
// Each key holds one kind of value at a time. A read of the other kind sees the default, and a
// write of the other kind replaces the value. Every value is held in memory, so reads cost no
// query, never fail and see every write at once. Writes reach the file at commit(), which the
// runtime calls at the end of every frame: all the values a frame changed are saved in one
// transaction, so a kill at any moment leaves the file as it was before that frame or after it.
// Rewriting a key with its current value does no work at all, and a frame that changes nothing
// commits nothing. Single-threaded: call from one thread. Keys may be passed as std::string,
// string_view or literals without any allocation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/PrefValue.h"
#include "platform/store/PrefsFile.h"
#include "platform/store/StoreOptions.h"

namespace platform {

class LogSink;

class Preferences {
public:
    /// The store kept in `folder`/prefs.sqlite (created if missing). A damaged file is salvaged:
    /// what still reads is kept, the file is moved aside under a dated name and a fresh one holds
    /// the kept values. A sound file that cannot be written (read-only file or folder, full disk,
    /// another program's lock) is read and left untouched, and the game plays on in memory. Each
    /// of these is reported to `log`, which must outlive the store.
    static std::unique_ptr<Preferences> open(const std::string& folder, LogSink& log, const StoreOptions& options = {});
    /// A store that lives in memory only, empty at start.
    static std::unique_ptr<Preferences> inMemory();
    /// Commits what the last frame left uncommitted (a normal exit loses nothing).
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
    /// Deletes every key, in memory at once and on disk at the next commit.
    void clear();
    /// Every key and its value (a number or a string), sorted by key.
    nlohmann::json dump() const;

    /// Saves every value changed since the last commit (and a clear) in one transaction. When the
    /// file refuses, nothing of it is saved, the changes stay pending and the next commit tries
    /// again with them (the log says so once). True when something was written to the file.
    bool commit();
    /// Names the keys whose integer only ever grows (a level reached, a best score): a commit
    /// reads what the file holds for such a key in its own transaction and never writes a lower
    /// value over it; the file's higher value then comes back into memory, and the log says so.
    /// So no writer, however stale its memory, moves them back. The game supplies the rule.
    void setOnlyGrows(PrefsFile::GrowthRule rule) { onlyGrows_ = std::move(rule); }
    /// Whether changes wait for a commit.
    bool hasUncommittedChanges() const { return clearPending_ || !pending_.empty(); }
    /// Called after every commit that wrote to the file: a host whose file system needs a sync
    /// after a save hooks it here.
    void setCommitListener(std::function<void()> listener) { onCommitted_ = std::move(listener); }

    /// Whether values are saved to a file (false for a memory store, and for a file that cannot
    /// be written).
    bool persistent() const { return file_ != nullptr; }
    /// The file values are saved to, or empty text when there is none.
    const std::string& path() const { return path_; }
    /// How many changed values (and clears) were stored since opening; unchanged writes add none.
    std::uint64_t writeCount() const { return writeCount_; }
    /// How many commits have written to the file since opening.
    std::uint64_t commitCount() const { return commitCount_; }

private:
    /// A key changed since the last commit and the value it held then (none: absent).
    struct Pending {
        std::string key;
        std::optional<PrefValue> before;
    };

    Preferences(PrefMap values, std::unique_ptr<PrefsFile> file, std::string path, LogSink* log);
    /// Keeps what `key` held before its first change since the last commit.
    void remember(std::string_view key, std::optional<PrefValue> before);
    void reportSaveFailure(const std::string& problem);
    /// Takes back into memory the higher values the file kept for keys that only grow.
    void takeBackKept();

    PrefMap values_;
    std::unique_ptr<PrefsFile> file_;
    std::string path_;
    LogSink* log_;
    std::vector<Pending> pending_;
    bool clearPending_ = false;
    std::vector<PrefsFile::Change> changes_;  // reused by every commit
    std::vector<PrefsFile::Kept> kept_;       // reused by every commit
    PrefsFile::GrowthRule onlyGrows_;
    std::function<void()> onCommitted_;
    std::uint64_t writeCount_ = 0;
    std::uint64_t commitCount_ = 0;
    bool failing_ = false;
    bool saveFailureReported_ = false;
};

}  // namespace platform
