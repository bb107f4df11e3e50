// The game's real content, proven through the real program: every stored solution wins with
// three stars and every untouched board fails; the scenes are built from the level files as
// they stand; and the whole game plays through by continue from a fresh store.
#include <gtest/gtest.h>

#include "support/RunPerch.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Outcome = testing_support::ProgramRun;
Outcome perch(const std::string& args) { return testing_support::runPerch(args); }

TEST(GameLevels, EveryStoredSolutionWinsAndEveryUntouchedBoardFails) {
    Outcome r = perch("levels verify --jobs 2 2>/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("300 passed, 0 failed"), std::string::npos) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
}

TEST(GameLevels, ScenesAreBuiltFromTheLevelFilesAsTheyStand) {
    Outcome r = perch("levels build --check 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(GameLevels, TheWholeGamePlaysThroughByContinue) {
    std::string dir = ::testing::TempDir() + "/perch-playthrough";
    std::filesystem::remove_all(dir);
    std::string script = dir + ".script";
    Outcome s = perch("levels script > " + script);
    ASSERT_EQ(s.status, 0);
    Outcome r = perch("script " + script + " --save-dir " + dir + " 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    EXPECT_NE(r.out.find("\"ProgressedLevel\":299"), std::string::npos);
    EXPECT_NE(r.out.find("\"isGameCompleted\":1"), std::string::npos);
    EXPECT_NE(r.out.find("\"text\":\"300/300\""), std::string::npos);
    // Every level was won with three stars: 300 levels at 50 coins.
    EXPECT_NE(r.out.find("\"OwnedCoins\":15000"), std::string::npos);
}

}  // namespace
