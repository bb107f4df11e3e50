#pragma once
// The analytics reporter: level started / level finished events, kept in memory for this run and
// appended as JSON Lines to analytics.jsonl in the save folder.
//
// The game re-reports "level finished" every frame while a level's end screen shows, so a run of
// identical consecutive finished reports is one record with a "count". That record stays open in
// memory and is written when a different record arrives, on flush() and on destruction; if more
// identical reports come after a flush, its line is rewritten in place. Each line is written with
// one system call, so a crash leaves whole lines only (at worst the open record is missing).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Log;

class Analytics {
public:
    /// Records to `folder`/analytics.jsonl; with an empty folder, in memory only. Trouble with the
    /// file is reported once to `log` (when given, which must outlive this reporter).
    explicit Analytics(const std::string& folder = {}, Log* log = nullptr);
    /// Writes the open record.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    /// Records {"event":"level_started","label":label}; every call is its own record.
    void levelStarted(const std::string& label);
    /// Records {"event":"level_finished","score":score,"count":n}, with the keys of `details` (an
    /// object, such as how the level ended) after the score; consecutive reports of the same
    /// score and details raise n of one record.
    void levelFinished(int score, const nlohmann::json& details = nlohmann::json::object());
    /// Records {"event":"hint_shown","label":label,"stick":stick}: a hint asked for in the level
    /// named `label`, showing the place of stick number `stick` (1 …), or 0 when every place is
    /// already shown or taken. Every call is its own record.
    void hintShown(const std::string& label, int stick);
    /// Writes the open record to the file now (no-op without a file or when it is up to date).
    void flush();

    /// This run's records, oldest first, the open one included with its current count.
    const std::vector<nlohmann::json>& records() const { return records_; }
    /// Path of the file, or empty text when this reporter writes no file.
    const std::string& filePath() const { return filePath_; }

private:
    void add(nlohmann::json record);
    void writeOpenRecord();
    void reportTrouble(const std::string& what);

    std::vector<nlohmann::json> records_;
    std::string filePath_;
    Log* log_;
    int fd_ = -1;
    bool openRecordWritten_ = false;  // the last record's line is in the file...
    bool openRecordDirty_ = false;    // ...but its count has changed since
    std::int64_t openRecordOffset_ = 0;  // where that line begins
    bool troubleReported_ = false;
};

}  // namespace platform
