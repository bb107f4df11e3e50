// The diagnostic log: stderr, the file in the save folder, and this run's lines in memory.
#include "platform/services/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Reads whatever has reached the file at the time of the call; one that cannot be opened reads as
// empty text.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Log, LinesGoToStderrTheFileAndMemory) {
    TempFolder folder;
    {
        // Built without the second argument, so the log is not quiet and its lines show on stderr.
        Log log(folder.path());
        // Each capture ends when its text is fetched, so every check of stderr below starts a new
        // one before the call it watches.
        testing::internal::CaptureStderr();
        log.line("of 4");
        log.warn("Play called with no clip; give the player a clip first");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "of 4\nwarning: Play called with no clip; give the player a clip first\n");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "of 4", "warning: Play called with no clip; give the player a clip first"}));
        // A detail is kept like a line but never shown on the terminal.
        testing::internal::CaptureStderr();
        // The text holds a letter outside ASCII, which has to come back byte for byte from memory
        // here and from the file at the end.
        log.detail("nasıl 1");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(log.lines().back(), "nasıl 1");
        // Quiet silences stderr alone: "debug 4" is still expected in the file below.
        log.setQuiet(true);
        testing::internal::CaptureStderr();
        log.line("debug 4");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Clearing drops the lines in memory and leaves the file alone, which is why the four
        // lines of this run are still found there later.
        log.clear();
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(log.filePath(), folder.file("perch.log"));
    }
    // The first log is destroyed by now. This one opens the same file and has to append to it, not
    // start it over.
    Log secondRun(folder.path(), true);
    secondRun.line("prog Theme02");
    EXPECT_EQ(secondRun.lines(), std::vector<std::string>{"prog Theme02"});  // this run only
    // The file keeps every run, each after a marker line.
    std::istringstream file(fileText(folder.file("perch.log")));
    std::vector<std::string> lines;
    // Text follows the marker's fixed beginning, so each marker is cut down to "---" to compare.
    // Calling rfind with position 0 matches at the start of the line only.
    for (std::string line; std::getline(file, line);) lines.push_back(line.rfind("--- run started", 0) == 0 ? "---" : line);
    EXPECT_EQ(lines, (std::vector<std::string>{"---", "of 4", "warning: Play called with no clip; give the player a clip first",
                                               "nasıl 1", "debug 4", "---", "prog Theme02"}));
}

TEST(Log, WithoutAUsableFolderItWarnsOnceAndKeepsLines) {
    TempFolder folder;
    const std::string blocker = folder.file("file");
    { std::ofstream(blocker) << "x"; }
    // Both an empty path and a regular file in the folder's place must end the same way: one
    // warning from the constructor, an empty file path and a log that works in memory.
    for (const std::string& where : {std::string(), blocker}) {
        SCOPED_TRACE(where);
        Log log(where, true);
        // Counted before anything is logged, so the one line can only come from the constructor.
        // Quiet mode does not keep it out of memory.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("warning: log: ", 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.filePath().empty());
        log.line("nasıl 18");
        EXPECT_EQ(log.lines().back(), "nasıl 18");
    }
}

}  // namespace
}  // namespace platform
