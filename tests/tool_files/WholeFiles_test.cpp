// The level tools write their files whole: killed at any moment of `levels build`, or stopped
// by a file-size limit (a full disk), every scene is either the old file or the new one,
// complete, and the exit code says which: 0 when every file is new, 1 (with the file named)
// when one stayed old.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/WholeFile.h"
#include "platform/store/TempFolder.h"
#include "support/RunPerch.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A copy of the game's assets whose built scenes (all but the build order) are marked as an older build (a trailing line).
class AssetsCopy {
public:
    AssetsCopy() {
        fs::copy(assets(), root(), fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(root() + "/scenes"))
            if (entry.path().filename() != "build.json") fresh_[entry.path().filename().string()] = contents(entry.path());
        markOld();
    }
    std::string root() const { return temp_.file("assets"); }
    void markOld() {
        for (const auto& [name, text] : fresh_) std::ofstream(root() + "/scenes/" + name, std::ios::binary) << text << "\n";
    }
    /// Counts the scenes that are old and new; fails the test on any that is neither.
    std::pair<int, int> oldAndNew() const {
        int old = 0, fresh = 0;
        for (const auto& [name, text] : fresh_) {
            const std::string now = contents(root() + "/scenes/" + name);
            if (now == text) ++fresh;
            else if (now == text + "\n") ++old;
            else ADD_FAILURE() << name << " is neither the old file nor the new one (" << now.size() << " bytes)";
        }
        return {old, fresh};
    }
    int scenes() const { return int(fresh_.size()); }

private:
    TempFolder temp_;
    std::map<std::string, std::string> fresh_;
};

// `levels build` on the copy, killed after `delay` unless it ends first; its wait status.
int buildKilledAfter(const std::string& assetsRoot, std::chrono::microseconds delay) {
    pid_t child = fork();
    if (child == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execl(PERCH_BINARY, PERCH_BINARY, "levels", "build", "--assets", assetsRoot.c_str(), nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(WholeFiles, AKillAtAnyMomentOfABuildLeavesEverySceneOldOrNewWhole) {
    AssetsCopy copy;
    std::mt19937 rng(21);
#ifdef PERCH_SANITIZED
    const int kills = 4;
#else
    const int kills = 12;
#endif
    // A whole build here takes some tenths of a second: kills fall all over it.
    std::uniform_int_distribution<int> moment(0, 600000);
    int endedByKill = 0;
    for (int i = 0; i < kills; ++i) {
        copy.markOld();
        const int status = buildKilledAfter(copy.root(), std::chrono::microseconds(moment(rng)));
        auto [old, fresh] = copy.oldAndNew();
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(fresh, copy.scenes());
        } else {
            ++endedByKill;
        }
        for (const auto& entry : fs::directory_iterator(copy.root() + "/scenes"))
            if (entry.path().filename().string().rfind('.', 0) == 0) fs::remove(entry.path());  // a killed copy's temp file
    }
    EXPECT_GT(endedByKill, 0);
}

TEST(WholeFiles, AFileSizeLimitEndsTheBuildWithExitOneAndLeavesTheOldFilesWhole) {
    AssetsCopy copy;
    // 200 blocks of 512 bytes: the smaller scenes fit, the larger ones do not.
    const std::string cmd = "sh -c 'ulimit -f 200; exec " + std::string(PERCH_BINARY) + " levels build --assets " +
                            copy.root() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("MainMenu.json: cannot write it: File too large; the old file is left as it was"),
              std::string::npos)
        << out;
    auto [old, fresh] = copy.oldAndNew();
    EXPECT_GT(old, 0);
    for (const auto& entry : fs::directory_iterator(copy.root() + "/scenes"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file was left behind";
}

TEST(WholeFiles, ACheckThatRefusesTheCopyLeavesTheOldFile) {
    TempFolder temp;
    const std::string path = temp.file("level.json");
    std::ofstream(path) << "old";
    std::string error;
    EXPECT_FALSE(platform::writeWholeFile(path, "new", error, [](const std::string&, std::string& why) {
        why = "not a level file";
        return false;
    }));
    EXPECT_EQ(error, path + ": the copy written is refused: not a level file; the old file is left as it was");
    EXPECT_EQ(contents(path), "old");
    EXPECT_TRUE(platform::writeWholeFile(path, "new", error));
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(platform::writeWholeFile(temp.file("no/such/folder/x"), "new", error));
    EXPECT_NE(error.find(temp.file("no/such/folder/x") + ": cannot write a new copy beside it"), std::string::npos);
}

}  // namespace
