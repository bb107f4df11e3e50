#pragma once
// The program's command line: every option of the window and of each subcommand, parsed into
// one set of values. Kept apart from main() so the option parser can be fuzzed as it is.
#include <CLI/CLI.hpp>
#include <string>

#include "app/Commands.h"
#include "app/MonkeyCommand.h"
#include "app/ScreenshotCommand.h"
#include "levels/LevelsCommand.h"

namespace app {

struct CommandLine {
    CommonOptions common;
    WindowArgs window;
    std::string scriptFile;
    ScreenshotArgs shot;
    LevelsOptions lv;
    MonkeyOptions monkey;
    std::string soundsAction, soundsDir = "assets/sounds";
    CLI::App* script = nullptr;
    CLI::App* screenshot = nullptr;
    CLI::App* levelsCmd = nullptr;
    CLI::App* monkeyCmd = nullptr;
    CLI::App* soundsCmd = nullptr;
};

/// Defines every option on `cli`, each parsed into `c`.
void defineCommandLine(CLI::App& cli, CommandLine& c, const std::string& version);
/// What is wrong with the parsed values (empty text when nothing): checked after parsing.
std::string commandLineProblem(const CommandLine& c);

}  // namespace app
