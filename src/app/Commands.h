#pragma once
// The subcommands of the perch program.
#include <string>

namespace app {

struct CommonOptions {
    std::string saveDir;
    std::string assetsDir;
    bool touch = false;
};

/// Runs a script file ("-" for standard input) headless; returns the process exit code.
int runScript(const CommonOptions& options, const std::string& file);

}  // namespace app
