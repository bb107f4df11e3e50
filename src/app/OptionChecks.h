#pragma once
// The values of the command line checked before a command runs: each returns empty text when
// the options make sense, else the line that says what is wrong (the program then exits 1).
#include <string>

namespace app {

struct LevelsOptions;
struct MonkeyOptions;

/// The most worker processes a command starts: the machine's cores (at least two).
int maxJobs();

std::string checkLevelsOptions(const LevelsOptions& options);
std::string checkMonkeyOptions(const MonkeyOptions& options);
std::string checkSoundsAction(const std::string& action);

}  // namespace app
