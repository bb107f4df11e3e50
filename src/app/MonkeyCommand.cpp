/*
 * Plays seeded random input against the headless game and stops at a fault: a runtime warning, a
 * frame over the time limit or a scene that does not load. runMonkey plays in this process or
 * forks workers; either way runOne builds a runtime and hands it to a Monkey. The Monkey draws one
 * action at a time, notes it, pushes its events and runs checked frames. The note and the input
 * number are also kept in globals, so that a crash can still say what was being played.
 */
#include "app/MonkeyCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/ComponentTable.h"
#include "app/SecondCopy.h"
#include "app/Setup.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/WindowHost.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Numbers.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Subsystem.h"
#include "platform/services/Log.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Ui.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define PERCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// Nested rather than joined to the condition above, because a compiler without __has_feature could
// not parse the call even behind a defined() test.
#define PERCH_SANITIZED 1
#endif
#endif
#ifdef PERCH_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace app {

namespace {

using platform::InputEvent;
using platform::Vec2;
using Kind = InputEvent::Kind;

// What a crash prints, from a signal handler: only plain memory, written with write(2).
char g_crashNote[256] = "";
// A signal handler may read this type while the main code is writing it. Zero means that no random
// input has started yet.
volatile std::sig_atomic_t g_input = 0;

void writeCrashNote() {
    char line[320];
    int n = std::snprintf(line, sizeof line, "perch monkey: crashed at input %ld %s\n", long(g_input), g_crashNote);
    // snprintf returns the length the whole text would need, so the count is capped at 319, the
    // most the buffer holds before its terminator.
    if (n > 0) (void)!write(2, line, size_t(std::min(n, int(sizeof line) - 1)));
}

// Prints the note, then restores the default action and raises the signal again, so the process
// still dies by that signal. A parent waiting in runMonkey then sees no normal exit and counts the
// worker as failed.
void onFatalSignal(int sig) {
    writeCrashNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installCrashNotes() {
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onFatalSignal);
#ifdef PERCH_SANITIZED
    // A sanitizer may end the process without raising any of the signals above, so its own
    // callback prints the note too.
    __sanitizer_set_death_callback(writeCrashNote);
#endif
}

/// Counts scene loads (each one unloads the scene before it).
struct LoadCounter : platform::Subsystem {
    long long loads = 0;
    void sceneUnloading(platform::SceneContext&) override { ++loads; }
};

/// The seeded player: one random input at a time, each a few frames long.
class Monkey {
public:
    Monkey(platform::Runtime& rt, platform::Input& input, const MonkeyOptions& o)
        : rt_(rt), input_(input), options_(o), random_(platform::Random(o.seed).next()) {}
    // (Seeds one apart would otherwise play the same sequence one step apart.)

    /// Runs every input; false with `fault` set at the first one that went wrong.
    bool run(std::string& fault) {
        // The game starts where a player's first run does (the first scene of the build order,
        // which stores the chosen bird and hat), then plays in the chosen scenes.
        if (!enterScene(rt_.buildOrder().nameOf(0), fault)) return false;
        frames(2);
        // With the default set, the whole build order, the first scene is itself a chosen one and
        // play goes on there. With a smaller set, a member is drawn at random.
        if (std::find(scenes().begin(), scenes().end(), rt_.activeSceneName()) == scenes().end() &&
            !enterScene(pick(scenes()), fault))
            return false;
        for (long long i = 0; i < options_.inputs; ++i) {
            // Set before the input is played and counted from 1, so a crash or fault carries the
            // number that `--inputs` needs to reach it again.
            g_input = std::sig_atomic_t(i + 1);
            inputNumber_ = i + 1;
            oneInput();
            if (!fault_.empty()) return fault = fault_, false;
            if (std::find(scenes().begin(), scenes().end(), rt_.activeSceneName()) == scenes().end()) {
                // The game went to a scene outside the chosen set: back into the set.
                std::string err;
                if (!enterScene(pick(scenes()), err)) return fault = err, false;
            }
        }
        return true;
    }

