/*
 * Builds a game world for a test in order of dependence: component types fill the registry, the
 * runtime is made from it, and the script runner drives that runtime.
 */
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include "app/Setup.h"

namespace testing_support {

GameWorld::GameWorld(const std::string& fixture) {
    app::registerAllComponents(registry);
    platform::RuntimeOptions o;
    o.assetsDir = std::string(PERCH_FIXTURES_DIR) + "/" + fixture;
    o.memoryStore = true;
    o.quietLog = true;
    rt = std::make_unique<platform::Runtime>(registry, o);
    runner = std::make_unique<platform::ScriptRunner>(*rt, scriptOutput);
    app::installHeadlessServices(*rt, *runner);
}

void GameWorld::frames(int n) { runner->frames(n); }

void GameWorld::script(const std::string& lines) {
    std::istringstream in(lines);
    std::string err;
    EXPECT_TRUE(runner->run(in, "test script", err)) << err;
}

void GameWorld::load(const std::string& sceneName) {
    std::string err;
    // A failed assertion leaves only this function; the calling test carries on without the scene.
    ASSERT_TRUE(rt->loadSceneNow(sceneName, err)) << err;
}

}  // namespace testing_support
