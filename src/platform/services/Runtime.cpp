#include "platform/services/Runtime.h"

#include <algorithm>
#include <filesystem>

#include "platform/scene/AssetsDir.h"
#include "platform/scene/Subsystem.h"
#include "platform/services/AdvertService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/SaveDir.h"
#include "platform/store/Preferences.h"

namespace platform {

namespace {
// The runtime constructed last. Runtimes can nest: each remembers its predecessor and puts it back
// when it ends.
Runtime* g_runtime = nullptr;
}

Runtime* Runtime::current() { return g_runtime; }

Runtime::Runtime(ComponentRegistry& registry, RuntimeOptions options)
    : registry_(registry), options_(std::move(options)), random_(options_.randomSeed) {
    previous_ = g_runtime;
    g_runtime = this;
    assetsDir_ = options_.assetsDir.empty() ? platform::defaultAssetsDir() : options_.assetsDir;
    std::string problem;
    saveDir_ = options_.memoryStore && options_.saveDir.empty() ? std::string() : resolveSaveDir(options_.saveDir, &problem);
    // One game per save folder: the lock comes before anything in the folder is read or written.
    if (!saveDir_.empty()) saveLock_ = SaveLock::take(saveDir_);
    if (savesInUse()) {
        // Another copy plays on these saves: this one writes nothing there, not even its log.
        log_ = std::make_unique<Log>(std::string(), options_.quietLog, Log::NoFile::Wanted);
        log_->detail(std::string(kSavesInUseMessage) + " (" + saveDir_ + "); this copy leaves them untouched");
        savesInUseDir_ = std::move(saveDir_);
        saveDir_.clear();
        prefs_ = Preferences::inMemory();
    } else {
        log_ = std::make_unique<Log>(saveDir_, options_.quietLog);
        if (!problem.empty()) log_->warn(problem);
        if (saveLock_.state() == SaveLock::State::Unlockable && !saveDir_.empty())
            log_->detail("save folder lock: " + saveLock_.problem() + "; playing without it");
        prefs_ = options_.memoryStore ? Preferences::inMemory() : Preferences::open(saveDir_, *log_, options_.store);
    }
    analytics_ = std::make_unique<Analytics>(saveDir_, log_.get());
    device_ = std::make_unique<Device>(*log_, options_.headless);
    scene_ = std::make_unique<Scene>(registry_, this, this);
    std::string err;
    if (std::filesystem::exists(assetsDir_ + "/scenes/build.json") && !buildOrder_.load(assetsDir_, err))
        log_->warn(err);
}

// Subsystems hear of the unload while the scene's objects still exist, and the scene is emptied
// while scene() and the services still work. The raw pointer list goes before the owned subsystems
// it points to. Preferences make their last commit in their own destructor, after this body, with
// the log still alive because it is declared earlier.
Runtime::~Runtime() {
    for (Subsystem* s : subsystems_) s->sceneUnloading(*this);
    scene_->clear();
    scene_.reset();
    subsystems_.clear();
    owned_.clear();
    if (analytics_) analytics_->flush();
    if (g_runtime == this) g_runtime = previous_;
}

// Drops only the pointer; an installed subsystem stays owned until the runtime ends. Do not call
// it from a subsystem callback, since the loops here iterate this same vector.
void Runtime::removeSubsystem(Subsystem* s) { std::erase(subsystems_, s); }

void Runtime::warn(const std::string& text) { log_->warn(text); }

AdvertService& Runtime::adverts() {
    if (!adverts_) adverts_ = std::make_unique<StandInAdvertService>(*this);
    return *adverts_;
}
void Runtime::setAdverts(std::unique_ptr<AdvertService> service) { adverts_ = std::move(service); }

// --- scenes -------------------------------------------------------------------------------------

void Runtime::loadScene(const std::string& name) { pendingLoad_ = std::make_pair(name, -1); }
// An empty name marks a request by index, which applyPendingLoad turns into a name.
void Runtime::loadScene(int buildIndex) { pendingLoad_ = std::make_pair(std::string(), buildIndex); }

// Replaces the scene during the call, so objects of the old scene must not be used afterwards. An
// unknown name fails before anything is unloaded.
bool Runtime::loadSceneNow(const std::string& name, std::string& error) {
    int index = buildOrder_.indexOf(name);
    if (index < 0) {
        error = "no scene named \"" + name + "\" in the build order (" + assetsDir_ + "/scenes/build.json)";
        return false;
    }
    return buildScene(name, assetsDir_ + "/" + buildOrder_.pathOf(index), index, error);
}

bool Runtime::loadSceneFile(const std::string& path, std::string& error) {
    // The index is looked up by the name taken from the path, so a file named like a listed scene
    // gets that scene's index, and others get a negative one.
    return buildScene(BuildOrder::nameFromPath(path), path, buildOrder_.indexOf(BuildOrder::nameFromPath(path)), error);
}

bool Runtime::buildScene(const std::string& name, const std::string& path, int index, std::string& error) {
    auto it = sceneDocs_.find(path);
    if (it == sceneDocs_.end()) {
        auto doc = std::make_shared<Json>();
        // A file that fails to read is not cached, so the next load tries it again, and the
        // current scene is still intact at this point.
        if (!readJsonFile(path, *doc, error)) return false;
        it = sceneDocs_.emplace(path, std::move(doc)).first;
    }
    std::shared_ptr<const Json> doc = it->second;  // kept alive through the load
    return buildSceneFrom(*doc, name, path, index, error);
}

bool Runtime::loadSceneDocument(const Json& doc, const std::string& name, int buildIndex, std::string& error) {
    // The bracketed name takes the place of a file path: "demo" becomes "<demo>". Such a document
    // is not cached.
    return buildSceneFrom(doc, name, "<" + name + ">", buildIndex, error);
}

bool Runtime::buildSceneFrom(const Json& doc, const std::string& name, const std::string& path, int index,
                             std::string& error) {
    // Subsystems are told first, while the old objects are still there to let go of.
    for (Subsystem* s : subsystems_) s->sceneUnloading(*this);
    scene_->unloadAllButKept();
    // A scene starts on a whole step: the same scene with the same input plays the same way
    // whatever ran before it.
    accumulator_ = 0;
    // Name and index change before the build, so code running during it sees the new scene. A
    // failed build does not restore the old ones, nor the old scene.
    activeName_ = name;
    activeIndex_ = index;
    SceneFileLoader loader(*scene_, [this](const std::string& p, std::string& e) { return templateDocument(p, e); });
    LoadResult r = loader.build(doc, path);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    return true;
}

void Runtime::applyPendingLoad() {
    if (!pendingLoad_) return;
    auto [name, index] = *pendingLoad_;
    // The request is copied out and cleared before the load, so a loadScene call made during the
    // load survives as the next request.
    pendingLoad_.reset();
    if (name.empty()) {
        name = buildOrder_.nameOf(index);
        if (name.empty()) {
            log_->warn("no scene at build index " + std::to_string(index) + "; staying in " + activeName_);
            return;
        }
    }
    std::string err;
    if (!loadSceneNow(name, err)) log_->warn("scene load failed: " + err);
}

// --- templates ----------------------------------------------------------------------------------

const Json* Runtime::templateDocument(const std::string& path, std::string& error) {
    auto it = templates_.find(path);
    // Only paths that passed the checks below are ever stored, so a hit needs no second check.
    if (it != templates_.end()) return it->second.get();
    // Resource paths are names inside the resources folder, never a way out of it.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
        // Two dots are refused anywhere in the path, even inside a name such as "a..b".
        error = "resource path \"" + path + "\" is not a plain path inside assets/resources";
        return nullptr;
    }
    std::string file = assetsDir_ + "/resources/" + path + ".json";
    if (!std::filesystem::exists(file)) {
        error = "no template at resource path \"" + path + "\" (" + file + ")";
        return nullptr;
    }
    auto doc = std::make_unique<Json>();
    if (!readJsonFile(file, *doc, error)) return nullptr;
    if (!doc->is_object() || !doc->contains("object")) {
        error = file + ": /: expected a template ({\"object\": {...}})";
        return nullptr;
    }
    // The map holds pointers, so the returned document stays where it is when later templates make
    // the map grow.
    return (templates_[path] = std::move(doc)).get();
}

