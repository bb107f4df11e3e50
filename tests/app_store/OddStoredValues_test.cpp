// Odd stored values (a damaged or hand-edited store) on the real game: Play always opens a level,
// the level always has its bird and hat, coin sums stop at the largest integer, a log line names
// the key, and the store keeps what it held.
#include <unistd.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RunPerch.h"

namespace {

using nlohmann::json;

// The built program is not told about this path; only the coin test uses it, to read the stored
// solution of level 1.
std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

// The JSON lines a script prints, in order.
std::vector<json> runScript(const std::string& name, const std::string& script) {
    // The name ends up in a file path and in an unquoted command line, where the space of "bird
    // abc" would split the argument, so it becomes "bird-abc". The cast matters because isalnum is
    // undefined for a negative char.
    std::string safe = name;
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    const std::string dir = ::testing::TempDir() + "/perch-odd-" + std::to_string(getpid()) + "-" + safe;
    // The coin test calls this three times under one name, so the save of the call before has to
    // go or its coins would carry over. The script lies beside the folder, not in it, and needs no
    // folder made first.
    std::filesystem::remove_all(dir);
    std::ofstream(dir + ".script") << script;
    const auto run = testing_support::runPerch("script " + dir + ".script --save-dir " + dir + " 2>/dev/null");
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. The
    // callers check the number of dumps before they index them.
    EXPECT_EQ(run.status, 0) << script;
    std::vector<json> out;
    std::istringstream in(run.out);
    std::string line;
    // Only lines that open an object or an array are dumps; other output is passed over. A dump
    // cut short makes json::parse throw, which fails the test.
    while (std::getline(in, line))
        if (!line.empty() && (line[0] == '{' || line[0] == '[')) out.push_back(json::parse(line));
    return out;
}

bool hasLineStartingWith(const json& log, const std::string& start) {
    // Searching backwards from position 0 can match only at the very start of the line, so a key
    // named in the middle of another message does not count.
    for (const auto& line : log)
        if (line.get<std::string>().rfind(start, 0) == 0) return true;
    return false;
}

TEST(OddStoredValues, PlayOpensALevelWithItsBirdAndHatAndTheStoreKeepsTheOddValue) {
    struct Row {
        const char* name;
        const char* key;
        const char* stored;   // a text value
        int progressed;       // "ProgressedLevel"
        int levelNumber;      // the level that opens
        const char* logLine;  // how the log line that names the key begins
    };
    // The progress value counts levels passed, so 17 opens level 18; with 15 levels to a theme
    // that is Theme02, whatever the stored theme says. 299 opens the last level, 300 in Theme20,
    // and 5000 is held to that same level.
    const Row rows[] = {
        {"bird abc", "SelectedBird", "abc", 0, 1, "SelectedBird \"abc\" names no bird"},
        {"bird 01", "SelectedBird", "01", 0, 1, "SelectedBird \"01\" names no bird"},
        {"hat abc", "SelectedItem", "abc", 0, 1, "SelectedItem \"abc\" names no hat"},
        {"theme abc", "ProgressedTheme", "abc", 17, 18, "ProgressedTheme \"abc\" names no theme scene; opening Theme02"},
        {"theme empty", "ProgressedTheme", "", 17, 18, "ProgressedTheme \"\" names no theme scene; opening Theme02"},
        {"theme 99", "ProgressedTheme", "Theme99", 0, 1, "ProgressedTheme \"Theme99\" names no theme scene; opening Theme01"},
        {"theme menu", "ProgressedTheme", "MainMenu", 299, 300, "ProgressedTheme \"MainMenu\" names no theme scene; opening Theme20"},
        {"progress far off", "ProgressedTheme", "Theme99", 5000, 300, "ProgressedTheme \"Theme99\" names no theme scene; opening Theme20"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::ostringstream script;
        script << "prefs clear\nprefs int isFirstBuild 1\nprefs int ProgressedLevel " << r.progressed << "\n"
               << "scene MainMenu\nframes 3\n"
               << "prefs text " << r.key << " \"" << r.stored << "\"\n"  // after the shop's own first-run writes
               << "press Play\nframes 3\n"
               << "dump LevelNumber\ndump " << r.levelNumber << "/Default\ndump " << r.levelNumber
               << "/Default/DefaultItem\ndump analytics\ndump log\ndump prefs\n";
        const auto out = runScript(r.name, script.str());
        // Six dumps in the order the script asks for them: level number, bird, hat, analytics,
        // log, store. A missing one would shift the indices below, so the test stops here.
        ASSERT_EQ(out.size(), 6u);
        EXPECT_EQ(out[0]["components"][1]["text"], "Level " + std::to_string(r.levelNumber));
        EXPECT_TRUE(out[1]["activeInTree"].get<bool>()) << "the bird is in the level";
        EXPECT_TRUE(out[2]["activeInTree"].get<bool>()) << "the hat is on the bird";
        ASSERT_EQ(out[3].size(), 1u);
        EXPECT_EQ(out[3][0]["event"], "level_started");
        EXPECT_TRUE(hasLineStartingWith(out[4], r.logLine)) << out[4].dump(1);
        EXPECT_EQ(out[5][r.key], r.stored);
        // The level shown may be corrected, the stored number may not: with 5000 stored, level 300
        // opens and 5000 stays in the store.
        EXPECT_EQ(out[5]["ProgressedLevel"], r.progressed);
    }
}

TEST(OddStoredValues, CoinSumsStopAtTheLargestIntegerForAWinAndForTheAdvertReward) {
    // Level 1 of the real game, won with its stored solution, then the coin advert watched.
    std::ifstream in(assets() + "/levels/Theme01.json");
    const json first = json::parse(in)["levels"][0];
    // From INT_MAX - 20 the win's 50 coins already pass the limit. From INT_MAX - 120 the win
    // fits, giving INT_MAX - 70, and the advert reward is what reaches the limit. From INT_MAX
    // neither sum may change anything.
    for (int before : {INT_MAX - 20, INT_MAX - 120, INT_MAX}) {
        SCOPED_TRACE(before);
        std::ostringstream script;
        script << "prefs clear\nprefs int isFirstBuild 1\nprefs int OwnedCoins " << before << "\nadvert seconds 0\n"
               << "scene MainMenu\nframes 3\npress Play\nframes 3\n";
        // The solution counts on exact frames, so this keeps pace with the script: three frames
        // follow Play and the load uses one. A drag takes 12 more, so after one stick the count is
        // 14, and a tap frame of 100 would leave 86 to wait.
        int used = 2;  // frames of the level so far (the load takes the first)
        for (size_t s = 0; s < first["solution"].size(); ++s, used += 12)
            script << "drag 1/Stick" << s + 1 << " " << first["solution"][s][0] << " " << first["solution"][s][1] << "\n";
        script << "frames " << std::max(1, first["tapFrame"].get<int>() - used) << "\n"
               << "tap " << first["bird"][0] << " " << first["bird"][1] << "\nframes 480\ndump prefs\n"
               << "press AdCoinButton\nframes 60\ndump prefs\ndump OwnedCoins\n";  // the figures count up
        const auto out = runScript("coins", script.str());
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0]["LevelStarsTheme011"], 3) << "the level was won";
        // The sum is made in long long because INT_MAX - 20 + 50 would overflow an int before min
        // could cap it.
        EXPECT_EQ(out[0]["OwnedCoins"], std::min<long long>(INT_MAX, (long long)before + 50));
        EXPECT_EQ(out[1]["OwnedCoins"], INT_MAX);
        EXPECT_EQ(out[2]["components"][1]["text"], std::to_string(INT_MAX));
    }
}

}  // namespace

namespace {

TEST(OddStoredValues, AnOwnershipValueOtherThanZeroOrOneCountsAsOwnedAndIsLeftAsItIs) {
    // With no coins in the store the bird cannot be bought, so it can end up selected only if the
    // 2 is taken as owned.
    const auto out = runScript("ownership 2",
                               "prefs int isBirdOwnedCoolBlueJay 2\nprefs int OwnedCoins 0\nscene MainMenu\nframes 2\n"
                               "press ShopBtn\nframes 2\npress BirdsList/CoolBlueJay\nframes 2\npress BirdsList/CoolBlueJay\n"
                               "frames 2\ndump prefs\ndump log\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["SelectedBird"], "CoolBlueJay");  // chosen: no "Not enough coins"
    EXPECT_EQ(out[0]["OwnedCoins"], 0);
    EXPECT_EQ(out[0]["isBirdOwnedCoolBlueJay"], 2);
    int lines = 0;
    for (const auto& line : out[1])
        lines += line.get<std::string>().find("isBirdOwnedCoolBlueJay holds 2 (expected 0 or 1)") != std::string::npos;
    // The bird is pressed twice, yet the log names its odd value a single time.
    EXPECT_EQ(lines, 1);
}

}  // namespace
