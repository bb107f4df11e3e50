// Malformed scene, template, level and script files through the real program: each is refused
// with its file and place and exit status 1, and none crashes it. Among them the three files
// that once crashed it (a number too large for a double, two templates that name each other, a
// collider radius of 2^70) and the cases the fuzzers found.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/RunPerch.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runPerch;

/// A folder of this process's own: builds of other checkouts may run the same cases at once.
fs::path scratch(const std::string& name) {
    // One name gives one path for the life of the process, so the fixtures below work the path out
    // afresh at each use instead of storing it.
    return fs::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()));
}

// Makes the parent folders first, so a case can write to a path in a tree that does not exist yet.
// Binary mode keeps the bytes exact, and the temporary stream is closed before the function
// returns, so the program started next reads the whole text.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Takes the bytes as they are, so two reads can be compared to tell whether a file changed. A file
// that cannot be opened reads as empty text.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Exit status 1 (refused), not a signal and not success.
::testing::AssertionResult refused(const testing_support::ProgramRun& r) {
    // Has to come first: -1 is no wait status, and the macros below would read a meaning into its
    // bits. The status is the raw one from waiting, not the exit code, which is why WEXITSTATUS is
    // needed to get the 1.
    if (r.status == -1) return ::testing::AssertionFailure() << "could not run perch";
    if (WIFSIGNALED(r.status)) return ::testing::AssertionFailure() << "crashed with signal " << WTERMSIG(r.status) << ":\n" << r.out;
    // When a shell runs the program, a death by signal can come back as an exit status of 128 plus
    // the signal, such as 139 for a segmentation fault. That is not 1, so it fails here with the
    // program's output.
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 1)
        return ::testing::AssertionFailure() << "exit status " << WEXITSTATUS(r.status) << ":\n" << r.out;
    return ::testing::AssertionSuccess();
}

// Repeats the opening and closing parts n times around the inner text: "[", "" and "]" with n = 3
// give "[[[]]]". The closing part must undo exactly one opening part, or the result is no longer
// valid JSON and a case meant for the depth limit fails for another reason.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += open;
    s += inner;
    for (int i = 0; i < n; ++i) s += close;
    return s;
}

// The argument may be several components joined by commas, which then get the indices 0, 1 and so
// on in the messages. The text put before it is 38 characters long, and expected columns depend on
// that: 36 more lead up to the radius in NumberBeyondDouble, so 1e400 starts at column 75.
std::string oneComponent(const std::string& component) {
    return R"({"objects":[{"name":"a","components":[)" + component + "]}]}";
}

// --- scenes and templates ------------------------------------------------------------------------

struct BadScene {
    // Serves as the test's name, the scratch folder's name and the scene file's name. It must be
    // unique in the suite and hold only letters, digits or underscores, as GoogleTest requires of
    // parameter names.
    const char* name;
    // Left empty, no file is written; the Folder case uses this to meet the folder that SetUp puts
    // in the file's place.
    std::string text;
    std::string expected;  // a piece of the message, after "<file>: "
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. It makes a failure show the case's name instead of the bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

/// Assets of the tests' own, one folder per case (ctest runs cases side by side): a build order
/// and the templates the cases copy.
class BadScenes : public ::testing::TestWithParam<BadScene> {
protected:
    fs::path assets() const { return scratch("perch-bad-scene-" + std::string(GetParam().name)); }
    void SetUp() override {
        // Clears what a run that ended before TearDown may have left under the same process id.
        fs::remove_all(assets());
        // The list can be empty because the cases load their scene by file path, not by its name
        // in the build order.
        write(assets() / "scenes/build.json", R"({"scenes": []})");
        // Wraps the object under the key "object", which is why places inside a template begin
        // with /object in the expected messages.
        auto tmpl = [this](const std::string& path, const std::string& object) {
            write(assets() / "resources" / (path + ".json"), R"({"object":)" + object + "}");
        };
        // A names B and B names A, so expanding either would never end. Self below is the shortest
        // such loop, a template that names itself.
        tmpl("Loop/A", R"({"name":"a","children":[{"template":"Loop/B"}]})");
        tmpl("Loop/B", R"({"name":"b","children":[{"template":"Loop/A"}]})");
        tmpl("Loop/Self", R"({"name":"self","children":[{"template":"Loop/Self"}]})");
        // The same radius as in RadiusTwoTo70, but behind a template, so the message has to give
        // both the place that uses the template and the place inside it. The collider comes
        // second, hence index 1.
        tmpl("Bad/Radius", R"({"name":"ball","components":[{"type":"RigidBody2D"},
                               {"type":"CircleCollider2D","radius":1180591620717411303424}]})");
        // A chain of templates, each a few objects deep, that is too deep only when counted whole.
        for (int i = 0; i < 20; ++i)
            tmpl("Deep/" + std::to_string(i),
                 nested(R"({"name":"n","children":[)", i < 19 ? R"({"template":"Deep/)" + std::to_string(i + 1) + "\"}" : "",
                        "]}", 4));
        // A folder with a scene file's name: opening it is not the same failure as a missing file,
        // and the message must say so.
        fs::create_directories(assets() / "scenes/Folder.json");
    }
    void TearDown() override { fs::remove_all(assets()); }
};

