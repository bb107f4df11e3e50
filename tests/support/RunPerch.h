#pragma once
// Runs the real perch program (built with the tests) through a shell and collects what it prints.
#include <string>

namespace testing_support {

struct ProgramRun {
    int status = 0;   // as pclose returns it: 0 when the program exited 0
    std::string out;  // its standard output (and whatever the arguments redirect into it)
};

/// Runs `perch ARGS` (ARGS may hold redirections such as "2>&1" or "< file").
ProgramRun runPerch(const std::string& args);

}  // namespace testing_support
