// Scripts: any bytes run line by line until the first refused one. Long waits are cut short:
// they only cost time.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::World world(PERCH_FIXTURES_DIR "/bird");
    world.reset();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string line, error;
    int lines = 0;
    while (std::getline(in, line) && ++lines <= 64) {
        std::string err;
        std::vector<std::string> words = platform::ScriptRunner::splitWords(line, err);
        if (!err.empty()) break;
        if (!words.empty() && (words[0] == "frames" || words[0] == "seconds" || words[0] == "wait") &&
            words.size() > 1 && words[1].size() > 2) {
            // Until the level ends: only with a short limit of its own (the default is a minute).
            const bool untilEnd = words[0] == "frames" && words[1] == "until-end";
            if (!untilEnd || words.size() < 3 || words[2].size() > 2) continue;
        }
        if (!world.runner->runLine(line, err)) break;
    }
    world.frames(1);
    return 0;
}
