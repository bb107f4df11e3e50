// The sample scenes run from the script runner of the real program.
#include <gtest/gtest.h>

#include "support/RunPerch.h"

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::string run(const std::string& script) {
    // ctest runs each test in a process of its own, side by side: one file per test.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string path = ::testing::TempDir() + "/sample-" + name + ".script";
    FILE* f = fopen(path.c_str(), "w");
    fputs(script.c_str(), f);
    fclose(f);
    return testing_support::runPerch("script " + path + " --save-dir " + ::testing::TempDir() + "/samples-" + name + " 2>&1").out;
}

nlohmann::json lastLine(const std::string& out) {
    size_t end = out.find_last_not_of('\n');
    size_t start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

const std::string kSamples = std::string(PERCH_FIXTURES_DIR) + "/../../assets/samples/";

TEST(Samples, TheBallBouncesAndComesToRestOnTheBoxes) {
    auto out = run("scenefile " + kSamples + "ball.json\nseconds 6\ndump Ball\n");
    auto ball = lastLine(out);
    EXPECT_GT(ball["position"][1].get<float>(), -4.8f) << out;  // on the floor, not through it
    EXPECT_LT(ball["position"][1].get<float>(), 3.0f);
}

TEST(Samples, TheRopeHoldsItsWeight) {
    auto out = run("scenefile " + kSamples + "rope.json\nseconds 3\ndump Weight\n");
    auto w = lastLine(out);
    EXPECT_NEAR(w["position"][1].get<float>(), 1.1f, 0.4f) << out;
}

TEST(Samples, TheDraggedBoxFollowsThePointer) {
    auto out = run("scenefile " + kSamples + "drag.json\nframes 2\ndrag Box 2 0\ndump Box\n");
    auto box = lastLine(out);
    EXPECT_NEAR(box["position"][0].get<float>(), 2.0f, 0.05f) << out;
}

}  // namespace
