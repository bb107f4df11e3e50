// The script runner through the real program: identical scripts give identical dumps, and a
// bad line is an error that names it.
#include <gtest/gtest.h>

#include "support/RunPerch.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using testing_support::runPerch;
using Outcome = testing_support::ProgramRun;

std::string freshDir(const std::string& name) {
    std::string d = ::testing::TempDir() + "/perch-" + name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

/// Writes a script to a file and returns its path.
std::string scriptFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name + ".script";
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
    return path;
}

const std::string kAssets = std::string(PERCH_FIXTURES_DIR) + "/core";

TEST(ScriptRunner, IdenticalScriptsGiveIdenticalDumps) {
    std::string script = kAssets + "/two_runs.script";
    Outcome a = runPerch("script " + script + " --assets " + kAssets + " --save-dir " + freshDir("a") + " 2>&1");
    Outcome b = runPerch("script " + script + " --assets " + kAssets + " --save-dir " + freshDir("b") + " 2>&1");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // A path of names picks the object under the named parent.
    EXPECT_NE(a.out.find("\"text\":\"seven\""), std::string::npos);
    EXPECT_NE(a.out.find("\"text\":\"eight\""), std::string::npos);
    EXPECT_NE(a.out.find("{\"OwnedCoins\":40,\"SelectedBird\":\"Default\"}"), std::string::npos) << a.out;
}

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

TEST(ScriptRunner, PreferencesOutliveTheProcess) {
    std::string dir = freshDir("keep");
    Outcome w = runPerch("script - --assets " + kAssets + " --save-dir " + dir + " < " + scriptFile("w", "prefs int ProgressedLevel 17\n") + " 2>&1");
    ASSERT_EQ(w.status, 0) << w.out;
    Outcome r = runPerch("script - --assets " + kAssets + " --save-dir " + dir + " < " + scriptFile("r", "dump prefs\n") + " 2>&1");
    EXPECT_NE(r.out.find("\"ProgressedLevel\":17"), std::string::npos) << r.out;
}

}  // namespace
