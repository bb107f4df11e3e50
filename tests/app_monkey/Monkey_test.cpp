// The random player through the real program: a seed plays the same way every time, the game's
// own content plays clean, and a fault stops it with the seed and the input that found it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/RunPerch.h"

namespace {

using testing_support::runPerch;

const std::string kFixture = std::string(PERCH_FIXTURES_DIR) + "/monkey";

/// The summary line without its timing.
std::string withoutTiming(const std::string& out) {
    return std::regex_replace(out, std::regex(R"( in [0-9.]+ s: [0-9]+ inputs per second)"), "");
}

TEST(Monkey, PlaysTheGamesScenesCleanAndTheSameWayForOneSeed) {
    auto a = runPerch("monkey --inputs 200 --seed 7 2>&1");
    auto b = runPerch("monkey --inputs 200 --seed 7 2>&1");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("perch monkey: 200 inputs, "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("over 21 scenes"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("inputs per second (seed 7)"), std::string::npos) << a.out;
    EXPECT_EQ(withoutTiming(a.out), withoutTiming(b.out));
    auto other = runPerch("monkey --inputs 200 --seed 8 2>&1");
    EXPECT_NE(withoutTiming(other.out), withoutTiming(a.out));
}

TEST(Monkey, StopsAtAWarningWithTheSeedAndInputAndStopsThereAgain) {
    // Switching into the broken scene of the fixture is refused, which the log warns about.
    auto r = runPerch("monkey --assets " + kFixture + " --inputs 5000 --seed 3 2>&1");
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(stopped at input ([0-9]+) of seed 3 \(switch to Broken)"))) << r.out;
    EXPECT_NE(r.out.find("warning: scene load failed: " + kFixture + "/scenes/Broken.json: /objects/0/components/0/radius"),
              std::string::npos)
        << r.out;
    std::string input = m[1];
    EXPECT_NE(r.out.find("again with: perch monkey --seed 3 --inputs " + input), std::string::npos) << r.out;
    auto again = runPerch("monkey --assets " + kFixture + " --inputs " + input + " --seed 3 2>&1");
    EXPECT_NE(again.out.find("stopped at input " + input + " of seed 3"), std::string::npos) << again.out;

    // Kept to the scenes that load, the same seed plays to the end.
    auto board = runPerch("monkey --assets " + kFixture + " --inputs 5000 --seed 3 --scenes Board 2>&1");
    EXPECT_EQ(board.status, 0) << board.out;
    auto unknown = runPerch("monkey --assets " + kFixture + " --scenes Nowhere 2>&1");
    EXPECT_EQ(WEXITSTATUS(unknown.status), 2) << unknown.out;
    EXPECT_NE(unknown.out.find("no scene \"Nowhere\" in the build order (Board,Broken)"), std::string::npos) << unknown.out;
}

}  // namespace
