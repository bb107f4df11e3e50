// The level flow on the real game, through the real program: win a level by continue from an
// empty store, go on, lose, retry, go back to the menu, and replay from the level map.
#include <gtest/gtest.h>

#include "support/RunPerch.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

std::string perchScript(const std::string& script, const std::string& saveDir) {
    std::string path = saveDir + ".script";
    std::ofstream(path) << script;
    return testing_support::runPerch("script " + path + " --save-dir " + saveDir + " 2>/dev/null").out;
}

std::vector<nlohmann::json> lines(const std::string& out) {
    std::vector<nlohmann::json> v;
    std::istringstream in(out);
    std::string l;
    while (std::getline(in, l))
        if (!l.empty() && (l[0] == '{' || l[0] == '[')) v.push_back(nlohmann::json::parse(l));
    return v;
}

TEST(LevelFlow, WinGoOnLoseRetryBackToTheMenuAndReplayFromTheMap) {
    std::ifstream in(assets() + "/levels/Theme01.json");
    nlohmann::json theme = nlohmann::json::parse(in);
    const auto& first = theme["levels"][0];
    std::string dir = ::testing::TempDir() + "/perch-flow";
    std::filesystem::remove_all(dir);
    std::ostringstream s;
    s << "prefs clear\nscene MainMenu\nframes 3\npress Play\nframes 3\n"
      << "place 1/Stick1 " << first["solution"][0][0] << " " << first["solution"][0][1] << "\n"
      << "frames " << first["tapFrame"].get<int>() - 7 << "\n"
      << "tap " << first["bird"][0] << " " << first["bird"][1] << "\nframes 480\n"
      << "dump Canvas/EndScreen/Stars\ndump prefs\ndump analytics\n"
      // Next level, lost untouched, then retried: the same level opens again.
      << "press NextButton\nframes 30\n"
      << "tap " << theme["levels"][1]["bird"][0] << " " << theme["levels"][1]["bird"][1] << "\nframes 480\n"
      << "dump Managers\npress RetryButton\nframes 3\ndump Managers\ndump prefs\n"
      // Back to the menu, then level 1 picked on the level map.
      << "press MenuButton\nframes 3\npress LevelsBtn\nframes 2\ndump LevelText\npress Theme01/1\nframes 3\ndump Managers\ndump prefs\n";
    auto out = lines(perchScript(s.str(), dir));
    ASSERT_EQ(out.size(), 9u);
    // Won with three stars: the three star pictures, coins, the record, progress, analytics.
    for (auto& star : out[0]["children"]) EXPECT_TRUE(star.is_string());
    EXPECT_EQ(out[1]["OwnedCoins"], 50);
    EXPECT_EQ(out[1]["LevelStarsTheme011"], 3);
    EXPECT_EQ(out[1]["ProgressedLevel"], 1);
    EXPECT_EQ(out[2].back()["event"], "level_finished");
    EXPECT_EQ(out[2].back()["score"], 3);
    // Level 2 lost, retried: the reload opens level 2 again and no progress is made.
    EXPECT_EQ(out[3]["components"][0]["currentLevelIndexDefault"], 1);
    EXPECT_TRUE(out[3]["components"][0]["isLevelFinished"].get<bool>());
    EXPECT_EQ(out[4]["components"][0]["currentLevelIndexDefault"], 1);
    EXPECT_FALSE(out[4]["components"][0]["isLevelFinished"].get<bool>());
    EXPECT_EQ(out[5]["ProgressedLevel"], 1);
    EXPECT_EQ(out[5]["isRestarted"], 1);
    // The map counts the one level passed, and its button opens it in level-map mode.
    EXPECT_EQ(out[6]["components"][1]["text"], "1/300");
    EXPECT_EQ(out[7]["components"][0]["currentLevelIndexLevels"], 0);
    EXPECT_EQ(out[8]["StartIndex"], 1);
    EXPECT_EQ(out[8]["SelectedLevel"], "1");
    EXPECT_EQ(out[8]["SelectedTheme"], "Theme01");
}

}  // namespace

namespace {

TEST(LevelFlow, FirstRunAdvertRewardAndAHatFromTheShop) {
    std::ifstream in(assets() + "/levels/Theme01.json");
    nlohmann::json theme = nlohmann::json::parse(in);
    const auto& first = theme["levels"][0];
    std::string dir = ::testing::TempDir() + "/perch-shop";
    std::filesystem::remove_all(dir);
    std::ostringstream s;
    s << "prefs clear\nscene MainMenu\nframes 3\ndump prefs\npress LevelsBtn\nframes 2\ndump LevelText\n"
      << "press BackButton\nframes 1\npress Play\nframes 3\n"
      << "place 1/Stick1 " << first["solution"][0][0] << " " << first["solution"][0][1] << "\n"
      << "frames " << first["tapFrame"].get<int>() - 7 << "\n"
      << "tap " << first["bird"][0] << " " << first["bird"][1] << "\nframes 480\n"
      // The coin offer: the advert runs to its end and the level's coins come twice more.
      << "advert seconds 0.5\npress AdCoinButton\nseconds 1\ndump prefs\n"
      << "press EndMenuButton\nframes 3\ndump OwnedCoins\npress ShopBtn\nframes 1\npress ItemsTab\nframes 1\n"
      << "press PartyCone\nframes 1\npress BuyButton\nframes 2\ndump prefs\n";
    auto out = lines(perchScript(s.str(), dir));
    ASSERT_EQ(out.size(), 5u);
    // First run: the shop's defaults are stored, no level is passed.
    EXPECT_EQ(out[0]["SelectedBird"], "Default");
    EXPECT_EQ(out[0]["SelectedItem"], "DefaultItem");
    EXPECT_EQ(out[1]["components"][1]["text"], "0/300");
    // Won (50 coins), then the advert's reward: 100 more.
    EXPECT_EQ(out[2]["OwnedCoins"], 150);
    EXPECT_EQ(out[3]["components"][1]["text"], "150");
    // A hat of 50 coins bought and worn.
    EXPECT_EQ(out[4]["OwnedCoins"], 100);
    EXPECT_EQ(out[4]["isItemOwnedPartyCone"], 1);
    EXPECT_EQ(out[4]["SelectedItem"], "PartyCone");
}

}  // namespace

namespace {

TEST(LevelTools, TheSheetDrawsNoProgressBarIntoAPipe) {
    const std::string out = ::testing::TempDir() + "/perch-sheet.png";
    auto r = testing_support::runPerch("levels sheet --theme 1 --level 1 -o " + out + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[#"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("wrote " + out), std::string::npos) << r.out;
}

}  // namespace
