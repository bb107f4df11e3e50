#pragma once
// Where saved data lives: preferences, the diagnostic log, analytics.
#include <string>

namespace platform {

/// Environment variable naming the save folder when no explicit folder is given.
inline constexpr const char* kSaveDirEnv = "PERCH_SAVE_DIR";

/// The save folder, created if missing: `explicitDir` (the --save-dir flag) when not empty, else
/// $PERCH_SAVE_DIR when set and not empty, else the platform's per-user folder for Perch. Returns
/// empty text when no folder can be had or created (callers then keep data in memory); `problem`,
/// when given, then receives what went wrong.
std::string resolveSaveDir(const std::string& explicitDir, std::string* problem = nullptr);

}  // namespace platform
