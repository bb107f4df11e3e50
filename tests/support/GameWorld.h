#pragma once
// A runtime for game tests: every component type of the game registered, an assets folder of
// the test's choosing (a fixture folder), an in-memory preferences store and a quiet log.
#include <memory>
#include <sstream>
#include <string>

#include "app/ComponentTable.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/scene/ComponentType.h"

namespace testing_support {

struct GameWorld {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> rt;
    std::ostringstream scriptOutput;
    std::unique_ptr<platform::ScriptRunner> runner;

    /// `fixture` is a folder under tests/fixtures holding scenes/build.json and resources/.
    explicit GameWorld(const std::string& fixture);
    platform::Scene& scene() { return rt->scene(); }
    void frames(int n = 1);
    /// Runs script lines (as `perch script` would); fails the test on an error.
    void script(const std::string& lines);
    /// Loads a scene of the fixture's build order now; fails the test on an error.
    void load(const std::string& sceneName);
};

}  // namespace testing_support
