/*
 * Plays a level without a window by pushing pointer events into the runtime and stepping it frame
 * by frame. One runtime serves run after run: the preferences are reset, a scene is loaded from a
 * file or from memory, and playLoaded drags the sticks, taps the bird and watches for the end. The
 * reset has to come before the load, because the chosen root reaches the scene through the
 * preferences.
 */
#include "app/levels/LevelRunner.h"

#include <sstream>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace levels {

namespace {
// The script runner needs a stream for its output; here it only steps frames, and the text is not
// read.
std::ostringstream g_discard;
}

LevelRunner::LevelRunner(const std::string& assetsDir) : registry_(std::make_unique<platform::ComponentRegistry>()) {
    app::registerAllComponents(*registry_);
    platform::RuntimeOptions o;
    o.assetsDir = assetsDir;
    o.memoryStore = true;
    o.quietLog = true;
    rt_ = std::make_unique<platform::Runtime>(*registry_, o);
    runner_ = std::make_unique<platform::ScriptRunner>(*rt_, g_discard);
    app::installHeadlessServices(*rt_, *runner_);
}

// Defined here because the header only declares the classes behind the three pointers, and
// deleting them needs the full types. The members go in reverse order: runner, runtime, then the
// registry that the runtime was built on.
LevelRunner::~LevelRunner() = default;

// Clearing first keeps one run's progress out of the next. Roots count from 0 but the stored level
// from 1, so root 4 is saved as the text "5".
void LevelRunner::prepareStore(int root) {
    auto& p = rt_->prefs();
    p.clear();
    // Level-map mode on the wanted root; first-play hints done; the default bird and hat.
    p.setInt(progress::keys::StartIndex, 1);
    p.setString(progress::keys::SelectedLevel, progress::toText(root + 1));
    p.setInt(progress::keys::IsFirstBuild, 1);
    p.setInt(progress::keys::IsRestarted, 1);
    p.setString(progress::keys::SelectedBird, "Default");
    p.setString(progress::keys::SelectedItem, "DefaultItem");
    rt_->log().clear();
}

RunResult LevelRunner::play(const std::string& scene, int root, const Plan& plan, bool recordPath) {
    prepareStore(root);
    RunResult r;
    if (!rt_->loadSceneNow(scene, r.error)) return r;
    return playLoaded(plan, recordPath);
}

RunResult LevelRunner::play(const nlohmann::ordered_json& doc, int buildIndex, int root, const Plan& plan, bool recordPath) {
    prepareStore(root);
    RunResult r;
    // The document uses the JSON type that keeps key order and the runtime takes another, so it is
    // converted by writing it out and parsing it again.
    platform::Json plain = platform::Json::parse(doc.dump());
    if (!rt_->loadSceneDocument(plain, progress::themeSceneName(buildIndex), buildIndex, r.error)) return r;
    return playLoaded(plan, recordPath);
}

// The scene stays loaded after the call, so a caller can go on with it through runtime().
bool LevelRunner::open(const std::string& scene, int root, std::string& error) {
    prepareStore(root);
    if (!rt_->loadSceneNow(scene, error)) return false;
    runner_->frames(3);
    return true;
}

RunResult LevelRunner::playLoaded(const Plan& plan, bool recordPath) {
    using platform::InputEvent;
    RunResult r;
    platform::Runtime& rt = *rt_;
    platform::Input* in = platform::Input::of(rt);
    runner_->frames(2);  // creation steps: the level opens and the bird is placed
    int frame = 2;
    platform::Camera* cam = platform::Camera::main();
    if (!cam || !in) {
        r.error = "the scene has no camera";
        return r;
    }
    auto screenOf = [&](platform::Vec2 w) { return cam->worldToScreenPoint(w).xy(); };
    // Sticks in scene order, taken once as a player sees them at the start.
    std::vector<platform::ObjectId> sticks;
    // Ids are kept instead of pointers, since an object may disappear while frames run. A stick
    // that is gone is skipped and costs no frames.
    for (platform::SceneObject* s : rt.scene().findAllByTag("Stick")) sticks.push_back(s->id());
    for (const StickMove& m : plan.moves) {
        if (m.stick < 0 || m.stick >= int(sticks.size())) {
            r.error = "the plan moves stick " + std::to_string(m.stick) + " of " + std::to_string(sticks.size());
            return r;
        }
        platform::SceneObject* s = rt.scene().get(sticks[size_t(m.stick)]);
        if (!s) continue;
        // Pick it up where it lies, drag it straight over as a player would, put it down
        // (the same twelve frames as the script runner's drag).
        platform::Vec2 from = screenOf(s->position().xy());
        platform::Vec2 to = screenOf(m.to);
        in->push({InputEvent::Kind::PointerDown, from, 0});
        runner_->frames(1);
        for (int i = 1; i <= 10; ++i) {
            in->push({InputEvent::Kind::PointerMove, from + (to - from) * (float(i) / 10), 0});
            runner_->frames(1);
        }
        in->push({InputEvent::Kind::PointerUp, to, 0});
        runner_->frames(1);
        // One frame for the press, ten for the moves and one for the release: the first drag takes
        // the count from 2 to 14.
        frame += 12;
    }
    // If the drags have already passed tapFrame, the tap follows at once.
    if (frame < plan.tapFrame) {
        runner_->frames(plan.tapFrame - frame);
        frame = plan.tapFrame;
    }
    auto* bird = rt.scene().findComponent<bird::BirdMovement>();
    if (!bird) {
        r.error = "no bird in the level";
        return r;
    }
    platform::ObjectId birdId = bird->object().id();
    platform::Vec2 at = screenOf(bird->object().position().xy());
    in->push({InputEvent::Kind::PointerDown, at, 0});
    runner_->frames(1);
    // The release gets no frame of its own here; the first pass of the loop below handles it and
    // records the first point of the path.
    in->push({InputEvent::Kind::PointerUp, at, 0});
    frame += 1;
    // If the frames run out, `finished` stays false, but the stars gathered so far are still
    // reported. A bird that no longer exists adds no points, so the path can be shorter than the
    // flight.
    for (; frame < plan.maxFrames; ++frame) {
        runner_->frames(1);
        if (recordPath)
            if (platform::SceneObject* b = rt.scene().get(birdId)) r.path.push_back(b->position().xy());
        auto* gm = rt.scene().findComponent<level::GameManager>();
        if (gm && gm->isLevelFinished) {
            // Let the contact that ended it settle (a deadly touch right after the goal counts).
            runner_->frames(3);
            r.finished = true;
            break;
        }
    }
    auto* score = rt.scene().findComponent<level::Score>();
    r.stars = score ? score->starCount : 0;
    r.frames = frame;
    return r;
}

}  // namespace levels
