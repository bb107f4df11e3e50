#pragma once
// Small components of the tests' own, to exercise the runtime without the game.
#include <string>
#include <vector>

#include "platform/services/Runtime.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/PlatformTypes.h"
#include "platform/scene/Scene.h"

namespace testing_support {

using namespace platform;

/// Records every hook it receives into a shared list.
class Recorder : public Component {
public:
    static std::vector<std::string>* sink;
    std::string label;
    void note(const char* hook) {
        if (sink) sink->push_back((label.empty() ? object().name() : label) + "." + hook);
    }
    void onSetup() override { note("setup"); }
    void onEnabled() override { note("enabled"); }
    void onCreate() override { note("create"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override { note("physics"); }
    void onDisabled() override { note("disabled"); }
    void onDestroy() override { note("destroy"); }
};

/// A component that runs first (lower order) and one with fields of each kind.
class Early : public Recorder {};

struct Entry {
    std::string name;
    float volume = 1;
    static void describe(RecordFields<Entry>& f) { f.field("name", &Entry::name).field("volume", &Entry::volume); }
};

class Holder : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 point;
    ObjectRef target;
    std::vector<ObjectRef> list;
    std::vector<Entry> entries;
    Ref<Holder> other;
    int pressed = 0;
    void bump() { ++pressed; }
};

/// Destroys the object named `target` at once in its creation step (it runs before the others).
class Destroyer : public Component {
public:
    std::string target;
    void onCreate() override {
        if (SceneObject* o = scene().findByName(target)) scene().destroyImmediately(*o);
    }
};

/// Runs a sequence: sets a mark, waits, sets another.
class Sequencer : public Component {
public:
    std::vector<std::string> marks;
    float waitSeconds = 0.5f;
    Sequence blink() {
        marks.push_back("start");
        co_await wait(waitSeconds);
        marks.push_back("after wait");
        co_await nextFrame();
        marks.push_back("next frame");
    }
};

inline void registerTestTypes(ComponentRegistry& r) {
    registerPlatformTypes(r);
    r.add<Recorder>("Recorder").field("label", &Recorder::label);
    r.add<Early>("Early").order(-10).field("label", &Early::label);
    r.add<Holder>("Holder")
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("flag", &Holder::flag)
        .field("label", &Holder::label)
        .field("point", &Holder::point)
        .field("target", &Holder::target)
        .field("list", &Holder::list)
        .field("entries", &Holder::entries)
        .field("other", &Holder::other)
        .field("pressed", &Holder::pressed)
        .operation("bump", &Holder::bump);
    r.add<Destroyer>("Destroyer").order(-20).field("target", &Destroyer::target);
    r.add<Sequencer>("Sequencer").field("waitSeconds", &Sequencer::waitSeconds).sequence("blink", &Sequencer::blink);
}

/// A runtime on the fixtures' assets with an in-memory store and a quiet log.
struct TestWorld {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    explicit TestWorld(const std::string& assets = std::string(PERCH_FIXTURES_DIR) + "/core") {
        registerTestTypes(registry);
        RuntimeOptions o;
        o.assetsDir = assets;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<Runtime>(registry, o);
    }
    Scene& scene() { return rt->scene(); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt->frame(1.0f / 60.0f);
    }
    LoadResult load(const std::string& text) {
        SceneFileLoader loader(scene(), [this](const std::string& p, std::string& e) { return rt->templateDocument(p, e); });
        return loader.build(Json::parse(text), "inline.json");
    }
};

}  // namespace testing_support
