#pragma once
// What the harnesses share: one headless runtime with the game's component table, physics and
// pointer input (no screenshots: nothing a fuzzer writes reaches the disk), an in-memory store
// and a quiet log, made once and reused for every input.
#include <memory>
#include <sstream>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "platform/host/ScriptRunner.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"

namespace fuzz {

struct World {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> rt;
    std::ostringstream out;
    std::unique_ptr<platform::ScriptRunner> runner;

    explicit World(const std::string& assets) {
        app::registerAllComponents(registry);
        platform::RuntimeOptions o;
        o.assetsDir = assets;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<platform::Runtime>(registry, o);
        runner = std::make_unique<platform::ScriptRunner>(*rt, out);
        app::installPlayServices(*rt, *runner);
    }
    /// Back to an empty scene and store, so that each input plays the same way on its own.
    void reset() {
        std::string error;
        rt->loadSceneDocument(platform::Json::parse(R"({"objects": []})"), "Empty", -1, error);
        rt->prefs().clear();
        rt->log().clear();
    }
    /// Runs a few frames, forgetting the log and the dumps as it goes.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(platform::ScriptRunner::kFrameSeconds);
        rt->log().clear();
        out.str({});
    }
};

}  // namespace fuzz
