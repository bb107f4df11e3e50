/*
 * Keeps the preferences in a map and saves the changed ones to a file in batches. open() picks the
 * backing: the file, a fresh file filled with salvaged values, or memory alone. Setters change the
 * map at once and record through remember() what a key held before; commit() compares those
 * records with the map, hands the differences to the file and forgets them only on success. A null
 * file_ marks a memory store, for which nothing is recorded or committed.
 */
#include "platform/store/Preferences.h"

#include <filesystem>
#include <system_error>

#include "platform/LogSink.h"
#include "platform/store/PrefsSalvage.h"

namespace platform {

namespace {

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kNotSaved = "progress made in this run will not be saved";

// Text from a salvaged or hand-edited file may be any bytes; a dump must always serialise.
std::string validUtf8(const std::string& text) {
    // Dumping with the replace handler turns invalid bytes into U+FFFD instead of throwing, and
    // parsing the result gives back plain text.
    nlohmann::json asJson = text;
    return nlohmann::json::parse(asJson.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .get<std::string>();
}

std::string valuesText(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

}  // namespace

std::unique_ptr<Preferences> Preferences::inMemory() {
    return std::unique_ptr<Preferences>(new Preferences({}, nullptr, {}, nullptr));
}

std::unique_ptr<Preferences> Preferences::open(const std::string& folder, LogSink& log, const StoreOptions& options) {
    // These stores have no file but keep the log. Their persistent() is false and their path()
    // empty.
    auto inMemoryWith = [&](PrefMap values) {
        return std::unique_ptr<Preferences>(new Preferences(std::move(values), nullptr, {}, &log));
    };
    if (folder.empty()) {
        log.warn(std::string("preferences: no save folder; ") + kNotSaved);
        return inMemoryWith({});
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file will not open
    const std::string path = (std::filesystem::path(folder) / kFileName).string();

    PrefMap values;
    std::vector<std::string> notes;
    PrefsFile::Opened opened = PrefsFile::open(path, options, values, notes);
    auto reportNotes = [&] {
        for (const std::string& note : notes) log.warn("preferences: " + path + ": " + note);
        notes.clear();
    };

    switch (opened.status) {
        case PrefsFile::Status::Ok:
            reportNotes();
            return std::unique_ptr<Preferences>(new Preferences(std::move(values), std::move(opened.file), path, &log));
        case PrefsFile::Status::Failed: {
            // A sound file that cannot be written is still what the player has saved: read it.
            values.clear();
            notes.clear();
            std::string problem;
            const bool read = PrefsFile::readOnly(path, values, notes, problem);
            reportNotes();
            if (read)
                log.warn("preferences: " + path + " cannot be written (" + opened.problem + "); its " +
                         valuesText(values.size()) + " are read and kept as they are, but " + kNotSaved);
            else
                log.warn("preferences: " + path + " cannot be used (" + opened.problem + ") nor read (" + problem +
                         "); it is left untouched, the game starts from an empty store, and " + kNotSaved);
            return inMemoryWith(std::move(values));
        }
        case PrefsFile::Status::Damaged:
            break;
    }

    // Damaged: keep what still reads, set the file aside untouched, start afresh with the rest.
    // The salvage reads the file again and reports its own findings.
    notes.clear();
    // Must come before the move below, since it reads the file at its original path.
    PrefMap saved = salvagePrefs(path, notes);
    reportNotes();
    std::string problem;
    std::string aside = moveDamagedAside(path, problem);
    const std::string what = "preferences: " + path + " is damaged (" + opened.problem + "); kept " +
                             valuesText(saved.size()) + " that still read";
    // The damaged file still occupies the path, so no fresh store is opened over it; the salvaged
    // values live in memory for this run.
    if (aside.empty()) {
        log.warn(what + "; " + problem + "; " + kNotSaved);
        return inMemoryWith(std::move(saved));
    }
    PrefMap none;
    PrefsFile::Opened fresh = PrefsFile::open(path, options, none, notes);
    notes.clear();
    if (fresh.status == PrefsFile::Status::Ok) {
        std::vector<PrefsFile::Change> all;
        // Each change points at a value inside `saved`, so `saved` may be moved into the store
        // only after this commit has returned.
        for (const auto& [key, value] : saved) all.push_back({key, &value});
        if (fresh.file->commit(false, all, problem)) {
            log.warn(what + "; the damaged file was moved to " + aside + "; a fresh store holds the kept values");
            return std::unique_ptr<Preferences>(new Preferences(std::move(saved), std::move(fresh.file), path, &log));
        }
    } else {
        problem = fresh.problem;
    }
    log.warn(what + "; the damaged file was moved to " + aside + "; a fresh store cannot be made (" + problem +
             "); " + kNotSaved);
    return inMemoryWith(std::move(saved));
}

// The path initializer tests the member file_, not the moved-from parameter, so file_ must stay
// declared before path_ in the class.
Preferences::Preferences(PrefMap values, std::unique_ptr<PrefsFile> file, std::string path, LogSink* log)
    : values_(std::move(values)), file_(std::move(file)), path_(file_ ? std::move(path) : std::string()), log_(log) {}

// A failure here is final: the pending changes go with the object, as no later commit can retry
// them.
Preferences::~Preferences() { commit(); }

int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(fallback);
}

// Only the first change since the last commit is recorded. If a key goes 3, 5, 7 within one frame,
// `before` stays 3, which is what commit() needs to compare against. Writes to a memory store are
// still counted.
void Preferences::remember(std::string_view key, std::optional<PrefValue> before) {
    ++writeCount_;
    // Without a file nothing is committed; after a clear the commit writes every value anyway.
    if (!file_ || clearPending_) return;
    for (const Pending& p : pending_)
        if (p.key == key) return;  // the value before the frame is already kept
    pending_.push_back({std::string(key), std::move(before)});
}

void Preferences::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        // No value stands for "was absent", so commit() treats the key as new and does not skip
        // it.
        remember(key, std::nullopt);
        return;
    }
    const int* current = std::get_if<int>(&it->second);
    if (current && *current == value) return;  // the game rewrites the same values every frame
    // The old value can be moved out because the next line overwrites it, even when remember() has
    // no use for it.
    remember(key, std::move(it->second));
    it->second = value;
}

void Preferences::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        remember(key, std::nullopt);
        return;
    }
    const std::string* current = std::get_if<std::string>(&it->second);
    if (current && *current == value) return;
    remember(key, std::move(it->second));
    it->second = std::string(value);
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Earlier records are dropped because the next commit wipes the file and writes the whole map.
// After clear() and setInt("a", 1), for instance, it sends the clear flag and just that one value.
// The write count rises by one however many keys there were.
void Preferences::clear() {
    values_.clear();
    ++writeCount_;
    if (!file_) return;
    pending_.clear();
    clearPending_ = true;
}

