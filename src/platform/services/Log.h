#pragma once
// The diagnostic log: lines of text for people reading what a run did. Each line goes to stderr
// and to perch.log in the save folder, and stays in memory so a test script can dump this run's
// lines. Logging never changes behaviour and never fails the caller.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/LogSink.h"

namespace platform {

class Log : public LogSink {
public:
    /// Opens (appends to) `folder`/perch.log; with an empty or unwritable folder there is no file,
    /// only stderr, and one warning says so. `quiet` stops the stderr echo.
    enum class NoFile { Warned, Wanted };
    /// With `noFile` Wanted an empty folder is the caller's choice and goes unmentioned.
    explicit Log(const std::string& folder = {}, bool quiet = false, NoFile noFile = NoFile::Warned);
    virtual ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    /// Records one line of text: stderr (unless quiet), the log file, and lines().
    void line(const std::string& text) override;
    /// Records a runtime misuse or trouble message, prefixed "warning: ".
    void warn(const std::string& text) override;
    /// Records a line in the log file and lines() only, never on stderr.
    void detail(const std::string& text) override;

    /// Lines recorded by this run (since the last clear()), oldest first, warnings included.
    const std::vector<std::string>& lines() const { return lines_; }
    /// Forgets the in-memory lines; the file keeps them.
    void clear();

    /// Stops (true) or resumes (false) the stderr echo; the file and lines() are unaffected.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }
    /// Path of the log file, or empty text when this log writes no file.
    const std::string& filePath() const { return filePath_; }

private:
    void record(const std::string& text, bool echo);

    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    std::string filePath_;
    bool quiet_;
};

}  // namespace platform