    long long frames() const { return frames_; }
    long long inputsRun() const { return inputNumber_; }
    const std::string& lastInput() const { return what_; }

private:
    const std::vector<std::string>& scenes() const { return options_.scenes; }

    // The list must not be empty, as its size is the divisor. runOne refuses an empty scene list
    // and target() tests its own lists first.
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(random_.next() % v.size())]; }
    // Both ends are included: between(0, 99) takes the remainder by 100. `hi` must not be below
    // `lo`.
    int between(int lo, int hi) { return lo + int(random_.next() % uint64_t(hi - lo + 1)); }
    float uniform(float lo, float hi) { return random_.range(lo, hi); }

    // Loads the scene at once and runs its first frame, so `error` is set either by a failed load
    // or by a fault in that frame. The note comes first, so a crash while loading names the scene.
    bool enterScene(const std::string& name, std::string& error) {
        note("scene " + name);
        std::string err;
        if (!rt_.loadSceneNow(name, err)) return error = "scene " + name + " did not load: " + err, false;
        frame();
        if (!fault_.empty()) return error = fault_, false;
        return true;
    }

    void note(const std::string& what) {
        what_ = what;
        // Copied into the fixed buffer now, since the crash handler reads plain memory only; a
        // longer text is cut at 255 characters. The scene named is the one active at this moment,
        // which during a switch is the one being left.
        std::snprintf(g_crashNote, sizeof g_crashNote, "of seed %llu (%s, in %s)", (unsigned long long)options_.seed,
                      what_.c_str(), rt_.activeSceneName().c_str());
    }

    /// One frame, checked: no warning of the runtime's own, no frame slower than the limit.
    void frame() {
        // Once a fault is known no more frames run: the rest of a drag still pushes its events,
        // but the game stays as the fault left it.
        if (!fault_.empty()) return;
        auto start = std::chrono::steady_clock::now();
        rt_.frame(platform::ScriptRunner::kFrameSeconds);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames_;
        // The first warning is kept. Lines logged since the previous frame, such as those of a
        // scene load, are judged here as well.
        for (const std::string& line : rt_.log().lines())
            if (line.rfind("warning: ", 0) == 0 && fault_.empty()) fault_ = line;
        // Emptied each time, so that a frame is not blamed for older lines and the log does not
        // grow over a long run.
        rt_.log().clear();
        if (fault_.empty() && seconds > options_.slowFrameSeconds)
            fault_ = "a frame took " + std::to_string(seconds) + " s";
    }
    void frames(int n) {
        for (int i = 0; i < n && fault_.empty(); ++i) frame();
    }

    Vec2 screen() const { return rt_.screenSize(); }
    Vec2 anywhere() { return {uniform(0, screen().x), uniform(0, screen().y)}; }

    /// Where a player would touch an object: its user-interface box, or its place in the world.
    bool screenPointOf(const platform::SceneObject& o, Vec2& out) {
        platform::ScreenBox box;
        if (platform::screenBoxOf(o, screen(), box)) {
            // The box counts y from the top and the pointer from the bottom, hence the flip: on a
            // screen 600 high, a box at y 100 with height 50, hit at its middle, gives 600 - 125 =
            // 475. The 0.2 to 0.8 range keeps the point off the edges.
            out = {box.x + uniform(0.2f, 0.8f) * box.w, screen().y - (box.y + uniform(0.2f, 0.8f) * box.h)};
            return true;
        }
        platform::Camera* cam = platform::Camera::main();
        // `out` is left untouched, so aimed() keeps the random point it started with.
        if (!cam) return false;
        out = cam->worldToScreenPoint(o.position()).xy();
        return true;
    }

    /// Something a player would aim at: mostly a piece of the board (an active collider), now
    /// and then an active button.
    const platform::SceneObject* target() {
        std::vector<const platform::SceneObject*> buttons, pieces;
        for (platform::Button* b : rt_.scene().findAllComponents<platform::Button>())
            if (b->interactable) buttons.push_back(&b->object());
        for (platform::Collider2D* c : rt_.scene().findAllComponents<platform::Collider2D>()) pieces.push_back(&c->object());
        // Buttons often load a scene (Menu, Retry, Play): a player presses one now and then.
        bool button = !buttons.empty() && (pieces.empty() || random_.next() % 16 == 0);
        // With 5 buttons and 20 pieces a button is drawn about one time in 16, not one in 5. With
        // no pieces, as a menu may have, it is always a button; with neither, the result is null.
        if (button) return pick(buttons);
        return pieces.empty() ? nullptr : pick(pieces);
    }

    Vec2 aimed(std::string& name) {
        // The random point is the fallback: it and the name "anywhere" stand when there is no
        // target or the target has no place on the screen.
        Vec2 p = anywhere();
        name = "anywhere";
        if (const platform::SceneObject* o = target())
            if (screenPointOf(*o, p)) name = o->path();
        return p;
    }

    static std::string at(Vec2 p) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", double(p.x), double(p.y));
        return buffer;
    }

    // Press and release go into separate frames, so the game runs one whole frame with the pointer
    // held.
    void tap(Vec2 p, bool touch) {
        input_.push({touch ? Kind::TouchDown : Kind::PointerDown, p, 0});
        frame();
        input_.push({touch ? Kind::TouchUp : Kind::PointerUp, p, 0});
        frame();
    }

    void drag(Vec2 from, Vec2 to, bool touch, int steps, bool cancel) {
        input_.push({touch ? Kind::TouchDown : Kind::PointerDown, from, 0});
        frame();
        for (int i = 1; i <= steps; ++i) {
            // Four steps put the moves at 1/4, 2/4, 3/4 and the full way, so the pointer is
            // already at `to` when it is released there.
            input_.push({touch ? Kind::TouchMove : Kind::PointerMove, from + (to - from) * (float(i) / float(steps)), 0});
            frame();
        }
        // Only a touch can be cancelled; a pointer drag ends with a release whatever `cancel`
        // says.
        input_.push({touch ? (cancel ? Kind::TouchCancel : Kind::TouchUp) : Kind::PointerUp, to, 0});
        frame();
    }

    /// Several fingers down, moving and lifting in a random order.
    void touchSequence() {
        int fingers = between(1, 3);
        std::vector<Vec2> where(static_cast<size_t>(fingers));
        // Tracks which fingers are held, so that a finger moves or lifts only after it went down
        // and never goes down twice in a row.
        std::vector<bool> down(static_cast<size_t>(fingers), false);
        int steps = between(2, 10);
        for (int s = 0; s < steps; ++s) {
            int f = between(0, fingers - 1);
            size_t k = size_t(f);
            if (!down[k]) {
                std::string ignored;
                where[k] = random_.next() % 2 ? aimed(ignored) : anywhere();
                input_.push({Kind::TouchDown, where[k], f});
                down[k] = true;
            } else if (random_.next() % 3 == 0) {
                // A held finger lifts one time in three, and one lift in four is a cancel, so
                // about 1 step in 12 cancels it.
                input_.push({random_.next() % 4 == 0 ? Kind::TouchCancel : Kind::TouchUp, where[k], f});
                down[k] = false;
            } else {
                where[k] = where[k] + Vec2{uniform(-80, 80), uniform(-80, 80)};
                input_.push({Kind::TouchMove, where[k], f});
            }
            frame();
        }
        // Lifts whatever is still held, so the next input does not start with a finger left on the
        // screen.
        for (int f = 0; f < fingers; ++f)
            if (down[size_t(f)]) input_.push({Kind::TouchUp, where[size_t(f)], f});
        frame();
    }

    // Out of 100 rolls: 35 aimed taps, 5 blind taps, 28 drags, 8 touch sequences, 1 back, 22 waits
    // and 1 scene switch. Each action is noted before it is played. All draws come from one
    // generator, so adding, dropping or reordering one changes what a given seed plays from there
    // on.
    void oneInput() {
        int roll = between(0, 99);
        bool touch = random_.next() % 2;
        std::string name;
        if (roll < 35) {
            Vec2 p = aimed(name);
            note(std::string(touch ? "touch " : "") + "tap " + name + " at " + at(p));
            tap(p, touch);
        } else if (roll < 40) {
            Vec2 p = anywhere();
            note(std::string(touch ? "touch " : "") + "tap at " + at(p));
            tap(p, touch);
        } else if (roll < 68) {
            Vec2 from = aimed(name);
            Vec2 to = random_.next() % 2 ? anywhere() : from + Vec2{uniform(-200, 200), uniform(-200, 200)};
            bool cancel = touch && random_.next() % 8 == 0;
            int steps = between(1, 12);
            note(std::string(touch ? "touch " : "") + "drag " + name + " from " + at(from) + " to " + at(to) +
                 (cancel ? " cancelled" : ""));
            drag(from, to, touch, steps, cancel);
        } else if (roll < 76) {
            note("touch sequence");
            touchSequence();
        } else if (roll < 77) {
            note("back");
            // Pressed directly, without a pointer event. Where there is no back control, the input
            // is just one frame.
            if (platform::SceneObject* back = platform::WindowHost::backControl(rt_)) platform::ui().press(*back);
            frame();
        } else if (roll < 99) {
            int n = between(1, 20);
            note("wait " + std::to_string(n) + " frames");
            frames(n);
        } else {
            const std::string& next = pick(scenes());
            note("switch to " + next);
            // Unlike enterScene, this takes no result from the load; its outcome is judged by the
            // checked frame that follows.
            rt_.loadScene(next);
            frame();
        }
    }

    platform::Runtime& rt_;
    platform::Input& input_;
    // A reference: the options must outlive the Monkey, and their scene list must be filled before
    // run() starts.
    const MonkeyOptions& options_;
    platform::Random random_;
    long long frames_ = 0;
    long long inputNumber_ = 0;
    std::string what_;
    // Empty while all is well. Once set it is neither replaced nor cleared.
    std::string fault_;
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

}  // namespace

