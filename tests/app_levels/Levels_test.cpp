// The game's real content, proven through the real program: every stored solution wins with
// three stars and every untouched board fails; the scenes are built from the level files as
// they stand; and the whole game plays through by continue from a fresh store.
#include <unistd.h>
#include <gtest/gtest.h>

#include "support/RunPerch.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Outcome = testing_support::ProgramRun;
Outcome perch(const std::string& args) { return testing_support::runPerch(args); }

#ifdef PERCH_SANITIZED
// Under the sanitizers the game runs several times slower: the eighth level of every theme shows
// the same code at work (the full proof of all 300, with the solver's searches, runs in the
// normal build; the solver's own tests run under the sanitizers on small levels).
TEST(GameLevels, ASampleOfStoredSolutionsWinsAtEveryTimingAndRoute) {
    Outcome r = perch("levels verify --level 8 --jobs 2 --no-search 2>/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("20 passed, 0 failed"), std::string::npos) << r.out;
}
#else
TEST(GameLevels, EveryStoredSolutionWinsAtEveryTimingAndRouteAndTheLevelsMeetTheirMeasures) {
    Outcome r = perch("levels verify --jobs 2 2>/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("300 passed, 0 failed"), std::string::npos) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    // The summary per theme: every stick counts, flights with two sticks or more strike sticks
    // twice, and flights grow longer through the game (at least 1.5 s from the fifth theme on).
    std::istringstream in(r.out.substr(r.out.find("\ntheme ")));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    double previous = 0;
    int themes = 0;
    while (std::getline(in, line) && line.rfind("Theme", 0) == 0) {
        std::istringstream row(line);
        std::string theme, accepted, counts, twice, parksLow;
        double flight, contacts, cover;
        row >> theme >> accepted >> flight >> contacts >> cover >> counts >> twice >> parksLow;
        auto whole = [](const std::string& f) { return f.substr(0, f.find('/')) == f.substr(f.find('/') + 1); };
        EXPECT_TRUE(whole(counts)) << line;
        EXPECT_TRUE(whole(twice)) << line;
        int t = std::stoi(theme.substr(5));
        if (t >= 5) {
            EXPECT_GE(flight, 1.5) << line;
        }
        EXPECT_GT(flight, previous) << line;
        previous = flight;
        ++themes;
    }
    EXPECT_EQ(themes, 20);
    // Every level searched and judged as a puzzle, with a summary per theme.
    size_t searched = 0;
    for (size_t at = r.out.find("puzzle: moves"); at != std::string::npos; at = r.out.find("puzzle: moves", at + 1)) ++searched;
    EXPECT_EQ(searched, 300u);
    EXPECT_NE(r.out.find("\npuzzles curated"), std::string::npos);
    EXPECT_NE(r.out.find("\ndifficulty (legal arrangements per winning one)"), std::string::npos);
}
#endif

TEST(GameLevels, ScenesAreBuiltFromTheLevelFilesAsTheyStand) {
    Outcome r = perch("levels build --check 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(GameLevels, TheWholeGamePlaysThroughByContinue) {
    std::string dir = ::testing::TempDir() + "/perch-playthrough-" + std::to_string(getpid());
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
