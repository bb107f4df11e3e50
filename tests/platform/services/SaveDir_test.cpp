// Which save folder is used: the flag, then PERCH_SAVE_DIR, then the per-user folder.
#include "platform/services/SaveDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Sets (or, with nothing, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, since setenv may
    // invalidate the pointer from getenv. An empty string sets the variable to empty text, while
    // nullopt removes it; the cases below need both.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so one
    // test's environment does not leak into the next.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Kept as a pointer, not copied: the name must outlive the guard, as a literal or a constant
    // does.
    const char* name_;
    // Without a value the variable was not set before, so the destructor removes it instead of
    // setting it to empty text.
    std::optional<std::string> old_;
};

TEST(SaveDir, FlagBeatsEnvironmentBeatsUserFolderAndTheFolderIsCreated) {
    TempFolder root;
    // Points the per-user folder into the temporary root, so the last two cases create nothing in
    // the real home folder.
    ScopedEnv dataHome("XDG_DATA_HOME", root.file("data"));  // where the per-user folder goes
    // Two levels, neither of which exists yet, so the missing parent has to be created as well.
    const std::string flag = root.file("flag/nested");
    const std::string env = root.file("env");
    struct Case {
        const char* name;
        std::string flag;
        std::optional<std::string> env;
        std::string expected;
    };
    // An empty flag means none was given, and an empty environment value counts as unset too. The
    // first case creates the flag's folder and the second finds it there, so an existing folder is
    // accepted as well.
    const Case cases[] = {
        {"flag and environment", flag, env, flag},
        {"flag with a trailing slash", flag + "/", std::nullopt, flag},
        {"environment only", "", env, env},
        {"empty environment", "", std::string(), root.file("data/Perch/Perch")},
        {"neither", "", std::nullopt, root.file("data/Perch/Perch")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the variable is restored before the next case sets its own.
        ScopedEnv saveDir(kSaveDirEnv, c.env);
        std::string problem;
        EXPECT_EQ(resolveSaveDir(c.flag, &problem), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(problem, "");
    }
}

TEST(SaveDir, AFolderThatCannotBeCreatedGivesEmptyTextAndSaysWhy) {
    TempFolder root;
    const std::string blocker = root.file("file");
    { std::ofstream(blocker) << "x"; }
    std::string problem;
    // The parent is a regular file, so creating the folder fails even for root. The message has to
    // name the full path that was asked for.
    EXPECT_EQ(resolveSaveDir(blocker + "/save", &problem), "");
    EXPECT_NE(problem.find(blocker + "/save"), std::string::npos) << problem;
    EXPECT_EQ(resolveSaveDir(blocker), "");  // a file is not a folder
}

}  // namespace
}  // namespace platform
