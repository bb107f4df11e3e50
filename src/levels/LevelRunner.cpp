#include "levels/LevelRunner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "bird/BirdMovement.h"
#include "level/GameManager.h"
#include "level/LevelEnd.h"
#include "level/Score.h"
#include "levels/LevelCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Numbers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"
#include "presentation/TipCard.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace levels {

namespace {

std::ostringstream g_discard;
constexpr double kTick = 1.0 / 60.0;  // the unit of a plan's times
constexpr int kDragTicks = 10;        // a drag moves over ten ticks, as the script runner's does

// A teaching level's tip card holds play until it is tapped: the player reads it first.
void readTip(platform::Runtime& rt) {
    if (auto* tips = rt.scene().findComponent<presentation::TipCard>(); tips && tips->isHolding()) tips->dismiss();
}

/// Rides on the bird: remembers what it strikes after the tap.
class FlightRecorder : public platform::Component {
public:
    std::vector<Contact> contacts;
    float since = 0;
    void onCollisionBegin(platform::SceneObject& other) override {
        contacts.push_back({other.tag(), other.name(), float(runtime().clock().time) - since});
    }
};

/// A menu of the real menu operations and nothing else: Play, and the one level button that
/// the level map would show for the level (the full main menu takes far longer to load).
nlohmann::ordered_json menuScene(int theme, int root) {
    using J = nlohmann::ordered_json;
    auto button = [](const std::string& name, const std::string& op) {
        return J{{"name", name},
                 {"components", J::array({{{"type", "Button"}, {"onPress", J::array({{{"target", "menu"}, {"operation", op}}})}}})}};
    };
    J level = button(progress::toText(root + 1), "startSelectedLevel");
    level["children"] = J::array({{{"name", "Lock"}, {"active", false}}, {{"name", "Star1"}}});
    J group = {{"name", progress::themeSceneName(theme)}, {"children", J::array({level})}};
    return {{"objects", J::array({{{"id", "menu"}, {"name", "Menu"}, {"components", J::array({{{"type", "MenuManager"}}})}},
                                  button("Play", "startGame"), group})}};
}

}  // namespace

const char* routeName(Route r) {
    switch (r) {
        case Route::LevelMap: return "level map";
        case Route::Play: return "Play";
        case Route::Next: return "Next";
        case Route::Retry: return "Retry";
    }
    return "?";
}

Plan solutionPlan(const LevelDesc& L) {
    Plan p;
    for (size_t s = 0; s < L.solution.size(); ++s) p.moves.push_back({int(s), L.solution[s]});
    p.tapFrame = L.tapFrame;
    p.maxFrames = L.tapFrame + 360;  // six seconds of flight; the longest winning flight takes about four
    return p;
}

Plan untouchedPlan(const LevelDesc& L) {
    Plan p = solutionPlan(L);
    p.moves.clear();
    return p;
}

/// Frame times of one play: even at `fps`, or uneven around it from a fixed seed.
class LevelRunner::Clock {
public:
    explicit Clock(const Timing& t) : fps_(t.fps > 0 ? t.fps : 60), jitter_(t.jitterSeed != 0), rng_(t.jitterSeed) {}
    double next() {
        double dt = 1.0 / fps_;
        if (jitter_) dt *= 0.5 + rng_.range(0.0f, 1.0f);
        return dt;
    }

private:
    int fps_;
    bool jitter_;
    platform::Random rng_;
};

LevelRunner::LevelRunner(const std::string& assetsDir) : registry_(std::make_unique<platform::ComponentRegistry>()) {
    app::registerAllComponents(*registry_);
    registry_->add<FlightRecorder>("FlightRecorder");
    platform::RuntimeOptions o;
    o.assetsDir = assetsDir;
    o.memoryStore = true;
    o.quietLog = true;
    rt_ = std::make_unique<platform::Runtime>(*registry_, o);
    runner_ = std::make_unique<platform::ScriptRunner>(*rt_, g_discard);
    app::installHeadlessServices(*rt_, *runner_);
}

