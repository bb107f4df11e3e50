// The command line: any list of arguments (the input split at line breaks) is parsed by the
// program's own option parser and checked; a refusal is an error message, never a crash.
// Nothing is run.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;  // CLI11 takes them last first
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(char(data[i]));
        }
    }
    if (!arg.empty()) args.push_back(arg);
    if (args.size() > 64) return 0;
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    CLI::App cli{"perch"};
    app::CommandLine c;
    app::defineCommandLine(cli, c, "fuzz");
    try {
        cli.parse(reversed);
    } catch (const CLI::Error& e) {
        (void)e.get_exit_code();
        return 0;
    }
    (void)app::commandLineProblem(c);
    return 0;
}
