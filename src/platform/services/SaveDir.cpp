/*
 * Picks the save folder and makes sure it exists. The first non-empty choice wins; if it cannot be
 * created, the result is empty text and no later choice is tried.
 */
#include "platform/services/SaveDir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::string userFolder(std::string* problem) {
    // Needs no SDL_Init; it also creates the folder.
    char* raw = SDL_GetPrefPath("Perch", "Perch");
    if (raw == nullptr) {
        if (problem) *problem = std::string("no per-user folder: ") + SDL_GetError();
        return {};
    }
    // SDL allocated this text, so it is copied before being handed back to SDL_free.
    std::string folder = raw;
    SDL_free(raw);
    return folder;
}

}  // namespace

std::string resolveSaveDir(const std::string& explicitDir, std::string* problem) {
    std::string folder = explicitDir;
    if (folder.empty()) {
        const char* fromEnv = std::getenv(kSaveDirEnv);
        // A variable set to empty text counts as unset.
        if (fromEnv != nullptr) folder = fromEnv;
    }
    if (folder.empty()) folder = userFolder(problem);
    if (folder.empty()) return {};

    // One spelling for the same folder: no trailing separator (but keep "/" itself).
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The second test catches a path that exists but is no folder; ec is then clear, which selects
    // the fixed message.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        if (problem) *problem = "cannot create the save folder " + folder + ": " +
                                (ec ? ec.message() : std::string("a file is in the way"));
        return {};
    }
    return folder;
}

}  // namespace platform