LevelRunner::~LevelRunner() = default;

void LevelRunner::prepareStore() {
    auto& p = rt_->prefs();
    p.clear();
    // First-play hints done; the default bird and hat, as the shop leaves them.
    p.setInt(progress::keys::IsFirstBuild, 1);
    p.setString(progress::keys::SelectedBird, "Default");
    p.setString(progress::keys::SelectedItem, "DefaultItem");
    rt_->log().clear();
}

void LevelRunner::prepareLevelMap(int root) {
    prepareStore();
    auto& p = rt_->prefs();
    p.setInt(progress::keys::StartIndex, 1);
    p.setString(progress::keys::SelectedLevel, progress::toText(root + 1));
    p.setInt(progress::keys::IsRestarted, 1);
}

void LevelRunner::settleLoad(Clock& clock) {
    for (int i = 0; i < 3 && rt_->hasPendingLoad(); ++i) rt_->frame(float(clock.next()));
}

bool LevelRunner::fromMenu(Route route, int theme, int root, Clock& clock, std::string& error) {
    auto& p = rt_->prefs();
    int g = progress::globalIndex(root, theme);
    if (route == Route::Next) {
        if (g == 0) return error = "the first level has no level before", false;
        --g;
    }
    p.setInt(progress::keys::ProgressedLevel, g);
    p.setString(progress::keys::ProgressedTheme, progress::themeSceneName(g / progress::kLevelsPerTheme + 1));
    platform::Json menu = platform::Json::parse(menuScene(theme, root).dump());
    if (!rt_->loadSceneDocument(menu, std::string(progress::kMainMenu), 0, error)) return false;
    rt_->frame(float(clock.next()));  // the menu's creation steps
    platform::SceneObject* control = route == Route::LevelMap ? runner_->find(progress::themeSceneName(theme) + "/" + progress::toText(root + 1))
                                                              : runner_->find("Play");
    if (!control || !platform::ui().press(*control)) return error = "the menu control could not be pressed", false;
    rt_->frame(float(clock.next()));  // the scene load happens at the end of this frame
    settleLoad(clock);
    if (rt_->activeSceneName() == progress::kMainMenu) return error = "the menu did not open the level", false;
    return true;
}

RunResult LevelRunner::play(Route route, int theme, int root, const Plan& plan, const Plan* before, bool recordPath) {
    prepareStore();
    Clock clock(plan.timing);
    RunResult r;
    if (route == Route::Next && !before) {
        r.error = "Next needs the plan of the level before";
        return r;
    }
    if (!fromMenu(route, theme, root, clock, r.error)) return r;
    if (route == Route::Next) {
        RunResult prior = playLevel(*before, clock, false);
        if (!prior.finished || prior.stars == 0) {
            r.error = "the level before was not passed (" + std::to_string(prior.stars) + " stars) " + prior.error;
            return r;
        }
        auto* score = rt_->scene().findComponent<level::Score>();
        platform::SceneObject* next = score ? score->nextLevelBtn.get() : nullptr;
        if (!next || !platform::ui().press(*next)) {
            r.error = "the end screen's Next could not be pressed";
            return r;
        }
        settleLoad(clock);
    } else if (route == Route::Retry) {
        Plan idle = plan;
        idle.moves.clear();
        RunResult first = playLevel(idle, clock, false);
        r.untouchedFinished = first.finished;
        r.untouchedStars = first.stars;
        auto* score = rt_->scene().findComponent<level::Score>();
        platform::SceneObject* retry = score ? score->tryAgainBtn.get() : nullptr;
        if (first.finished) {
            // The end screen's Retry.
            if (!retry || !platform::ui().press(*retry)) {
                r.error = "the end screen's Retry could not be pressed";
                return r;
            }
        } else if (auto* game = rt_->scene().findComponent<level::GameManager>()) {
            game->tryAgain();  // the top bar's Retry, during play
        }
        rt_->frame(float(clock.next()));  // the reload happens at the end of this frame
        settleLoad(clock);
    }
    RunResult result = playLevel(plan, clock, recordPath);
    result.untouchedFinished = r.untouchedFinished;
    result.untouchedStars = r.untouchedStars;
    return result;
}

