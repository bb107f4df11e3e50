/*
 * Runs the perch binary through the shell, reading its standard output to the end before closing
 * the pipe and taking the status.
 */
#include "support/RunPerch.h"

#include <array>
#include <cstdio>

namespace testing_support {

ProgramRun runPerch(const std::string& args) {
    std::string cmd = std::string(PERCH_BINARY) + " " + args;
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        // Marks a pipe that could not be opened; the output stays empty.
        r.status = -1;
        return r;
    }
    std::array<char, 65536> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

}  // namespace testing_support
