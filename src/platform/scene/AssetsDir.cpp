/*
 * Picks the assets folder by falling through from explicit argument to environment variable to
 * places derived from the running program, and remembers the default answer for the whole process.
 * Only the derived places are tested for scenes; the first two are returned as given.
 */
#include "platform/scene/AssetsDir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool holdsScenes(const fs::path& dir) {
    // The error code overload keeps an unreadable place from throwing; it just counts as holding
    // no scenes.
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}

// The places an assets folder may be, in the order they are tried.
std::vector<fs::path> candidatePlaces() {
#ifdef __EMSCRIPTEN__
    return {fs::path("/assets")};
#else
    std::vector<fs::path> places;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // An empty list here leads to the "program's folder is unknown" wording in the problem text.
    if (ec) return places;
    fs::path programDir = program.parent_path();
    places.push_back(programDir / ".." / "share" / "perch" / "assets");
    places.push_back(programDir / "assets");
    places.push_back(programDir / ".." / "assets");
    return places;
#endif
}

}  // namespace

std::string locateAssetsDir(const std::string& explicitDir, std::string* problem) {
    if (!explicitDir.empty()) return explicitDir;
    const char* fromEnvironment = std::getenv(kAssetsDirEnv);
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    std::string looked;
    for (const fs::path& place : candidatePlaces()) {
        std::error_code ec;
        // Resolves links and "..", so /opt/game/bin/../assets becomes /opt/game/assets in the
        // result and message.
        fs::path tidy = fs::weakly_canonical(place, ec);
        if (ec) tidy = place.lexically_normal();
        if (holdsScenes(tidy)) return tidy.string();
        looked += (looked.empty() ? "" : ", ") + tidy.string();
    }
    if (problem)
        *problem = "the game's assets were not found (looked for scenes/build.json in " +
                   (looked.empty() ? std::string("no place: the program's folder is unknown") : looked) +
                   "); give their folder with --assets DIR or " + kAssetsDirEnv + "=DIR";
    return std::string();
}

const std::string& defaultAssetsDir() {
    // Initialised on the first call, so later environment changes have no effect.
    static const std::string found = locateAssetsDir(std::string());
    return found;
}

}  // namespace platform