RunResult LevelRunner::play(const nlohmann::ordered_json& doc, int buildIndex, int root, const Plan& plan, bool recordPath) {
    prepareLevelMap(root);
    RunResult r;
    platform::Json plain = platform::Json::parse(doc.dump());
    if (!rt_->loadSceneDocument(plain, progress::themeSceneName(buildIndex), buildIndex, r.error)) return r;
    Clock clock(plan.timing);
    return playLevel(plan, clock, recordPath);
}

bool LevelRunner::openThemeStart(int theme, std::string& error) {
    prepareStore();
    Clock clock(Timing{});
    return fromMenu(Route::LevelMap, theme, 0, clock, error);
}

bool LevelRunner::openThemeStart(const nlohmann::ordered_json& doc, int buildIndex, std::string& error) {
    prepareLevelMap(0);
    return rt_->loadSceneDocument(platform::Json::parse(doc.dump()), progress::themeSceneName(buildIndex), buildIndex, error);
}

RunResult LevelRunner::playOpenLevel(const Plan& plan) {
    Clock clock(plan.timing);
    return playLevel(plan, clock, false);
}

bool LevelRunner::open(const std::string& scene, int root, std::string& error) {
    prepareLevelMap(root);
    if (!rt_->loadSceneNow(scene, error)) return false;
    runner_->frames(3);
    return true;
}

/// One level in play with a plan: the player's actions fed to the input queue frame by frame,
/// and the watch over the bird that decides when the play is over.
class LevelRunner::Session {
public:
    Session(platform::Runtime& rt, const Plan& plan, bool recordPath)
        : rt_(rt), plan_(plan), recordPath_(recordPath), in_(platform::Input::of(rt)), physics_(platform::PhysicsSystem::of(rt)) {
        // The player's actions, in ticks from the level's start: drag k presses at tick 3 + 12k
        // (after the delay), moves on each of the next ten ticks and lets go on the eleventh; the
        // tap presses at tapFrame + 1 and lets go a tick later. At 60 frames per second, an action
        // at tick n reaches the game in the level's frame n.
        for (size_t k = 0; k < plan.moves.size(); ++k) drags_.push_back({(3.0 + 12.0 * double(k) + plan.timing.dragDelay) * kTick, {}, {}});
        tapAt_ = (plan.tapFrame + 1) * kTick;
        endAt_ = plan.maxFrames * kTick;
    }

    RunResult run(Clock& clock) {
        if (!in_ || !physics_) return r_.error = "no input or physics", r_;
        while (true) {
            const double dt = clock.next();
            const double frameEnd = t_ + dt + 1e-9;
            // Actions due by the end of this frame go into the input queue before it.
            if (!sendDrags(frameEnd) || !sendTap(frameEnd, dt)) return r_;
            readTip(rt_);
            rt_.frame(float(dt));
            t_ += dt;
            ++r_.frames;
            if (r_.misplaced) return r_;
            if (!watch()) break;
        }
        finish();
        return r_;
    }

private:
    struct Drag {
        double press;
        platform::Vec2 from, to;  // screen pixels
        int sent = -1;            // events sent: 0 press, 1 … 10 moves, 11 release
    };

    static platform::Vec2 screenOf(platform::Vec2 w) {
        platform::Camera* cam = platform::Camera::main();
        return cam ? cam->worldToScreenPoint(w).xy() : platform::Vec2{};
    }