namespace {

// Returns 0 when every input was played, 1 on a fault or when the saves are held elsewhere, and 2
// when the scene list cannot be played.
int runOne(const CommonOptions& common, const MonkeyOptions& given) {
    namespace fs = std::filesystem;
    installCrashNotes();
    // A copy, because an empty scene list is filled in below while `given` must still show what
    // the caller asked for.
    MonkeyOptions o = given;
    // A save folder of its own unless one is given, so the player's progress is never touched.
    std::string saveDir = common.saveDir;
    bool ownSaveDir = saveDir.empty();
    if (ownSaveDir) {
        // The process id keeps workers running side by side apart. A folder left under the same id
        // by an earlier run is removed first.
        saveDir = (fs::temp_directory_path() / ("perch-monkey-" + std::to_string(getpid()))).string();
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
    }
    int code = 0;
    {
        // The inner scope destroys the runtime before its save folder is deleted below.
        platform::ComponentRegistry registry;
        registerAllComponents(registry);
        platform::RuntimeOptions ro;
        ro.saveDir = saveDir;
        ro.assetsDir = common.assetsDir;
        ro.touchDevice = common.touch;
        ro.quietLog = true;
        // The runtime gets the same seed as the player, so one number sets both.
        ro.randomSeed = o.seed;
        platform::Runtime rt(registry, ro);
        if (savesHeldElsewhere(rt)) return 1;
        std::ostringstream ignored;
        platform::ScriptRunner runner(rt, ignored);
        installHeadlessServices(rt, runner);
        platform::Input* input = platform::Input::of(rt);
        auto& counter = rt.install<LoadCounter>();

        std::vector<std::string> known;
        for (int i = 0; i < rt.buildOrder().count(); ++i) known.push_back(rt.buildOrder().nameOf(i));
        if (o.scenes.empty()) o.scenes = known;
        for (const std::string& s : o.scenes)
            if (std::find(known.begin(), known.end(), s) == known.end()) {
                // The loop goes on after an unknown name, so all of them are reported in one run.
                std::fprintf(stderr, "perch monkey: no scene \"%s\" in the build order (%s)\n", s.c_str(), joined(known).c_str());
                code = 2;
            }
        if (o.scenes.empty() || !input) {
            std::fprintf(stderr, "perch monkey: no scenes to play\n");
            code = 2;
        }
        if (code == 0) {
            Monkey monkey(rt, *input, o);
            std::string fault;
            auto start = std::chrono::steady_clock::now();
            bool ok = monkey.run(fault);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("perch monkey: %lld inputs, %lld frames, %lld scene loads over %zu scenes in %.1f s: %.0f inputs per "
                        "second (seed %llu)\n",
                        monkey.inputsRun(), monkey.frames(), counter.loads, o.scenes.size(), seconds,
                        seconds > 0 ? double(monkey.inputsRun()) / seconds : 0.0, (unsigned long long)o.seed);
            if (!ok) {
                std::printf("perch monkey: stopped at input %lld of seed %llu (%s, in %s): %s\n", monkey.inputsRun(),
                            (unsigned long long)o.seed, monkey.lastInput().c_str(), rt.activeSceneName().c_str(), fault.c_str());
                // The count is the number of the failing input, the last one needed: a fault at
                // input 321 of 5000 gives `--inputs 321`. A worker prints its own seed, so the
                // command repeats its run without `--jobs`. Scenes are named only if the caller
                // named them.
                std::printf("perch monkey: again with: perch monkey --seed %llu --inputs %lld%s%s\n", (unsigned long long)o.seed,
                            monkey.inputsRun(), given.scenes.empty() ? "" : " --scenes ", joined(given.scenes).c_str());
                code = 1;
            }
            std::fflush(stdout);
        }
    }
    if (ownSaveDir) fs::remove_all(saveDir);
    return code;
}

}  // namespace

