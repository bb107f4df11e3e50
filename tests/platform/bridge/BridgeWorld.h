/*
 * Builds a headless runtime and turns contact and pointer hooks into lines of text that a test can
 * compare. The constructor registers the types, creates the runtime and script runner, installs
 * the services and points the shared sink at its own log. A test then loads objects from JSON,
 * advances frames or runs script lines, and reads the log with take or count.
 */
#pragma once
// A runtime with physics and input installed and a component that records contact and pointer
// hooks, for tests of the bridge between scene objects and the physics world.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/PlatformTypes.h"
#include "platform/scene/SceneFile.h"

namespace bridge_test {

using namespace platform;

/// Writes "<own name> <hook> <other name>" for every contact and pointer hook.
class ContactLog : public Component {
public:
    // Shared by all ContactLog objects, so one BridgeWorld records at a time: constructing a
    // second redirects every hook to its log. One source file of the test program must define it.
    static std::vector<std::string>* sink;
    bool destroyOtherOnBegin = false;
    void note(const char* hook, const std::string& other = "") {
        if (sink) sink->push_back(object().name() + " " + hook + (other.empty() ? "" : " " + other));
    }
    void onTriggerBegin(SceneObject& o) override {
        note("triggerBegin", o.name());
        // Runs after the note, so the other object's name is in the log before it is destroyed.
        if (destroyOtherOnBegin) o.destroy();
    }
    void onTriggerEnd(SceneObject& o) override { note("triggerEnd", o.name()); }
    void onCollisionBegin(SceneObject& o) override { note("collisionBegin", o.name()); }
    void onCollisionContinue(SceneObject& o) override { note("collisionContinue", o.name()); }
    void onPointerPress() override { note("press"); }
    void onPointerDrag() override { note("drag"); }
    void onPointerRelease() override { note("release"); }
};

struct BridgeWorld {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::string> log;

    BridgeWorld() {
        registerPlatformTypes(registry);
        registry.add<ContactLog>("ContactLog").field("destroyOtherOnBegin", &ContactLog::destroyOtherOnBegin);
        RuntimeOptions o;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<Runtime>(registry, o);
        runner = std::make_unique<ScriptRunner>(*rt, out);
        app::installHeadlessServices(*rt, *runner);
        ContactLog::sink = &log;
    }
    // Members are destroyed in reverse order, log first and the runtime later. Clearing the sink
    // here keeps a hook sent during the runtime's teardown from writing to a vector that is gone.
    ~BridgeWorld() { ContactLog::sink = nullptr; }
    Scene& scene() { return rt->scene(); }
    PhysicsSystem& physics() { return *PhysicsSystem::of(*rt); }
    Input& input() { return *Input::of(*rt); }
    SceneObject* obj(const std::string& n) { return scene().findByName(n); }
    void load(const std::string& json) {
        SceneFileLoader loader(scene());
        LoadResult r = loader.build(Json::parse(json), "test.json");
        if (!r.ok) throw std::runtime_error(r.error);
    }
    /// Runs frames until `steps` physics steps have run (3 frames hold 2 or 3 steps).
    void frames(int n) { runner->frames(n); }
    void run(const std::string& lines) {
        std::istringstream in(lines);
        std::string err;
        if (!runner->run(in, "test", err)) throw std::runtime_error(err);
    }
    // Empties the log as it returns it, so the next check sees only hooks sent since this call.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    size_t count(const std::string& entry) const { return size_t(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace bridge_test
