// The store's salvage: any bytes as the preferences file are read back row by row, or moved aside
// and replaced; opening the folder then always gives a working store. One folder in memory (where
// the machine has one) serves every input, emptied between them and removed at the end.
#include <sqlite3.h>
#include <unistd.h>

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

const fs::path& folder() {
    static const fs::path dir = [] {
        // Each input opens a few connections; without their lookaside memory the sanitizer's
        // allocator no longer takes most of the time.
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path made = base / ("perch-salvage-fuzz-" + std::to_string(getpid()));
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
