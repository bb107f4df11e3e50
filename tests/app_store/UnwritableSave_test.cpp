// The real game started on a save it cannot write (a read-only save folder with a read-only
// store in it): the menu shows the saved coins, Play opens the saved level, the game plays on,
// one log line says progress will not be saved, and the save is left as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/store/ChildProcess.h"
#include "platform/store/Preferences.h"
#include "platform/store/TempFolder.h"
#include "support/RunPerch.h"

namespace {

using nlohmann::json;

TEST(UnwritableSave, TheGameShowsTheSavedProgressAndPlaysOnWithoutSaving) {
    testing_support::TempFolder home;
    const std::string save = home.file("save");
    {
        platform::Log log("", true);
        auto prefs = platform::Preferences::open(save, log);
        prefs->setInt("OwnedCoins", 835);
        prefs->setInt("ProgressedLevel", 17);
        prefs->setString("ProgressedTheme", "Theme02");
        prefs->setInt("isFirstBuild", 1);
    }
    const std::string script = home.file("play.script");
    std::ofstream(script) << "scene MainMenu\nframes 3\ndump OwnedCoins\npress Play\nframes 3\ndump LevelNumber\n"
                             "frames 60\ndump log\n";
    chmod(home.path().c_str(), 0755);
    testing_support::handToPlainUser(home.path());
    chmod(save.c_str(), 0555);
    chmod((save + "/prefs.sqlite").c_str(), 0444);
    // Root writes anything: the game runs as a plain user then, as a player's would.
    const std::string asPlainUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    FILE* p = popen((asPlainUser + PERCH_BINARY + " script " + script + " --save-dir " + save + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
    chmod(save.c_str(), 0755);

    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && (line[0] == '{' || line[0] == '[')) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << out;
    EXPECT_EQ(lines[0]["components"][1]["text"], "835");
    EXPECT_EQ(lines[1]["components"][1]["text"], "Level 18");
    int warnings = 0;
    for (const auto& line : lines[2])
        if (line.get<std::string>().find("will not be saved") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << lines[2].dump(1);

    platform::Log log("", true);
    EXPECT_EQ(platform::Preferences::open(save, log)->dump(),
              (json{{"OwnedCoins", 835}, {"ProgressedLevel", 17}, {"ProgressedTheme", "Theme02"}, {"isFirstBuild", 1}}));
}

}  // namespace