    // Sticks in scene order, as a player sees them when the first drag starts (or at the tap):
    // each where it starts, which must be clear of every other piece.
    void takeSticks() {
        if (sticksTaken_) return;
        sticksTaken_ = true;
        for (platform::SceneObject* s : rt_.scene().findAllByTag("Stick")) {
            sticks_.push_back(s->id());
            if (!physics_->overlapsIfMoved(*s, {}).empty()) r_.sticksStartClear = false;
        }
    }

    bool sendDrags(double frameEnd) {
        using K = platform::InputEvent::Kind;
        for (size_t k = 0; k < drags_.size(); ++k) {
            Drag& d = drags_[k];
            while (d.sent < kDragTicks + 1 && frameEnd >= d.press + (d.sent + 1) * kTick) {
                if (d.sent < 0) {
                    takeSticks();
                    const StickMove& m = plan_.moves[k];
                    if (m.stick < 0 || m.stick >= int(sticks_.size())) {
                        r_.error = "the plan moves stick " + std::to_string(m.stick) + " of " + std::to_string(sticks_.size());
                        return false;
                    }
                    platform::SceneObject* s = rt_.scene().get(sticks_[size_t(m.stick)]);
                    if (!s) {
                        d.sent = kDragTicks + 1;
                        break;
                    }
                    // Pressed inside its outline, and moved so that its origin comes to the place.
                    const platform::Vec2 grab = physics_->pressPointOf(*s);
                    d.from = screenOf(grab);
                    d.to = screenOf(grab + (m.to - s->position().xy()));
                    in_->push({K::PointerDown, d.from, 0});
                } else if (d.sent < kDragTicks) {
                    in_->push({K::PointerMove, d.from + (d.to - d.from) * (float(d.sent + 1) / kDragTicks), 0});
                } else {
                    in_->push({K::PointerUp, d.to, 0});
                }
                ++d.sent;
            }
        }
        return true;
    }

    bool sendTap(double frameEnd, double dt) {
        using K = platform::InputEvent::Kind;
        while (tapSent_ < 1 && frameEnd >= tapAt_ + (tapSent_ + 1) * kTick) {
            auto* bird = rt_.scene().findComponent<bird::BirdMovement>();
            if (!bird) return r_.error = "no bird in the level", false;
            if (tapSent_ < 0) {
                takeSticks();
                for (platform::ObjectId id : sticks_)
                    if (platform::SceneObject* s = rt_.scene().get(id)) r_.sticksAtTap.push_back(s->position().xy());
                if (plan_.stopIfMisplaced && misplaced()) return r_.misplaced = true, false;
                birdId_ = bird->object().id();
                recorder_ = &bird->object().addComponent<FlightRecorder>();
                recorder_->since = float(rt_.clock().time + dt);
            }
            in_->push({tapSent_ < 0 ? K::PointerDown : K::PointerUp, screenOf(bird->object().position().xy()), 0});
            ++tapSent_;
            if (tapSent_ == 0) r_.tapTime = float(t_ + dt);
        }
        return true;
    }

    /// Whether a stick the plan moves rests elsewhere than its place when the bird is tapped.
    bool misplaced() const {
        for (const StickMove& m : plan_.moves)
            if (m.stick < 0 || size_t(m.stick) >= r_.sticksAtTap.size() || r_.sticksAtTap[size_t(m.stick)] != m.to) return true;
        return false;
    }