nlohmann::json Preferences::dump() const {
    nlohmann::json out = nlohmann::json::object();  // an object keeps its keys sorted
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value))
            out[validUtf8(key)] = *number;
        else
            out[validUtf8(key)] = validUtf8(std::get<std::string>(value));
    }
    return out;
}

bool Preferences::commit() {
    if (!file_ || !hasUncommittedChanges()) return false;
    // The entries point into values_ and pending_, so neither may be altered until the file's
    // commit has returned.
    changes_.clear();
    if (clearPending_) {
        for (const auto& [key, value] : values_) changes_.push_back({key, &value});
    } else {
        for (const Pending& p : pending_) {
            auto it = values_.find(p.key);
            // A key that went from 3 to 5 and back to 3 has `before` equal to its present value
            // and is not written. A key that was absent has no `before` and always is.
            if (it == values_.end() || (p.before && *p.before == it->second)) continue;  // changed back
            changes_.push_back({it->first, &it->second, &p.before});
        }
        // All changes cancelled out: no transaction is made, the commit count stays and the
        // listener is not called.
        if (changes_.empty()) {
            pending_.clear();
            return false;
        }
    }
    std::string problem;
    // On failure pending_ and clearPending_ stay as they are, so the next call builds the same
    // changes again together with newer ones.
    if (!file_->commit(clearPending_, changes_, problem, onlyGrows_, &kept_)) {
        reportSaveFailure(problem);
        return false;
    }
    takeBackKept();
    pending_.clear();
    clearPending_ = false;
    ++commitCount_;
    // First success after a failure: waiting for locks, switched off in reportSaveFailure(), is
    // allowed again.
    if (failing_) {
        failing_ = false;
        file_->setWaitForLocks(true);
        if (log_) log_->warn("preferences: " + path_ + " can be written again; the changes kept in memory are saved");
    }
    if (onCommitted_) onCommitted_();
    return true;
}

// Applies the values the file refused to lower. If memory held 4 and the file 9, memory becomes 9.
// It assigns straight to the map instead of calling setInt(), so this makes no new pending change
// and leaves the write count alone.
void Preferences::takeBackKept() {
    for (const PrefsFile::Kept& k : kept_) {
        auto it = values_.find(k.key);
        if (it == values_.end()) continue;
        if (log_)
            log_->warn("preferences: " + path_ + " holds " + std::to_string(k.fileValue) + " at \"" +
                       std::string(k.key) + "\", more than this run's " + std::to_string(std::get<int>(it->second)) +
                       " (another writer got further); the higher value is kept");
        it->second = k.fileValue;
    }
    // Emptied here so the next commit, which reuses the vector, does not apply old entries again.
    kept_.clear();
}

// Two flags with different lifetimes: failing_ is reset by the next successful commit, while
// saveFailureReported_ stays set. A second run of failures therefore stops waiting for locks again
// but logs no second warning.
void Preferences::reportSaveFailure(const std::string& problem) {
    if (!failing_) {
        failing_ = true;
        // Retried every frame: a lock another program keeps must not stall each of them.
        file_->setWaitForLocks(false);
    }
    // Once per run: a full disk would otherwise log every frame.
    if (saveFailureReported_ || log_ == nullptr) return;
    saveFailureReported_ = true;
    log_->warn("preferences: cannot save to " + path_ + " (" + problem +
               "); the changes are kept in memory and saved at a later frame, once the file can be written");
}

}  // namespace platform
