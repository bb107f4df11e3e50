// The level format as a designer writes it: numbers written back without binary tails, the
// pieces every mechanic needs (the ice stone, the swinging saw, two arrows, what a block holds),
// the curated mark, and tips on any level; and the swinging saw as it plays.
#include <gtest/gtest.h>

#include <string>

#include "levels/GenFlight.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Runtime.h"

namespace {

// The build passes the fixtures folder in as PERCH_FIXTURES_DIR, and the assets are found two
// folders up from it, so the tests do not depend on the working directory.
std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

// Builds a whole theme around the one level under test: firstLevel is pasted in as it stands, so
// it must be a complete JSON object. A parse failure is recorded with EXPECT, so the calling test
// still runs on after it.
levels::ThemeDesc fifteen(const std::string& firstLevel) {
    const std::string plain = R"({"bird":[0,5],"arrows":["ArrowE"],"goal":[0,0],"candies":[[1,1],[2,2],[3,3]],"sticks":[],"solution":[]})";
    std::string text = R"({"theme":1,"title":"Sunny Meadow","curated":true,"levels":[)" + firstLevel;
    // Counting starts at 1 because the caller's level already holds the first place: 1 + 14 plain
    // levels = 15.
    for (int i = 1; i < 15; ++i) text += "," + plain;
    levels::ThemeDesc t;
    std::string err;
    EXPECT_TRUE(levels::parseTheme(text + "]}", "Theme01.json", t, err)) << err;
    return t;
}

// Fractions such as 0.07 have no exact binary form. A float 0.07 widened to double would be
// written 0.07000000029802322, whose seven zeros the search for a tail finds; 2.41 would leave
// only five, so it is caught by the exact search for its pair.
TEST(LevelFormat, WritesTheShortestNumbersThatReadBackTheSameAndKeepsTheCuratedMark) {
    levels::ThemeDesc t = fifteen(R"({"bird":[0.07,5],"arrows":["ArrowN","ArrowE"],"goal":[2.41,-3.1],)"
                                  R"("candies":[[1.2,4.1],[2.6,3.6]],"sticks":[{"at":[-2,-6],"angle":30}],)"
                                  R"("pieces":[{"type":"icestone","at":[-1,0],"size":[1.2,0.6],"inside":"candy"}],)"
                                  R"("solution":[[3,3]],"tapFrame":34,"tip":"A tip on any level"})");
    const std::string text = levels::writeTheme(t);
    EXPECT_NE(text.find("[0.07,5]"), std::string::npos) << text;
    EXPECT_NE(text.find("[2.41,-3.1]"), std::string::npos);
    EXPECT_EQ(text.find("0000000"), std::string::npos) << "no binary tails";
    EXPECT_NE(text.find("\"curated\": true"), std::string::npos);
    levels::ThemeDesc back;
    std::string err;
    ASSERT_TRUE(levels::parseTheme(text, "again", back, err)) << err;
    EXPECT_TRUE(back.curated);
    EXPECT_EQ(back.levels[0].bird, t.levels[0].bird);
    EXPECT_EQ(back.levels[0].arrows, (std::vector<std::string>{"ArrowN", "ArrowE"}));
    // Comparing the two texts covers whatever the writer puts out, but a field it left out would
    // be absent from both. The curated mark, bird and arrows are therefore compared in the parsed
    // theme as well.
    EXPECT_EQ(levels::writeTheme(back), text) << "a second round changes nothing";
    // The ice stone holds a candy (the third), and a tip may stand on any level.
    t.levels[3].tip = "Tips teach on any level";
    EXPECT_TRUE(levels::checkTheme(t, 1, "Theme01.json", err)) << err;
}

TEST(LevelFormat, ASwingingSawIsCheckedWholeInsideTheBoard) {
    struct Case {
        const char* piece;
        const char* fault;  // empty: accepted
    };
    // The first two cases differ only in the pivot. With the arm hanging down, a swing of 40
    // degrees carries its end 1.5 x sin 40 = 0.96 sideways, so a pivot at x = 4 takes it to about
    // 4.96. A cross motion needs no arm, and its low and high are not held to the swing's rule.
    const Case cases[] = {
        {R"({"type":"mover","motion":"Circular","at":[0,2],"arm":1.5,"speed":200,"low":-40,"high":40})", ""},
        {R"({"type":"mover","motion":"Circular","at":[4,2],"arm":1.5,"speed":200,"low":-40,"high":40})", "/pieces/0/arm: expected a point inside the board"},
        {R"({"type":"mover","motion":"Circular","at":[0,2],"arm":9,"speed":200,"low":-40,"high":40})", "/pieces/0/arm: expected an arm length"},
        {R"({"type":"mover","motion":"Circular","at":[0,2],"speed":200,"low":10,"high":40})", "/pieces/0/low: expected degrees left of the bottom"},
        {R"({"type":"mover","motion":"CrossLeft","at":[0,2],"speed":2,"low":-2,"high":2})", ""},
    };
    for (const Case& c : cases) {
        levels::ThemeDesc t = fifteen(std::string(R"({"bird":[0,5],"arrows":["ArrowE"],"goal":[0,0],"candies":[[1,1],[2,2],[3,3]],)"
                                                  R"("sticks":[],"solution":[],"pieces":[)") + c.piece + "]}");
        std::string err;
        bool ok = levels::checkTheme(t, 1, "Theme01.json", err);
        // An empty fault starts with the terminating zero, so the piece must be accepted exactly
        // when no message is expected. Otherwise the message must contain the given text, path
        // included.
        EXPECT_EQ(ok, *c.fault == 0) << c.piece << ": " << err;
        if (*c.fault) {
            EXPECT_NE(err.find(c.fault), std::string::npos) << err;
        }
    }
}

TEST(LevelFormat, ASwingingSawSwingsOnItsPivotSlowOrFast) {
    levels::LevelRunner runner(assets());
    for (float speed : {120.f, 420.f}) {
        levels::LevelDesc L;
        L.bird = {-3, 6};
        L.arrows = {"ArrowW"};
        L.goal = {3, -7};
        L.candies = {{3, 6}, {3, 5}, {3, 4}};
        levels::PieceDesc saw;
        saw.type = "mover";
        saw.motion = "Circular";
        saw.at = {0, 0};
        saw.arm = 1.5f;
        saw.speed = speed;
        saw.low = -30;
        saw.high = 30;
        L.pieces = {saw};
        levels::Plan plan;
        // The tap frame lies beyond the 240 frames played, so the run stops before the bird is
        // ever sent off.
        plan.tapFrame = 1000;  // the bird waits; the saw swings
        plan.maxFrames = 240;
        levels::RunResult res = runner.play(levels::gen::trialScene(1, 0, L), 1, 0, plan);
        // Nothing is won here; an empty error says only that the run itself went through.
        ASSERT_TRUE(res.error.empty()) << res.error;
        platform::SceneObject* o = runner.runtime().scene().findByName("CircularSaw");
        ASSERT_NE(o, nullptr);
        EXPECT_LT((o->position().xy() - saw.at).length(), 0.05f) << "pinned at its pivot";
        // The angle is read once, where the run stops, and either side of the bottom counts.
        // Changing the speeds, limits or frame count moves the point of the swing at which it is
        // read.
        EXPECT_GT(std::fabs(o->rotationZ()), 1.f) << "it has swung at " << speed << " degrees per second";
    }
}

}  // namespace