// One job or fewer plays in this process. Otherwise each worker is a forked process, so a crash
// ends that worker alone and the others play on.
int runMonkey(const CommonOptions& common, const MonkeyOptions& options) {
    if (options.jobs <= 1) return runOne(common, options);
    // Workers side by side, each with its own seed, share of the inputs and save folder.
    auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> workers;
    // Text still in the buffer would be copied into each child by fork and printed again.
    std::fflush(stdout);
    for (int k = 0; k < options.jobs; ++k) {
        MonkeyOptions mine = options;
        mine.jobs = 1;
        mine.seed = options.seed + uint64_t(k);
        // The remainder goes to the first workers, one each: 10 inputs over 3 jobs become 4, 3 and
        // 3.
        mine.inputs = options.inputs / options.jobs + (k < options.inputs % options.jobs ? 1 : 0);
        CommonOptions own = common;
        // A given folder is split into one subfolder per worker; with none given, runOne makes one
        // from the process id.
        if (!own.saveDir.empty()) own.saveDir += "/worker-" + std::to_string(k);
        pid_t pid = fork();
        if (pid == 0) {
            int code = runOne(own, mine);
            std::fflush(stdout);
            // Leaves without the exit handlers and static destructors inherited from the parent.
            // _exit does not flush stdio either, hence the flush just before.
            _exit(code);
        }
        if (pid > 0) workers.push_back(pid);
    }
    int code = 0;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A worker ended by a signal counts as 1. If several fail, the code of the last one in
        // starting order is returned: 2, 0, 1 gives 1.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("perch monkey: %lld inputs in %d workers (seeds %llu to %llu) in %.1f s: %.0f inputs per second%s\n",
                options.inputs, options.jobs, (unsigned long long)options.seed,
                (unsigned long long)(options.seed + uint64_t(options.jobs) - 1), seconds,
                seconds > 0 ? double(options.inputs) / seconds : 0.0, code ? "; a worker stopped on a fault" : "");
    return code;
}

}  // namespace app
