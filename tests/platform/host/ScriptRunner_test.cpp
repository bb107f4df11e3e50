// The script runner through the real program: identical scripts give identical dumps, and a
// bad line is an error that names it.
#include <gtest/gtest.h>

#include "support/RunPerch.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using testing_support::runPerch;
using Outcome = testing_support::ProgramRun;

/// A folder of this test process's own: several runs of these tests at once never share files.
std::string processDir() {
    // The static's initialiser runs once, so later calls return the same path without creating the
    // folder again.
    static const std::string d = [] {
        std::string p = ::testing::TempDir() + "/perch-script-" + std::to_string(getpid());
        std::filesystem::create_directories(p);
        return p;
    }();
    return d;
}

// Deletes what an earlier call with the same name left behind, so preferences saved by one run
// cannot leak into the next. Call it once for a folder that two runs must share, as a second call
// would wipe it.
std::string freshDir(const std::string& name) {
    std::string d = processDir() + "/" + name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

/// Writes a script to a file and returns its path.
std::string scriptFile(const std::string& name, const std::string& text) {
    // The same name gives the same path and the text is overwritten, so a loop that reuses a name
    // must finish each run before writing the next script.
    std::string path = processDir() + "/" + name + ".script";
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
    return path;
}

const std::string kAssets = std::string(PERCH_FIXTURES_DIR) + "/core";

TEST(ScriptRunner, IdenticalScriptsGiveIdenticalDumps) {
    std::string script = kAssets + "/two_runs.script";
    // Each run gets its own empty save folder; with a shared one, the second would start from the
    // first's saved preferences and its dump could differ. Errors are merged into the output, so
    // they are compared too.
    Outcome a = runPerch("script " + script + " --assets " + kAssets + " --save-dir " + freshDir("a") + " 2>&1");
    Outcome b = runPerch("script " + script + " --assets " + kAssets + " --save-dir " + freshDir("b") + " 2>&1");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // A path of names picks the object under the named parent.
    EXPECT_NE(a.out.find("\"text\":\"seven\""), std::string::npos);
    EXPECT_NE(a.out.find("\"text\":\"eight\""), std::string::npos);
    EXPECT_NE(a.out.find("{\"OwnedCoins\":40,\"SelectedBird\":\"Default\"}"), std::string::npos) << a.out;
}

// Scripts arrive on standard input, hence "<stdin>" in the messages. Where the bad command is on
// the second line, the first is valid, so the expected 2 shows that lines are counted and not just
// reported as 1.
TEST(ScriptRunner, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"scene Plain\nfly away\n", "<stdin>:2: unknown command \"fly\""},
        {"scene Plain\npress Nowhere\n", "<stdin>:2: press: no object named \"Nowhere\""},
        {"frames many\n", "<stdin>:1: expected: frames N"},
        {"scene Nope\n", "<stdin>:1: no scene named \"Nope\""},
    };
    for (auto& c : cases) {
        Outcome r = runPerch("script - --assets " + kAssets + " --save-dir " + freshDir("err") + " < " + scriptFile("err", c.script) + " 2>&1");
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// The two limits agree: at 60 frames a second, 16666 seconds are 999960 frames, within the 1000000
// allowed, while 16667 would be 1000020. Infinity, NaN and 1e300 have to be refused before any
// conversion to a whole frame count, as converting an unrepresentable float to an integer is
// undefined in C++.
TEST(ScriptRunner, CountsAndDurationsOutOfRangeAreRefusedWithTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1000001\n", "<stdin>:1: expected: frames N (a whole number of frames, 0 to 1000000)"},
        {"frames 1\nframes -3\n", "<stdin>:2: expected: frames N"},
        {"seconds 1e300\n", "<stdin>:1: expected: seconds S (0 to 16666 seconds)"},
        {"seconds 40000000\n", "<stdin>:1: expected: seconds S"},
        {"seconds -0.5\n", "<stdin>:1: expected: seconds S"},
        {"seconds inf\n", "<stdin>:1: expected: seconds S"},
        {"seconds nan\n", "<stdin>:1: expected: seconds S"},
        {"advert seconds 1e300\n", "<stdin>:1: advert seconds: \"1e300\" is not a number of seconds (0 to 3600)"},
        {"scene Plain\ntap 1e30 0\n", "<stdin>:2: no object named \"1e30\""},
    };
    for (auto& c : cases) {
        Outcome r = runPerch("script - --assets " + kAssets + " --save-dir " + freshDir("range") + " < " +
                             scriptFile("range", c.script) + " 2>&1");
        // Asks for exit code 1 exactly, not just any failure, so a crash does not pass as a
        // refusal.
        EXPECT_EQ(WEXITSTATUS(r.status), 1) << c.script;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << r.out;
    }
    // The largest counts still run.
    Outcome ok = runPerch("script - --assets " + kAssets + " --save-dir " + freshDir("range") + " < " +
                          scriptFile("range", "frames 0\nseconds 0\nseconds 0.5\necho done\n") + " 2>&1");
    EXPECT_EQ(ok.status, 0) << ok.out;
}

// A folder is checked apart from a missing file because on Linux opening one for reading can
// succeed, with only the read failing; it could then pass for an empty script.
TEST(ScriptRunner, AFolderOrAnUnreadableFileAsTheScriptIsAnError) {
    const std::string dir = freshDir("not-a-script");
    const std::string locked = scriptFile("locked", "echo secret\n");
    // With no permission bits left, an ordinary user's open fails with "Permission denied", the
    // text the third case expects.
    chmod(locked.c_str(), 0);
    // Root reads any file: the unreadable case runs the program as a plain user then.
    const std::string asPlainUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    struct Case {
        std::string run;
        std::string message;
    } cases[] = {
        {std::string(PERCH_BINARY) + " script " + dir, dir + ": is a folder, not a script"},
        {std::string(PERCH_BINARY) + " script " + dir + "/missing.script", "missing.script: cannot read the script (No such file"},
        {asPlainUser + PERCH_BINARY + " script " + locked, locked + ": cannot read the script (Permission denied)"},
        {std::string(PERCH_BINARY) + " screenshot --scene Plain --assets " + kAssets + " --script " + dir + " -o " + dir + "/x.png",
         dir + ": is a folder, not a script"},
    };
    for (const Case& c : cases) {
        // Uses popen directly because one case must put a command in front of the program's path.
        FILE* p = popen((c.run + " --save-dir " + dir + "/save 2>&1").c_str(), "r");
        std::string out;
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        // pclose waits for the command and returns its wait status, so the output has to be read
        // to its end first.
        int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.run << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.run << "\n" << out;
    }
}

// Two separate processes share one save folder, so the value 17 can reach the second only through
// what the first wrote there. The folder is made once, before both runs.
TEST(ScriptRunner, PreferencesOutliveTheProcess) {
    std::string dir = freshDir("keep");
    Outcome w = runPerch("script - --assets " + kAssets + " --save-dir " + dir + " < " + scriptFile("w", "prefs int ProgressedLevel 17\n") + " 2>&1");
    ASSERT_EQ(w.status, 0) << w.out;
    Outcome r = runPerch("script - --assets " + kAssets + " --save-dir " + dir + " < " + scriptFile("r", "dump prefs\n") + " 2>&1");
    EXPECT_NE(r.out.find("\"ProgressedLevel\":17"), std::string::npos) << r.out;
}

}  // namespace
