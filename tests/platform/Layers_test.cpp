// The runtime's layers, bottom to top: what a folder of src/platform may include.
// A lower layer never includes a higher one: the hosts sit on top, the services (the runtime hub)
// under them, then physics, sound, drawing, input and the user interface, then the scene and the
// store, with math and the log's interface at the very bottom.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kLayer = {
    {"", 0},        // files directly in src/platform (the log's interface)
    {"math", 0},
    {"store", 1},   {"scene", 1},
    {"physics", 2}, {"audio", 2}, {"render", 2}, {"input", 2}, {"ui", 2},
    {"services", 3},
    {"host", 4},
};

/// The folder of src/platform that a path names ("" for a file directly in it).
std::string folderOf(const std::string& relative) {
    auto slash = relative.find('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

TEST(Layers, NoFolderOfTheRuntimeIncludesOneAboveIt) {
    const fs::path root = fs::path(PERCH_FIXTURES_DIR) / ".." / ".." / "src" / "platform";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const std::regex include(R"re(^\s*#\s*include\s*"platform/([^"]+)")re");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string own = folderOf(fs::relative(entry.path(), root).generic_string());
        auto ownLayer = kLayer.find(own);
        ASSERT_NE(ownLayer, kLayer.end()) << "src/platform/" << own << " has no place in the layers above";
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            auto target = kLayer.find(folderOf(m[1].str()));
            ASSERT_NE(target, kLayer.end()) << entry.path() << ":" << number;
            EXPECT_LE(target->second, ownLayer->second)
                << entry.path().generic_string() << ":" << number << " includes platform/" << m[1].str()
                << ", a layer above its own";
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
