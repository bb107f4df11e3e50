#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/services/Log.h"

namespace platform {

namespace {

constexpr const char* kFileName = "analytics.jsonl";

// Labels come from the game as raw bytes; keep only valid UTF-8 so every dump of the records
// (ours and a script's) succeeds.
std::string validUtf8(const std::string& text) {
    nlohmann::json asJson = text;
    return nlohmann::json::parse(asJson.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .get<std::string>();
}

// Fields in the order people read them: the event first.
std::string lineFor(const nlohmann::json& record) {
    nlohmann::ordered_json ordered;
    ordered["event"] = record["event"];
    for (const auto& [key, value] : record.items())
        if (key != "event") ordered[key] = value;
    if (ordered.contains("count")) {  // count last, after the event's own fields
        auto count = ordered["count"];
        ordered.erase("count");
        ordered["count"] = count;
    }
    return ordered.dump() + "\n";
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Analytics::Analytics(const std::string& folder, Log* log) : log_(log) {
    if (folder.empty()) return;
    std::string path = (std::filesystem::path(folder) / kFileName).string();
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reportTrouble("cannot open " + path + ": " + std::strerror(errno));
        return;
    }
    filePath_ = path;
    // A file that ends in an unfinished line (cut short by hand or by a full disk) would swallow
    // our first record: close that line first.
    struct stat st {};
    char lastByte = '\n';
    if (::fstat(fd_, &st) == 0 && st.st_size > 0 && ::pread(fd_, &lastByte, 1, st.st_size - 1) == 1 &&
        lastByte != '\n')
        writeAll(fd_, "\n");
}

Analytics::~Analytics() {
    flush();
    if (fd_ >= 0) ::close(fd_);
}

void Analytics::levelStarted(const std::string& label) {
    add({{"event", "level_started"}, {"label", validUtf8(label)}});
}

void Analytics::levelFinished(int score, const nlohmann::json& details) {
    nlohmann::json record = {{"event", "level_finished"}, {"score", score}};
    if (details.is_object())
        for (auto it = details.begin(); it != details.end(); ++it)
            if (!record.contains(it.key())) record[it.key()] = it.value();
    if (!records_.empty()) {
        nlohmann::json& last = records_.back();
        nlohmann::json same = last;
        same.erase("count");
        if (same == record) {
            last["count"] = last["count"].get<std::int64_t>() + 1;
            if (openRecordWritten_) openRecordDirty_ = true;
            return;
        }
    }
    record["count"] = 1;
    add(std::move(record));
}

void Analytics::hintShown(const std::string& label, int stick) {
    add({{"event", "hint_shown"}, {"label", validUtf8(label)}, {"stick", stick}});
}

void Analytics::flush() {
    if (records_.empty() || (openRecordWritten_ && !openRecordDirty_)) return;
    writeOpenRecord();
}

void Analytics::add(nlohmann::json record) {
    // The record being closed is written unless its line is already up to date.
    flush();
    records_.push_back(std::move(record));
    openRecordWritten_ = false;
    openRecordDirty_ = false;
}

void Analytics::writeOpenRecord() {
    if (fd_ < 0) return;
    std::string line = lineFor(records_.back());
    if (openRecordWritten_) {
        // Replace the open record's earlier line (always the last one in the file).
        if (::ftruncate(fd_, openRecordOffset_) != 0) {
            reportTrouble("cannot rewrite the last line of " + filePath_ + ": " + std::strerror(errno));
            return;
        }
    } else {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            reportTrouble("cannot read the size of " + filePath_ + ": " + std::strerror(errno));
            return;
        }
        openRecordOffset_ = st.st_size;
    }
    if (!writeAll(fd_, line)) {
        reportTrouble("cannot write " + filePath_ + ": " + std::strerror(errno));
        // Never leave part of a line behind.
        if (::ftruncate(fd_, openRecordOffset_) == 0) openRecordWritten_ = false;
        return;
    }
    openRecordWritten_ = true;
    openRecordDirty_ = false;
}

void Analytics::reportTrouble(const std::string& what) {
    if (troubleReported_ || log_ == nullptr) return;
    troubleReported_ = true;
    log_->warn("analytics: " + what + "; records of this run are kept in memory only");
}

}  // namespace platform
