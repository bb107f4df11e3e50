#pragma once
// Where the game's assets are: found beside the program, so an installed or copied tree runs
// from wherever it is put, and nothing about the machine it was built on is compiled in.
#include <string>

namespace platform {

/// Environment variable naming the assets folder when no explicit folder is given.
inline constexpr const char* kAssetsDirEnv = "PERCH_ASSETS";

/// The assets folder: `explicitDir` (the --assets flag) when not empty, else $PERCH_ASSETS when set
/// and not empty, else the first of these that holds the game's scenes (scenes/build.json), taken
/// from the program's own folder: ../share/perch/assets (an installed tree, bin/perch), assets/
/// beside the program and ../assets (a build tree and the test programs in its subfolders). In a
/// browser, the page's packed /assets. Empty when none holds them; `problem`, when given, then
/// names every place looked and how to give the folder.
std::string locateAssetsDir(const std::string& explicitDir, std::string* problem = nullptr);

/// The folder `locateAssetsDir("")` finds, looked up once (empty when none was found): the default
/// of services made without a folder of their own.
const std::string& defaultAssetsDir();

}  // namespace platform
