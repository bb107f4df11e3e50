#include "platform/store/Preferences.h"

#include <filesystem>
#include <system_error>

#include "platform/LogSink.h"
#include "platform/store/PrefsFile.h"
#include "platform/store/PrefsSalvage.h"

namespace platform {

namespace {

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kMemoryOnly = "values are kept in memory for this run only";

// Text from a salvaged or hand-edited file may be any bytes; a dump must always serialise.
std::string validUtf8(const std::string& text) {
    nlohmann::json asJson = text;
    return nlohmann::json::parse(asJson.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .get<std::string>();
}

std::string valuesText(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

}  // namespace

std::unique_ptr<Preferences> Preferences::inMemory() {
    return std::unique_ptr<Preferences>(new Preferences({}, nullptr, {}, nullptr));
}

std::unique_ptr<Preferences> Preferences::open(const std::string& folder, LogSink& log) {
    auto inMemoryWith = [&](PrefMap values) {
        return std::unique_ptr<Preferences>(new Preferences(std::move(values), nullptr, {}, &log));
    };
    if (folder.empty()) {
        log.warn(std::string("preferences: no save folder; ") + kMemoryOnly);
        return inMemoryWith({});
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file will not open
    const std::string path = (std::filesystem::path(folder) / kFileName).string();

    PrefMap values;
    std::vector<std::string> notes;
    PrefsFile::Opened opened = PrefsFile::open(path, values, notes);
    // A damaged file is read again by the salvage, which reports its own findings.
    if (opened.status != PrefsFile::Status::Damaged)
        for (const std::string& note : notes) log.warn("preferences: " + path + ": " + note);

    switch (opened.status) {
        case PrefsFile::Status::Ok:
            return std::unique_ptr<Preferences>(new Preferences(std::move(values), std::move(opened.file), path, &log));
        case PrefsFile::Status::Failed:
            log.warn("preferences: cannot use " + path + " (" + opened.problem + "); " +
                     (values.empty() ? std::string() : "the " + valuesText(values.size()) + " it holds are read; ") +
                     kMemoryOnly);
            return inMemoryWith(std::move(values));
        case PrefsFile::Status::Damaged:
            break;
    }

    // Damaged: keep what still reads, set the file aside untouched, start afresh with the rest.
    notes.clear();
    PrefMap saved = salvagePrefs(path, notes);
    for (const std::string& note : notes) log.warn("preferences: " + path + ": " + note);
    std::string problem;
    std::string aside = moveDamagedAside(path, problem);
    const std::string what = "preferences: " + path + " is damaged (" + opened.problem + "); kept " +
                             valuesText(saved.size()) + " that still read";
    if (aside.empty()) {
        log.warn(what + "; " + problem + "; " + kMemoryOnly);
        return inMemoryWith(std::move(saved));
    }
    PrefMap none;
    notes.clear();
    PrefsFile::Opened fresh = PrefsFile::open(path, none, notes);
    if (fresh.status == PrefsFile::Status::Ok && fresh.file->writeAll(saved, problem)) {
        log.warn(what + "; the damaged file was moved to " + aside + "; a fresh store holds the kept values");
        return std::unique_ptr<Preferences>(new Preferences(std::move(saved), std::move(fresh.file), path, &log));
    }
    if (fresh.status != PrefsFile::Status::Ok) problem = fresh.problem;
    log.warn(what + "; the damaged file was moved to " + aside + "; a fresh store cannot be made (" + problem +
             "); " + kMemoryOnly);
    return inMemoryWith(std::move(saved));
}

Preferences::Preferences(PrefMap values, std::unique_ptr<PrefsFile> file, std::string path, LogSink* log)
    : values_(std::move(values)), file_(std::move(file)), path_(file_ ? std::move(path) : std::string()), log_(log) {}

Preferences::~Preferences() = default;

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

void Preferences::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), value).first;
    } else {
        const int* current = std::get_if<int>(&it->second);
        if (current && *current == value) return;  // the game rewrites the same values every frame
        it->second = value;
    }
    save(it->first, it->second);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::string(value)).first;
    } else {
        const std::string* current = std::get_if<std::string>(&it->second);
        if (current && *current == value) return;
        it->second = std::string(value);
    }
    save(it->first, it->second);
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::clear() {
    values_.clear();
    ++writeCount_;
    std::string problem;
    if (file_ && !file_->clear(problem)) reportSaveFailure(problem);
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

void Preferences::save(std::string_view key, const PrefValue& value) {
    ++writeCount_;
    std::string problem;
    if (file_ && !file_->write(key, value, problem)) reportSaveFailure(problem);
}

void Preferences::reportSaveFailure(const std::string& problem) {
    // Once per run: a full disk would otherwise log every frame. The values stay in memory.
    if (saveFailureReported_ || log_ == nullptr) return;
    saveFailureReported_ = true;
    log_->warn("preferences: cannot save to " + path_ + " (" + problem +
               "); the game goes on with its values in memory, but changes may be lost when it ends");
}

}  // namespace platform
