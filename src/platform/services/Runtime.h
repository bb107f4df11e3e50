#pragma once
// The runtime: one scene of live objects, the component table, the services the game uses
// (preferences, log, analytics, device), scene and template loading, and the frame order.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Numbers.h"
#include "platform/scene/BuildOrder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"
#include "platform/scene/SceneFile.h"
#include "platform/services/SaveLock.h"
#include "platform/store/StoreOptions.h"

namespace platform {

class Preferences;
class Log;
class Analytics;
class Subsystem;
class Device;
class AdvertService;

struct RuntimeOptions {
    std::string assetsDir;       // empty: the built-in assets folder
    std::string saveDir;         // empty: PERCH_SAVE_DIR, then the platform's preference folder
    bool memoryStore = false;    // keep preferences in memory only (tests, tools)
    StoreOptions store;          // how the preferences file is kept (the host's choice)
    bool quietLog = false;       // no echo of log lines to stderr
    bool touchDevice = false;    // answer "runs on a phone" (touch input paths)
    bool headless = true;        // no window: device calls are only counted
    uint64_t randomSeed = 1;
};

class Runtime : public SceneContext {
public:
    Runtime(ComponentRegistry& registry, RuntimeOptions options);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() override { return *scene_; }
    ComponentRegistry& registry() { return registry_; }
    Preferences& prefs() { return *prefs_; }
    Log& log() { return *log_; }
    Analytics& analytics() { return *analytics_; }
    Device& device() { return *device_; }
    /// Rewarded adverts: the stand-in placeholder (made at first use) unless setAdverts gave another.
    AdvertService& adverts();
    void setAdverts(std::unique_ptr<AdvertService> service);
    Random& random() { return random_; }
    const RuntimeOptions& options() const { return options_; }
    const std::string& assetsDir() const override { return assetsDir_; }
    const std::string& saveDir() const { return saveDir_; }
    /// Another copy of the game holds the save folder: this runtime has read and will write
    /// nothing in it (its store is an empty memory one); the host says so and ends.
    bool savesInUse() const { return saveLock_.state() == SaveLock::State::Taken; }
    /// The save folder another copy holds (empty unless savesInUse()).
    const std::string& savesInUseDir() const { return savesInUseDir_; }
    Clock& clock() { return scene_->clock(); }
    /// Whether the game runs on a phone (Android or iPhone); switched on for desktop testing.
    bool isPhone() const override { return options_.touchDevice; }
    /// Screen size in pixels (the window's drawable size; 720 x 1280 headless unless set).
    Vec2 screenSize() const override { return screenSize_; }
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    /// Screen pixels per interface point (1 headless unless set; the window's own density).
    float pixelsPerPoint() const override { return pixelsPerPoint_; }
    void setPixelsPerPoint(float k) { pixelsPerPoint_ = k > 0 && k < 100 ? k : 1.0f; }
    void setPhone(bool phone) override { options_.touchDevice = phone; }
    /// A warning line in the log.
    void warn(const std::string& text) override;

    // --- scenes --------------------------------------------------------------------------------
    BuildOrder& buildOrder() { return buildOrder_; }
    const std::string& activeSceneName() const { return activeName_; }
    int activeBuildIndex() const { return activeIndex_; }
    /// Scene path of a build index, as listed in the build order.
    std::string scenePathByBuildIndex(int index) const { return buildOrder_.pathOf(index); }
    /// Requests a load after the current frame (the last request of a frame wins).
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Loads a scene at once (the host's first scene, the script runner's `scene`).
    bool loadSceneNow(const std::string& name, std::string& error);
    /// Loads a scene file that is not in the build order (samples, fixtures).
    bool loadSceneFile(const std::string& path, std::string& error);
    /// Loads a scene from a parsed document under a given name and build index (tools that
    /// make scenes in memory: the level generator and verifier).
    bool loadSceneDocument(const Json& doc, const std::string& name, int buildIndex, std::string& error);
    bool hasPendingLoad() const { return pendingLoad_.has_value(); }

    // --- templates -----------------------------------------------------------------------------
    /// The parsed template at a resource path ("Birds/Default"), read once; nullptr when missing.
    const Json* templateDocument(const std::string& path, std::string& error);
    /// Loads the template at `path` and copies it under `parent`; nullptr when it is missing or
    /// malformed (then the log says why).
    SceneObject* instantiate(const std::string& path, SceneObject* parent = nullptr);

    // --- frame ---------------------------------------------------------------------------------
    /// One frame of `dt` seconds, in the fixed order written here and nowhere else. It ends with
    /// the commit of every store write the frame made, as one transaction.
    void frame(float dt);
    /// Starts the fixed-step clock afresh: the next step comes a whole step from now.
    void restartPhysicsClock() override { accumulator_ = 0; }
    /// At most this many physics steps catch up in one frame (after a stall).
    int maxStepsPerFrame = 8;
    void addSubsystem(Subsystem* s) { subsystems_.push_back(s); }
    void removeSubsystem(Subsystem* s);
    const std::vector<Subsystem*>& subsystems() const override { return subsystems_; }
    /// Owns a subsystem for the runtime's lifetime.
    template <class T, class... A> T& install(A&&... args) {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T& r = *p;
        owned_.push_back(std::move(p));
        addSubsystem(&r);
        return r;
    }
    /// Quit was asked for (the host ends its loop).
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    static Runtime* current();

private:
    bool buildScene(const std::string& name, const std::string& path, int index, std::string& error);
    bool buildSceneFrom(const Json& doc, const std::string& name, const std::string& file, int index, std::string& error);
    /// Parsed scene files, read once (a retry reloads the same file).
    std::unordered_map<std::string, std::shared_ptr<const Json>> sceneDocs_;
    void applyPendingLoad();

    ComponentRegistry& registry_;
    RuntimeOptions options_;
    std::string assetsDir_;
    std::string saveDir_;
    std::string savesInUseDir_;
    SaveLock saveLock_;  // held for the runtime's lifetime, before and after the store
    std::unique_ptr<Log> log_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AdvertService> adverts_;
    std::unique_ptr<Scene> scene_;
    Random random_;
    BuildOrder buildOrder_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::optional<std::pair<std::string, int>> pendingLoad_;
    std::unordered_map<std::string, std::unique_ptr<Json>> templates_;
    std::vector<Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> owned_;
    double accumulator_ = 0;
    Vec2 screenSize_{720, 1280};
    float pixelsPerPoint_ = 1.0f;
    bool quit_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace platform
