// Command-line edges: values out of range, unknown actions and endless script lines end the
// program with exit code 1 and a line that says what is wrong, having done nothing.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/store/TempFolder.h"
#include "support/RunPerch.h"

namespace {

// Each row of a table pairs an argument string with a piece of the message it must produce; the
// program is run once per row, and its exit status and captured output are checked against it. The
// temporary folder holds the overlong script and the path that must stay uncreated.
TEST(CommandLine, BadValuesExitOneWithALineAndDoNothing) {
    testing_support::TempFolder temp;
    // One above the larger of 2 and the thread count: 8 threads give 9, and an unknown count,
    // reported as 0, gives 3.
    const std::string tooManyJobs = std::to_string(std::max(2u, std::thread::hardware_concurrency()) + 1);
    const std::string longLine = temp.file("long.txt");
    {
        // The inner block closes the stream, so the whole file is on disk before the program reads
        // it.
        std::ofstream out(longLine);
        // The second line has 1048577 characters, one over the limit, hence "long.txt:2" below.
        out << "frames 1\n" << std::string((1u << 20) + 1, 'x') << "\n";
    }
    const std::pair<std::string, std::string> cases[] = {
        {"levels build --theme 21", "--theme 21: expected 1 to 20"},
        {"levels build --theme -1", "--theme -1: expected 1 to 20"},
        {"levels generate --theme 21", "--theme 21: expected 1 to 20"},
        {"levels verify --level 16", "--level 16: expected 1 to 15"},
        {"levels verify --level -2", "--level -2: expected 1 to 15"},
        {"levels script --level 301", "--level 301: expected 1 to 300"},
        {"levels script --theme 2 --level 16", "--level 16: expected 1 to 15"},
        {"levels verify --jobs 0", "--jobs 0: expected 1 to"},
        {"levels verify --jobs " + tooManyJobs, "--jobs " + tooManyJobs + ": expected 1 to"},
        {"levels bogus", "levels: unknown action \"bogus\""},
        {"sounds bogus " + temp.file("sounds"), "sounds: unknown action \"bogus\" (build or measure)"},
        {"monkey --slow-frame 0", "--slow-frame 0: expected a number of seconds above 0"},
        {"monkey --slow-frame -1", "--slow-frame -1: expected a number of seconds above 0"},
        {"monkey --jobs " + tooManyJobs, "--jobs " + tooManyJobs + ": expected 1 to"},
        {"script " + longLine, "long.txt:2: the line is longer than 1048576 bytes"},
        {"script /dev/zero", "/dev/zero:1: the line is longer than 1048576 bytes"},
    };
    for (const auto& [args, said] : cases) {
        SCOPED_TRACE(args);
        testing_support::ProgramRun run = testing_support::runPerch(args + " 2>&1");
        // An exit code is only meaningful after a normal exit, so a run killed by a signal stops
        // the test here.
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.out;
        EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.file("sounds")));
}

}  // namespace
