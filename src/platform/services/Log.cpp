#include "platform/services/Log.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kLogFileName = "perch.log";
// The file is appended to across runs; past this size the previous one is kept as perch.log.old
// and a new one is started, so a phone's storage does not fill with old diagnostics.
constexpr std::uintmax_t kRotateBytes = 1u << 20;

std::string nowText() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

void writeLine(std::FILE* to, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), to);
    std::fputc('\n', to);
}

}  // namespace

Log::Log(const std::string& folder, bool quiet, NoFile noFile) : quiet_(quiet) {
    if (folder.empty()) {
        if (noFile == NoFile::Wanted) return;
        warn("log: no save folder; diagnostic lines go to stderr only");
        return;
    }
    namespace fs = std::filesystem;
    fs::path path = fs::path(folder) / kLogFileName;
    std::error_code ec;
    if (fs::file_size(path, ec) > kRotateBytes && !ec) {
        fs::rename(path, fs::path(path).concat(".old"), ec);
    }
    file_ = std::fopen(path.c_str(), "a");
    if (file_ == nullptr) {
        warn("log: cannot write " + path.string() + "; diagnostic lines go to stderr only");
        return;
    }
    filePath_ = path.string();
    // A marker between runs in the file only: lines() holds exactly what this run logged.
    std::fprintf(file_, "--- run started %s ---\n", nowText().c_str());
    std::fflush(file_);
}

Log::~Log() {
    if (file_ != nullptr) std::fclose(file_);
}

void Log::line(const std::string& text) { record(text, true); }

void Log::warn(const std::string& text) { record("warning: " + text, true); }

void Log::detail(const std::string& text) { record(text, false); }

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::record(const std::string& text, bool echo) {
    std::lock_guard lock(mutex_);
    lines_.push_back(text);
    if (echo && !quiet_) writeLine(stderr, text);
    if (file_ != nullptr) {
        // Flushed per line so a crash still leaves every line logged before it.
        writeLine(file_, text);
        std::fflush(file_);
    }
}

}  // namespace platform
