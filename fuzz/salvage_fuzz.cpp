// The store's salvage: any bytes as the preferences file are read back row by row, or moved aside
// and replaced; opening the folder then always gives a working store.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/LogSink.h"
#include "platform/store/Preferences.h"
#include "platform/store/PrefsSalvage.h"

namespace {
struct QuietLog : platform::LogSink {
    void line(const std::string&) override {}
    void warn(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // In memory where the machine has it: the file is written and read back for every input.
    static const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path dir = base / ("perch-salvage-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::vector<std::string> notes;
    platform::salvagePrefs(file.string(), notes);
    QuietLog log;
    auto prefs = platform::Preferences::open(dir.string(), log);
    prefs->setInt("OwnedCoins", prefs->getInt("OwnedCoins") == 7 ? 8 : 7);
    prefs->setString("SelectedBird", prefs->getString("SelectedBird") + "x");
    prefs->commit();
    return 0;
}
