// The script commands of a level designer, on the real game's levels: `level N`, `frames
// until-end`, `drop`, the end record in dumps and in the analytics, and one level's stored
// solution as a script that plays as the verifier plays it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelRunner.h"
#include "levels/LevelScript.h"
#include "levels/LevelsCommand.h"
#include "support/GameWorld.h"
#include "level_ends/LevelEndsWorld.h"

namespace {

// One script and what must come of it. The texts in printed are looked for in the output even when
// an error is expected, and an empty list checks nothing there.
struct ScriptCase {
    const char* what;
    const char* script;
    std::vector<const char*> printed;  // texts the output holds
    // A part of the message is enough, since it is searched for in err; null means that each line
    // of the script has to succeed.
    const char* error = nullptr;       // the error of the last line, when it fails
};

class DesignerScript : public ::testing::TestWithParam<ScriptCase> {};

// Each case gets a world of its own and is fed to the runner line by line. The loop stops at the
// first line that fails, so line and err still hold that line and its message for the checks
// below.
TEST_P(DesignerScript, PrintsWhatItSays) {
    const ScriptCase& c = GetParam();
    testing_support::GameWorld w("../../assets");
    std::istringstream in(c.script);
    std::string line, err;
    bool ok = true;
    while (ok && std::getline(in, line)) ok = w.runner->runLine(line, err);
    if (c.error != nullptr) {
        EXPECT_FALSE(ok) << "the line \"" << line << "\" should fail";
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    } else {
        EXPECT_TRUE(ok) << line << ": " << err;
    }
    const std::string out = w.scriptOutput.str();
    for (const char* text : c.printed) EXPECT_NE(out.find(text), std::string::npos) << text << "\nin:\n" << out;
}

const char* const kTapLevel1 = "level 1\nframes 30\ntap Default\n";

// Expected values follow from level numbers and frame counts. Level 189 is (189 - 1) / 15 + 1 =
// theme 13, place 188 % 15 + 1 = 9. In the flight case 30 frames, the tap and a limit of 20 end on
// frame 52, so the tap itself takes two. After a retry a limit of 4 prints frame 3, as one frame
// passes before the reopened level counts its own. In the swap case Stick1 takes BumpStick2's
// place at (2, 4) and BumpStick2 goes to Stick1's old one at (0, -6); a refused drop leaves Stick1
// at its last good place.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerScript,
    ::testing::Values(
        ScriptCase{"level writes the level map's keys", "level 189\ndump prefs",
                   {"\"SelectedLevel\":\"9\"", "\"SelectedTheme\":\"Theme13\"", "\"StartIndex\":1", "\"isRestarted\":0"}},
        ScriptCase{"level opens its root", "level 189\nframes 1\ndump 189", {"\"activeInTree\":true,\"activeSelf\":true"}},
        ScriptCase{"level reports the pick", "level 300\nframes 1\ndump analytics", {"{\"event\":\"level_started\",\"label\":\"15\"}"}},
        ScriptCase{"level 0", "level 0", {}, "expected: level N (a level number, 1 to 300)"},
        ScriptCase{"level 301", "level 301", {}, "expected: level N"},
        ScriptCase{"level of a word", "level nine", {}, "expected: level N"},
        ScriptCase{"level without a number", "level", {}, "expected: level N"},
        ScriptCase{"until-end before the tap", "level 1\nframes until-end 10", {"{\"end\":\"waiting\",\"frame\":10,\"stars\":0}"}},
        ScriptCase{"until-end at once after level", "frames 7\nlevel 1\nframes until-end 0", {"{\"end\":\"waiting\",\"frame\":0,\"stars\":0}"}},
        ScriptCase{"until-end counts the frames run before it", "level 1\nframes 3\nframes until-end 0",
                   {"{\"end\":\"waiting\",\"frame\":3,\"stars\":0}"}},
        ScriptCase{"until-end at its limit in flight", "level 1\nframes 30\ntap Default\nframes until-end 20",
                   {"{\"end\":\"flying\",\"frame\":52,\"stars\":1}"}},
        ScriptCase{"until-end at a death", "level 1\nframes 30\ntap Default\nframes until-end",
                   {"{\"end\":\"died\",\"frame\":133,\"on\":\"Spikes\",\"stars\":0}"}},
        ScriptCase{"the end in the level flow's dump", "level 1\nframes 30\ntap Default\nframes until-end\ndump Managers",
                   {"\"levelEnd\":\"died\"", "\"levelEndFrame\":133", "\"levelEndOn\":\"Spikes\""}},
        ScriptCase{"the end in the finished record",
                   "level 1\nframes 30\ntap Default\nframes until-end\nframes 5\ndump analytics",
                   {"\"end\":\"died\",\"event\":\"level_finished\",\"frame\":133,\"on\":\"Spikes\",\"score\":0"}},
        ScriptCase{"until-end waits for the retried level's scene",
                   "level 1\nframes 30\ntap Default\nframes until-end\npress RetryButton\nframes until-end 4",
                   {"{\"end\":\"waiting\",\"frame\":3,\"stars\":0}"}},
        ScriptCase{"until-end outside a level", "scene MainMenu\nframes until-end", {}, "no level in play"},
        ScriptCase{"until-end with a negative limit", "level 1\nframes until-end -1", {}, "expected: frames until-end [limit]"},
        ScriptCase{"until-end with two limits", "level 1\nframes until-end 5 6", {}, "expected: frames until-end [limit]"},
        ScriptCase{"drop before any drag", "level 189\ndrop 189/Stick1", {"{\"at\":[0.0,-6.0],\"drop\":\"none\",\"name\":\"Stick1\"}"}},
        ScriptCase{"drop placed", "level 189\nframes 2\ndrag 189/Stick1 3 -2\ndrop 189/Stick1",
                   {"{\"at\":[3.0,-2.0],\"drop\":\"placed\",\"name\":\"Stick1\"}"}},
        ScriptCase{"drop swapped", "level 189\nframes 2\ndrag 189/Stick1 2 4\ndrop 189/Stick1\ndrop 189/BumpStick2",
                   {"{\"at\":[2.0,4.0],\"drop\":\"swapped\",\"name\":\"Stick1\"}", "{\"at\":[0.0,-6.0],\"drop\":\"none\",\"name\":\"BumpStick2\"}"}},
        ScriptCase{"drop refused on the bird",
                   "level 189\nframes 2\ndrag 189/Stick1 2 4\ndrag 189/Stick1 -1 3\ndrop 189/Stick1",
                   {"{\"at\":[2.0,4.0],\"drop\":\"refused\",\"name\":\"Stick1\"}"}},
        ScriptCase{"drop of a piece that is no stick", "level 189\ndrop 189/Goal", {}, "is not a stick that can be dragged"},
        ScriptCase{"drop of nothing", "level 189\ndrop Nothing", {}, "no object named \"Nothing\""},
        ScriptCase{"plain frames are untouched", "level 1\nframes 2\nframes until", {}, "expected: frames N"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "until-end
        // at a death" becomes until_end_at_a_death. Names must also be unique in the suite: two
        // titles that differ in punctuation alone would collide.
        std::string name = info.param.what;
        // The cast below is needed because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A level's stored solution as a script ends as the verifier's play of it does, on the same
// frame; Next then starts the next level's frames from 1 with no end recorded.
TEST(SolutionScript, PlaysAsTheVerifierPlays) {
    // Level 1 opens theme 1, while 189 and 257 (theme 13 root 8, theme 18 root 1) are levels where
    // an axe falls. None is the last of its theme, so Next has a following level in the same
    // scene.
    for (int n : {1, 189, 257}) {
        SCOPED_TRACE(n);
        // Level numbers count from 1 and roots from 0: 257 gives 256 / 15 + 1 = theme 18 and 256 %
        // 15 = root 1.
        const int t = (n - 1) / 15 + 1, root = (n - 1) % 15;
        const levels::LevelDesc L = level_ends::theme(t).levels[size_t(root)];
        levels::LevelRunner runner(level_ends::assets());
        const levels::RunResult verified = runner.play(levels::Route::LevelMap, t, root, levels::solutionPlan(L));
        // The frame compared below means something only for a win, so a lost play stops the test
        // here.
        ASSERT_TRUE(verified.wonThreeStars()) << verified.error;

        // The script runs in a new world, apart from the runner's runtime, so nothing of the
        // verifier's play carries over into it.
        testing_support::GameWorld w("../../assets");
        w.script(levels::solutionScript(L, n));
        EXPECT_EQ(verified.end, "nest");
        // Adding a half before the cast rounds to the nearest frame. An end at 2.21667 s gives
        // about 133.0 and so frame 133; plain truncation could yield 132 when the product falls
        // just short.
        EXPECT_EQ(verified.endFrame, int(verified.endTime * 60 + 0.5f)) << "at 60 frames per second";
        const std::string frame = std::to_string(verified.endFrame);
        EXPECT_NE(w.scriptOutput.str().find("{\"end\":\"nest\",\"frame\":" + frame + ",\"stars\":3}"), std::string::npos)
            << w.scriptOutput.str();
        // Emptied so that the equality check below sees nothing but what the Next step prints.
        w.scriptOutput.str("");
        w.script("press NextButton\nframes until-end 5");
        // All five frames count for the new level, because Next opens it without reloading the
        // scene as a retry does. Comparing the whole output also shows that the press prints
        // nothing.
        EXPECT_EQ(w.scriptOutput.str(), "{\"end\":\"waiting\",\"frame\":5,\"stars\":0}\n");
    }
}

TEST(SolutionScript, AsJsonNamesEachMoveAndCarriesTheScript) {
    // Index 8 is the ninth level of theme 13, global number 12 * 15 + 9 = 189, which has to agree
    // with the number passed to solutionJson.
    const levels::LevelDesc L = level_ends::theme(13).levels[8];
    const nlohmann::ordered_json j = levels::solutionJson(L, 189);
    EXPECT_EQ(j["theme"], "Theme13");
    EXPECT_EQ(j["themeLevel"], 9);
    EXPECT_EQ(j["tapFrame"], L.tapFrame);
    // Stops the test before moves[1] is read from a shorter list.
    ASSERT_EQ(j["moves"].size(), 2u);
    // Comparing the dumped text fixes the order of the keys as well as the values. The from place
    // is where BumpStick2 stands at the start, the same (2, 4) as in the swap case above.
    EXPECT_EQ(j["moves"][1].dump(), R"({"stick":"BumpStick2","from":[2.0,4.0],"to":[0.0,0.0]})");
    // A float -2.86 widened to double would print as roughly -2.8599999, so the numbers have to be
    // rounded on their way into the JSON.
    EXPECT_EQ(j["goal"].dump(), "[-2.86,-2.05]") << "as the level file writes it, without float noise";
    EXPECT_EQ(j["script"], nlohmann::ordered_json(levels::solutionScriptLines(L, 189)));
}

// The numbers lie just past the ranges or below them: 301 after the 300 levels of the game when
// theme is 0, 16 after the fifteen of theme 13, and negative ones for both forms.
TEST(SolutionScript, TheCommandRefusesANumberThatNamesNoLevel) {
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it then convert to that type.
    for (auto [theme, level] : {std::pair{0, 301}, {0, -3}, {13, 16}, {13, -1}}) {
        app::LevelsOptions o;
        o.action = "script";
        // The real assets folder is given, so that a refusal comes from the number and not from
        // files that cannot be found.
        o.assetsDir = level_ends::assets();
        o.theme = theme;
        o.level = level;
        EXPECT_EQ(app::runLevels(o), 2) << theme << " " << level;
    }
}

}  // namespace
