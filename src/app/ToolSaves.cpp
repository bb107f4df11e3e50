/*
 * Picks the save folder of a tool run: the one given, else the environment's, else a new temporary
 * one. Only the temporary one is deleted at the end.
 */
#include "app/ToolSaves.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/services/SaveDir.h"

namespace app {

ToolSaveFolder::ToolSaveFolder(const std::string& given, const std::string& tool) {
    path_ = given;
    if (path_.empty())
        if (const char* fromEnv = std::getenv(platform::kSaveDirEnv)) path_ = fromEnv;
    if (!path_.empty()) return;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / ("perch-" + tool + "-XXXXXX")).string();
    // mkdtemp() replaces the X's in place, so `pattern` then holds the real folder name.
    if (!ec && mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
        own_ = true;
    }
}

ToolSaveFolder::~ToolSaveFolder() {
    if (!own_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace app