SceneObject* Runtime::instantiate(const std::string& path, SceneObject* parent) {
    std::string err;
    const Json* doc = templateDocument(path, err);
    if (!doc) {
        log_->warn(err);
        return nullptr;
    }
    SceneFileLoader loader(*scene_, [this](const std::string& p, std::string& e) { return templateDocument(p, e); });
    LoadResult r = loader.buildTemplate(*doc, assetsDir_ + "/resources/" + path + ".json", parent);
    if (!r.ok) {
        log_->warn(r.error);
        return nullptr;
    }
    // A template yields its first root; one that builds no roots gives nullptr without a warning.
    return r.roots.empty() ? nullptr : r.roots.front();
}

// --- the frame ----------------------------------------------------------------------------------

void Runtime::frame(float dt) {
    Clock& c = scene_->clock();
    scene_->makeCurrent();
    c.frame += 1;
    c.frameDelta = dt;
    c.time += dt;

    // 1. Input for this frame.
    for (Subsystem* s : subsystems_) s->collectInput(*this);

    // 2. Physics at a fixed step, catching up at most maxStepsPerFrame steps after a stall.
    accumulator_ += dt;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short of it. With a
    // step of 0.02, a frame of 0.05 runs two steps and leaves 0.01, a step fraction of 0.5. A step
    // that calls restartPhysicsClock empties the accumulator and so ends the loop.
    while (accumulator_ + 1e-9 >= c.fixedStep) {
        accumulator_ -= c.fixedStep;
        // Reached only when one more step is due after the limit: with a limit of 8 and 50 steps
        // due, 8 run and the remaining time is dropped, so a stall does not carry over into later
        // frames.
        if (steps == maxStepsPerFrame) {
            accumulator_ = 0;
            break;
        }
        ++steps;
        scene_->runPhysicsSteps();
        c.inPhysics = true;
        for (Subsystem* s : subsystems_) s->physicsStep(*this);
        c.inPhysics = false;
    }
    // How far this frame's time is into the next step: moving bodies are drawn that far
    // between their last two steps.
    c.stepFraction = std::clamp(float(accumulator_ / c.fixedStep), 0.0f, 1.0f);

    // 3. Pointer presses, drags and releases.
    for (Subsystem* s : subsystems_) s->pointer(*this);

    // 4. Creation steps that are due, then every per-frame step.
    scene_->runCreationSteps();
    scene_->runFrameSteps();

    // 5. Timed sequences whose wait has passed.
    scene_->runSequences();
    for (Subsystem* s : subsystems_) s->lateFrame(*this);

    // 6. End of frame: destroys take effect, then a requested scene load happens.
    scene_->flushDestroys();
    // Runs after the destroys, outside the object steps, so no step loses its scene midway. The
    // endOfFrame calls below already see the new scene.
    applyPendingLoad();
    // A quit request only sets the flag; the frame still finishes and commits.
    if (device_->quitRequested()) quit_ = true;
    // Comes before the commit so that whatever subsystems write here is saved with the same frame.
    for (Subsystem* s : subsystems_) s->endOfFrame(*this);
    // Everything the frame wrote to the store reaches the file together: a win's coins, star
    // record and progress are never saved apart.
    prefs_->commit();
    // 7. Rendering is the host's, after this returns.
}

}  // namespace platform