TEST_P(BadScenes, AreRefusedWithTheirPlaceAndExitOne) {
    const BadScene& c = GetParam();
    fs::path file = assets() / "scenes" / (std::string(c.name) + ".json");
    if (!c.text.empty()) write(file, c.text);
    // The frames are reached only if the scene is wrongly accepted. They then give it time to run,
    // so that a bad value that does harm only while playing shows up too.
    write(assets() / "load.script", "scenefile " + file.string() + "\nframes 3\n");
    // Error output is joined to the normal output, since the checks below look for the message in
    // the captured text.
    auto r = runPerch("script " + (assets() / "load.script").string() + " --assets " + assets().string() +
                      " --save-dir " + (assets() / "save").string() + " 2>&1");
    EXPECT_TRUE(refused(r));
    // The file and the expected piece are looked for separately, so a case may give just the end
    // of a long message, as TemplateNamesItself does with its cycle.
    EXPECT_NE(r.out.find(file.string() + ": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
}

// Kept as text because it is beyond a 64-bit integer. It is still far below the largest float,
// about 3.4e38, so no overflow check catches it and the radius limit of 1000 has to.
const std::string kTwoTo70 = "1180591620717411303424";

// The depth cases sit just past their limits in ways that can be counted. In DeepBrackets five
// levels are open before the first bracket, which is at column 66, so the 252nd bracket is level
// 257, at column 317. DeepObjects nests 70 objects against a limit of 64. DeepTemplates has 20
// templates of 4 objects, 80 in all, though no single template is deep.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        // The three files that crashed the program.
        BadScene{"NumberBeyondDouble", oneComponent(R"({"type":"CircleCollider2D","radius":1e400})"),
                 "line 1, column 75: number overflow parsing '1e400'"},
        BadScene{"TemplateCycle", R"({"objects":[{"template":"Loop/A"}]})",
                 "/objects/0/template: template Loop/A: /object/children/0/template: template Loop/B: "
                 "/object/children/0/template: templates name each other in a cycle: Loop/A -> Loop/B -> Loop/A"},
        BadScene{"RadiusTwoTo70", oneComponent(R"({"type":"RigidBody2D"},{"type":"CircleCollider2D","radius":)" + kTwoTo70 + "}"),
                 "/objects/0/components/1/radius: expected a number above 0, at most 1000, found 1.180591621e+21"},
        // Numbers out of range where they are read.
        BadScene{"TemplateNamesItself", R"({"objects":[{"template":"Loop/Self"}]})", "cycle: Loop/Self -> Loop/Self"},
        BadScene{"RadiusInATemplate", R"({"objects":[{"template":"Bad/Radius"}]})",
                 "/objects/0/template: template Bad/Radius: /object/components/1/radius: expected a number above 0"},
        BadScene{"NegativeBoxSize", oneComponent(R"({"type":"BoxCollider2D","size":[2,-0.3]})"),
                 "/objects/0/components/0/size: expected a number above 0, at most 1000, found -0.3"},
        BadScene{"BeyondFloat", R"({"objects":[{"name":"a","position":[1e39,0]}]})",
                 "/objects/0/position: item 0: expected a number within the float range"},
        BadScene{"HugeScale", R"({"objects":[{"name":"a","scale":1e20}]})", "/objects/0/scale: expected a number from -1000 to 1000"},
        BadScene{"FarPosition", R"({"objects":[{"name":"a","position":[0,2e5,0]}]})",
                 "/objects/0/position: expected a number from -100000 to 100000, found 200000"},
        BadScene{"NegativeDensity", oneComponent(R"({"type":"BoxCollider2D","density":-1})"),
                 "/objects/0/components/0/density: expected a number from 0 to 1000000"},
        BadScene{"HugeFriction", oneComponent(R"({"type":"CircleCollider2D","friction":1e30})"),
                 "/objects/0/components/0/friction: expected a number from 0 to 1000"},
        BadScene{"HugeBounce", oneComponent(R"({"type":"CircleCollider2D","bounce":1e6})"),
                 "/objects/0/components/0/bounce: expected a number from 0 to 10"},
        BadScene{"FarOffset", oneComponent(R"({"type":"CircleCollider2D","offset":[0,1e9]})"),
                 "/objects/0/components/0/offset: expected a number from -100000 to 100000"},
        BadScene{"HugePolygon", oneComponent(R"({"type":"PolygonCollider2D","points":[[0,0],[1e5,0],[0,1]]})"),
                 "/objects/0/components/0/points: item 1: expected a number from -1000 to 1000"},
        BadScene{"ZeroMass", oneComponent(R"({"type":"RigidBody2D","mass":0})"),
                 "/objects/0/components/0/mass: expected a number above 0, at most 1000000, found 0"},
        BadScene{"UnknownBodyType", oneComponent(R"({"type":"RigidBody2D","bodyType":"Floppy"})"),
                 "/objects/0/components/0/bodyType: expected one of \"Dynamic\", \"Kinematic\", \"Static\", found \"Floppy\""},
        BadScene{"FastSaw", oneComponent(R"({"type":"PendulumMovement","speed":1e30})"),
                 "/objects/0/components/0/speed: expected a number from -1000 to 1000"},
        BadScene{"FarAnchor", oneComponent(R"({"type":"HingeJoint2D","anchor":[1e7,0]})"),
                 "/objects/0/components/0/anchor: expected a number from -100000 to 100000"},
        BadScene{"MillionLinks", oneComponent(R"({"type":"Rope","links":1000000})"),
                 "/objects/0/components/0/links: expected a number from -2147483648 to 500"},
        BadScene{"IntegerBeyondInt", oneComponent(R"({"type":"Sprite","drawOrder":10000000000})"),
                 "/objects/0/components/0/drawOrder: expected an integer from -2147483648 to 2147483647"},
        BadScene{"FlatCamera", oneComponent(R"({"type":"Camera","orthographicSize":0})"),
                 "/objects/0/components/0/orthographicSize: expected a number above 0"},
        BadScene{"SoundPitch", oneComponent(R"({"type":"AudioManager","sounds":[{"name":"x","pitch":50}]})"),
                 "/objects/0/components/0/sounds: item 0: pitch: expected a number from 0.1 to 3, found 50"},
        // Nesting.
        BadScene{"DeepBrackets", oneComponent(R"({"type":"Sprite","picture":)" + nested("[", "", "]", 300) + "}"),
                 "line 1, column 317: nested more than 256 levels deep"},
        BadScene{"DeepObjects", R"({"objects":[)" + nested(R"({"name":"n","children":[)", "", "]}", 70) + "]}",
                 "objects nested more than 64 deep (counting the objects of templates)"},
        BadScene{"DeepTemplates", R"({"objects":[{"template":"Deep/0"}]})",
                 "objects nested more than 64 deep (counting the objects of templates)"},
        // Not a scene at all.
        BadScene{"NotJson", "{\n  \"objects\": [\n", "line 3, column 1: not valid JSON"},
        BadScene{"Folder", "", "is a folder, not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- level files ---------------------------------------------------------------------------------

struct BadLevel {
    const char* name;
    // Indices start at 0, so /levels/0 is what the messages call level 1. A key the level does not
    // have is added, since indexing a JSON value by pointer creates what is missing.
    std::string pointer;  // the key of Theme01's file to replace ...
    // Must be valid JSON itself, so a text carries its own quotes. In TipOfTwoLines the raw string
    // passes \n on as a JSON escape, which becomes one character: 14 + 1 + 17 gives the 32 in the
    // message.
    std::string value;    // ... with this JSON
    std::string expected;
};

void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }

/// A copy of the game's level files, with the rest of its assets linked, whose Theme01 the case
/// spoils; the scenes that a build would write are copies, compared before and after to show
/// that nothing was written.
class BadLevels : public ::testing::TestWithParam<BadLevel> {
protected:
    fs::path assets() const { return scratch("perch-bad-level-" + std::string(GetParam().name)); }
    void SetUp() override {
        fs::remove_all(assets());
        fs::create_directories(assets() / "scenes");
        fs::path real = PERCH_ASSETS_DIR;
        // Only what a case changes or a build may write is copied; the rest is linked to save
        // time. A write through one of these links would land in the real assets, so a folder that
        // the commands start writing to has to be copied here as well.
        for (const auto& e : fs::directory_iterator(real)) {
            std::string n = e.path().filename().string();
            if (n == "levels") fs::copy(e.path(), assets() / n, fs::copy_options::recursive);
            else if (n != "scenes") fs::create_directory_symlink(e.path(), assets() / n);
        }
        // The scenes folder is left out of the loop above and filled with just these three, real
        // files that a build could overwrite without touching the game's own.
        for (const char* scene : {"build.json", "MainMenu.json", "Theme01.json"})
            fs::copy_file(real / "scenes" / scene, assets() / "scenes" / scene);
    }
    // Removes the links themselves and does not follow them, so the real assets stay in place.
    void TearDown() override { fs::remove_all(assets()); }
    fs::path themeFile() const { return assets() / "levels/Theme01.json"; }
};

TEST_P(BadLevels, AreRefusedWithFileLevelAndKeyAndNothingIsWritten) {
    const BadLevel& c = GetParam();
    std::string original = read(themeFile());
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(original);
    j[nlohmann::ordered_json::json_pointer(c.pointer)] = nlohmann::ordered_json::parse(c.value);
    std::string spoilt = j.dump();
    // A number no double holds cannot be written through the library: put it in as text. The
    // reader names the column it starts at, which moves with the level's content.
    std::string where = themeFile().string() + ": " + c.expected;
    // The value is a quoted stand-by text, because parsing the bare number 1e400 would throw here
    // in the test before the program saw it.
    if (c.value == "\"1e400\"") {
        const size_t at = spoilt.find("\"1e400\"");
        // Seven characters, the five of the number and its two quotes, give way to five. The
        // number then starts where the opening quote was, at zero-based position at, and columns
        // count from 1: position 200 would be column 201.
        spoilt.replace(at, 7, "1e400");
        where = themeFile().string() + ": line 1, column " + std::to_string(at + 1) + ": " + c.expected;
    }
    write(themeFile(), spoilt);
    // Read after the level file is spoilt but before the build, so that any difference later can
    // only come from the commands run below.
    std::string menu = read(assets() / "scenes/MainMenu.json"), scene = read(assets() / "scenes/Theme01.json");

    // Building is the command that would write the scenes. It must refuse the whole theme before
    // its first write, since a menu or theme scene changed ahead of the refusal fails the
    // comparisons below.
    auto built = runPerch("levels build --assets " + assets().string() + " 2>&1");
    EXPECT_TRUE(refused(built));
    EXPECT_NE(built.out.find(where), std::string::npos) << built.out;
    EXPECT_EQ(read(assets() / "scenes/MainMenu.json"), menu);
    EXPECT_EQ(read(assets() / "scenes/Theme01.json"), scene);
    // Verifying reads the same file by another command and must give the same message, even for
    // mistakes outside level 1's own entry, such as the theme number or a palette colour.
    auto verified = runPerch("levels verify --theme 1 --level 1 --jobs 1 --assets " + assets().string() + " 2>&1");
    EXPECT_TRUE(refused(verified));
    EXPECT_NE(verified.out.find(where), std::string::npos) << verified.out;
}

// The first three cases step through the number ranges: 1e30 fits a float but is off the board,
// 1e308 fits a double but not a float, and 1e400 fits neither. Cases that replace all the pieces
// give a list of one, so their messages point at /pieces/0. A candy put inside a hanging block
// makes four because the level's own three stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevels,
    ::testing::Values(
        BadLevel{"FarBird", "/levels/0/bird", "[1e30, 5]", "level 1: /levels/0/bird: expected a point inside the board"},
        BadLevel{"BirdBeyondFloat", "/levels/0/bird", "[1e308, 5]",
                 "level 1: /levels/0/bird: expected [x, y], two numbers within the float range"},
        BadLevel{"GoalBeyondDouble", "/levels/0/goal/0", "\"1e400\"", "number overflow parsing '1e400'"},
        BadLevel{"UnknownArrow", "/levels/0/arrows", R"(["ArrowUp"])",
                 "level 1: /levels/0/arrows/0: expected one of ArrowN, ArrowNE, ArrowE, ArrowSE, ArrowS, ArrowSW, ArrowW, "
                 "ArrowNW, found \"ArrowUp\""},
        BadLevel{"NoArrow", "/levels/0/arrows", "[]", "level 1: /levels/0/arrows: expected at least one arrow"},
        BadLevel{"ShortSolution", "/levels/0/solution", "[]", "level 1: /levels/0/solution: expected one point per stick (1), found 0"},
        BadLevel{"SolutionOffTheGrid", "/levels/0/solution", "[[0.5, 3]]", "level 1: /levels/0/solution/0: expected a grid point"},
        BadLevel{"NegativeTapFrame", "/levels/0/tapFrame", "-1", "level 1: /levels/0/tapFrame: expected a frame from 0 to 3600, found -1"},
        BadLevel{"TapFrameBeyondInt", "/levels/0/tapFrame", "10000000000", "level 1: /levels/0/tapFrame: expected a whole number from -2147483648 to 2147483647"},
        BadLevel{"NegativeSize", "/levels/0/pieces", R"([{"type":"wood","at":[0,0],"size":[-1,0.5]}])",
                 "level 1: /levels/0/pieces/0/size: expected a width and height above 0, at most 10, found [-1, 0.5]"},
        BadLevel{"UnknownMotion", "/levels/0/pieces", R"([{"type":"mover","at":[0,0],"motion":"Sideways","low":-1,"high":1}])",
                 "level 1: /levels/0/pieces/0/motion: expected one of Vertical"},
        BadLevel{"UnknownColour", "/levels/0/pieces", R"([{"type":"gate","at":[0,0],"colour":"Purple"}])",
                 "level 1: /levels/0/pieces/0/colour: expected one of Red, Blue, Green, found \"Purple\""},
        BadLevel{"UnknownWeight", "/levels/0/pieces", R"([{"type":"rope","at":[0,6],"links":3,"weight":"Anvil"}])",
                 "level 1: /levels/0/pieces/0/weight: expected one of Stick"},
        BadLevel{"RopeWithoutLinks", "/levels/0/pieces", R"([{"type":"rope","at":[0,6],"links":0}])",
                 "level 1: /levels/0/pieces/0/links: expected 1 … 20 links, found 0"},
        BadLevel{"UnknownStickKind", "/levels/0/sticks/0/kind", R"("Long")", "level 1: /levels/0/sticks/0/kind: expected one of Stick, Bump"},
        BadLevel{"StickOffTheBoard", "/levels/0/sticks/0/at", "[40, 0]", "level 1: /levels/0/sticks/0/at: expected a point of the grid"},
        BadLevel{"OneWormhole", "/levels/0/pieces", R"([{"type":"wormhole","at":[0,0]}])",
                 "level 1: /levels/0/pieces: expected no wormhole or two, found 1"},
        BadLevel{"SwitchWithoutGate", "/levels/0/pieces", R"([{"type":"switch","at":[0,0],"colour":"Red"}])",
                 "level 1: /levels/0/pieces: expected a Red gate for each Red switch"},
        BadLevel{"InsideAWall", "/levels/0/pieces", R"([{"type":"wall","at":[0,0],"inside":"candy"}])",
                 "level 1: /levels/0/pieces/0/inside: only a stone, an icestone or a rope's Block or IceBlock holds something inside"},
        BadLevel{"AFourthCandyInAHangingBlock", "/levels/0/pieces",
                 R"([{"type":"rope","at":[0,6],"links":3,"weight":"Block","inside":"candy"}])",
                 "level 1: /levels/0/candies: expected three candies, counting those inside pieces, found 4"},
        BadLevel{"TwoCandies", "/levels/0/candies", "[[0, 0], [1, 1]]",
                 "level 1: /levels/0/candies: expected three candies, counting those inside pieces, found 2"},
        BadLevel{"SwingBeyondTheBoard", "/levels/0/pieces",
                 R"([{"type":"mover","at":[4,0],"motion":"Circular","arm":2,"speed":200,"low":-30,"high":30}])",
                 "level 1: /levels/0/pieces/0/arm: expected a point inside the board"},
        BadLevel{"TipOfTwoLines", "/levels/0/tip", R"("Drag the stick\nthen tap the bird")",
                 "level 1: /levels/0/tip: expected one line of at most 60 characters, found 32"},
        BadLevel{"OtherThemeNumber", "/theme", "2", "/theme: expected 1 (the file's theme), found 2"},
        // Found by the fuzzer: a palette colour with a letter that is not a hexadecimal digit.
        BadLevel{"PaletteColourNotHex", "/palette/ground", R"("#69dbYc")",
                 "/palette/ground: expected a colour \"#rrggbb\" in hexadecimal digits"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- scripts -------------------------------------------------------------------------------------

TEST(BadScripts, AreRefusedWithTheLineAndExitOne) {
    // One folder serves as the assets, the place of the scripts and the parent of the save, so a
    // single removal clears them all.
    fs::path dir = scratch("perch-bad-scripts");
    fs::remove_all(dir);
    write(dir / "scenes/build.json", R"({"scenes": []})");
    // The last case loads this file, so its message must chain two places: the script's line, then
    // the scene file with its own line.
    write(dir / "scenes/Big.json", oneComponent(R"({"type":"CircleCollider2D","radius":1e400})"));
    // The expected text is joined straight to the script's path, so ":2:" is the line number. The
    // two large frame counts differ: 99999999999 is beyond a 32-bit int, while 40000000 fits one
    // and is refused only by the limit of 1000000.
    struct Case {
        std::string script, expected;
    } cases[] = {
        {"frames 1\nfly away\n", ":2: unknown command \"fly\""},
        {"echo \"open\n", ":1: a quoted text is not closed"},
        {"frames -1\n", ":1: expected: frames N"},
        {"frames 99999999999\n", ":1: expected: frames N"},
        {"frames 40000000\n", ":1: expected: frames N (a whole number of frames, 0 to 1000000)"},
        {"seconds 1e300\n", ":1: expected: seconds S (0 to 16666 seconds)"},
        {"scenefile " + (dir / "scenes/Big.json").string() + "\n", ":1: " + (dir / "scenes/Big.json").string() + ": line 1"},
    };
    for (const Case& c : cases) {
        write(dir / "case.script", c.script);
        auto r = runPerch("script " + (dir / "case.script").string() + " --assets " + dir.string() + " --save-dir " +
                          (dir / "save").string() + " 2>&1");
        EXPECT_TRUE(refused(r)) << c.script;
        EXPECT_NE(r.out.find((dir / "case.script").string() + c.expected), std::string::npos) << c.script << r.out;
    }
    // A folder given as the script.
    auto folder = runPerch("script " + dir.string() + " --assets " + dir.string() + " --save-dir " + (dir / "save").string() + " 2>&1");
    // There is no line number in this message, because a folder has no line to read.
    EXPECT_TRUE(refused(folder));
    EXPECT_NE(folder.out.find(dir.string() + ": is a folder, not a script"), std::string::npos) << folder.out;
}

// Found by the fuzzer: a stored text whose bytes are not UTF-8 (a damaged store) ended the run
// when a dump quoted it. It prints, with U+FFFD in place of the bad bytes.
TEST(BadStoredText, ThatIsNotUtf8PrintsInTheDumps) {
    fs::path dir = scratch("perch-bad-utf8");
    fs::remove_all(dir);
    // The level's log line quotes the bird's stored name.
    write(dir / "case.script", "prefs text SelectedBird \"Def\xff\xfe" "ault\"\nscene Theme01\nframes 2\ndump prefs\ndump log\n");
    // No assets folder is given, so the run uses the program's default, which has to hold Theme01.
    // Error output is dropped, leaving the dumps to search.
    auto r = runPerch("script " + (dir / "case.script").string() + " --save-dir " + (dir / "save").string() + " 2>/dev/null");
    ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
    // Neither ff nor fe can occur in UTF-8, so each becomes its own U+FFFD, written as the bytes
    // ef bf bd. The literal is split before "ault" because a is a hexadecimal digit and would be
    // read as part of the escape.
    const std::string shown = "Def\xef\xbf\xbd\xef\xbf\xbd" "ault";
    EXPECT_NE(r.out.find("\"SelectedBird\":\"" + shown + "\""), std::string::npos) << r.out;
    // The log dump holds its lines as JSON strings, so the quotes that the line puts around the
    // name appear with a backslash, unlike those in the store's dump above.
    EXPECT_NE(r.out.find("SelectedBird \\\"" + shown + "\\\" names no bird"), std::string::npos) << r.out;
}

}  // namespace