    /// After each frame: false once the play is over.
    bool watch() {
        platform::SceneObject* b = tapSent_ >= 0 ? rt_.scene().get(birdId_) : nullptr;
        if (b) {
            if (recordPath_) r_.path.push_back(b->position().xy());
            if (plan_.reach) markReach(b->position().xy());
        }
        if (settleFrames_ >= 0) return --settleFrames_ >= 0;  // the contact that ended it settles
        if (tapSent_ >= 1 && b) {
            const platform::Vec2 p = b->position().xy();
            // A bird that has come to rest (on a stick, in a corner) never reaches the nest.
            if ((p - restAt_).length() > 0.02f) restAt_ = p, restSince_ = t_;
            if (t_ - restSince_ > 0.75 && t_ > r_.tapTime + 1.0) return false;
            // Nor does a bird that has left the board's frame.
            if (p.x < kBoardLeft - 1 || p.x > kBoardRight + 1 || p.y < kBoardBottom - 1.5f || p.y > kBoardTop + 2) {
                r_.leftBoard = true;
                return false;
            }
        }
        auto* gm = rt_.scene().findComponent<level::GameManager>();
        if (gm && gm->isLevelFinished) {
            r_.finished = true;
            r_.endTime = float(t_);
            settleFrames_ = 3;  // a deadly touch right after the goal counts
            return true;
        }
        return t_ < endAt_;
    }

    void markReach(platform::Vec2 bird) {
        // Along the way from the last frame's place too: a fast bird covers more than a cell.
        const platform::Vec2 from = markedBird_ ? lastBird_ : bird;
        const int steps = std::max(1, int(std::ceil((bird - from).length() / 0.2f)));
        for (int k = 1; k <= steps; ++k) plan_.reach->mark(from + (bird - from) * (float(k) / float(steps)), kBirdReach + kReachMargin);
        lastBird_ = bird, markedBird_ = true;
        for (const auto& pose : physics_->world().poses())
            if ((pose.position - bird).length() > 1e-4f) plan_.reach->mark(pose.position, kBodyReach + kReachMargin);
    }

    void finish() {
        auto* score = rt_.scene().findComponent<level::Score>();
        r_.stars = score ? score->starCount : 0;
        if (auto* gm = rt_.scene().findComponent<level::GameManager>()) {
            r_.end = gm->levelEnd.empty() ? std::string(level::ends::Flying) : gm->levelEnd;
            r_.endOn = gm->levelEndOn;
            r_.endFrame = gm->levelEnd.empty() ? gm->levelFrame() : gm->levelEndFrame;
        }
        if (platform::SceneObject* b = rt_.scene().get(birdId_))
            if (auto* rec = b->getComponent<FlightRecorder>(); rec && rec == recorder_) r_.contacts = rec->contacts;
    }

    platform::Runtime& rt_;
    const Plan& plan_;
    bool recordPath_;
    platform::Input* in_;
    platform::PhysicsSystem* physics_;
    RunResult r_;
    std::vector<Drag> drags_;
    double tapAt_ = 0, endAt_ = 0, t_ = 0;
    std::vector<platform::ObjectId> sticks_;
    bool sticksTaken_ = false;
    int tapSent_ = -1;  // 0 press, 1 release
    platform::ObjectId birdId_{};
    FlightRecorder* recorder_ = nullptr;
    int settleFrames_ = -1;
    platform::Vec2 restAt_{1e9f, 1e9f};  // where the bird has lingered since restSince_
    platform::Vec2 lastBird_{};          // where the reach was last marked
    bool markedBird_ = false;
    double restSince_ = 0;
};

bool LevelRunner::open(const PreparedLevel& level, std::string& error) {
    prepareLevelMap(level.root);
    if (!rt_->loadSceneDocument(level.doc, progress::themeSceneName(level.theme), level.theme, error)) return false;
    runner_->frames(3);
    return true;
}

RunResult LevelRunner::playLevel(const Plan& plan, Clock& clock, bool recordPath) {
    Session session(*rt_, plan, recordPath);
    return session.run(clock);
}

RunResult LevelRunner::play(const PreparedLevel& level, const Plan& plan, bool recordPath) {
    prepareLevelMap(level.root);
    RunResult r;
    if (!rt_->loadSceneDocument(level.doc, progress::themeSceneName(level.theme), level.theme, r.error)) return r;
    Clock clock(plan.timing);
    return playLevel(plan, clock, recordPath);
}

}  // namespace levels
