// The store's salvage: any bytes as the preferences file are read back row by row, or moved aside
// and replaced; opening the folder then always gives a working store. One folder in memory (where
// the machine has one) serves every input, emptied between them and removed at the end.
#include <sqlite3.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/LogSink.h"
#include "platform/store/Preferences.h"
#include "platform/store/PrefsSalvage.h"

namespace {

namespace fs = std::filesystem;

struct QuietLog : platform::LogSink {
    void line(const std::string&) override {}
    void warn(const std::string&) override {}
};

const std::string kPrefix = "perch-salvage-fuzz-";

// libFuzzer may end a run without running exit handlers: a folder whose run has ended is
// removed by the next run.
void removeFoldersOfEndedRuns(const fs::path& base) {
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
        if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove_all(it->path(), ec);
    }
}

const fs::path& folder() {
    static const fs::path dir = [] {
        // Each input opens a few connections; without their lookaside memory the sanitizer's
        // allocator no longer takes most of the time.
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        removeFoldersOfEndedRuns(base);
        fs::path made = base / (kPrefix + std::to_string(getpid()));
        fs::create_directories(made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        return made;
    }();
    return dir;
}

// What the last input left: the store, its companions and the damaged files moved aside.
void empty(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) fs::remove(it->path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = folder();
    empty(dir);
    const fs::path file = dir / "prefs.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::vector<std::string> notes;
    platform::salvagePrefs(file.string(), notes);
    QuietLog log;
    platform::StoreOptions options;
    options.journal = platform::JournalMode::Delete;  // the same salvage, without a log's shared memory per input
    auto prefs = platform::Preferences::open(dir.string(), log, options);
    prefs->setInt("OwnedCoins", prefs->getInt("OwnedCoins") == 7 ? 8 : 7);
    prefs->setString("SelectedBird", prefs->getString("SelectedBird") + "x");
    prefs->commit();
    return 0;
}
