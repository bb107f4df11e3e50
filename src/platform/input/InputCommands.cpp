#include "platform/input/InputCommands.h"

#include <cmath>
#include <cstdlib>

#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/ui/Layout.h"

namespace platform {

namespace {

constexpr int kDragFrames = 10;

/// Screen point (bottom-left origin) of a world point.
bool worldToScreen(Vec2 w, Vec2& out, std::string& err) {
    Camera* cam = Camera::main();
    if (!cam) return err = "the scene has no camera", false;
    Vec3 s = cam->worldToScreenPoint(w);
    out = s.xy();
    return true;
}

/// Where to press an object: the centre of its user-interface box, or a world point where a
/// press reaches it (inside its outline). `grab` gets that point's offset from the object's
/// origin, in world units (zero for an interface box).
bool screenPointOf(SceneContext& context, ScriptCommands& runner, Input& in, const std::string& name, Vec2& out,
                   Vec2& grab, std::string& err) {
    SceneObject* o = runner.find(name);
    if (!o) return err = "no object named \"" + name + "\"", false;
    ScreenBox box;
    Vec2 screen = context.screenSize();
    grab = {};
    if (screenBoxOf(*o, screen, box)) {
        out = {box.x + box.w / 2, screen.y - (box.y + box.h / 2)};
        return true;
    }
    const Vec2 origin = o->position().xy();
    const Vec2 at = in.pressPointOf ? in.pressPointOf(*o) : origin;
    grab = at - origin;
    return worldToScreen(at, out, err);
}

/// Reads "NAME" or "X Y" starting at args[i]; advances i.
bool target(SceneContext& context, ScriptCommands& runner, Input& in, const std::vector<std::string>& a, size_t& i,
            Vec2& out, Vec2& grab, std::string& err) {
    float x, y;
    grab = {};
    if (i + 1 < a.size() && parseScriptCoordinate(a[i], x) && parseScriptCoordinate(a[i + 1], y)) {
        i += 2;
        return worldToScreen({x, y}, out, err);
    }
    if (i >= a.size()) return err = "expected a NAME or world X Y", false;
    return screenPointOf(context, runner, in, a[i++], out, grab, err);
}

void tap(ScriptCommands& runner, Input& in, Vec2 p, bool touch) {
    using K = InputEvent::Kind;
    in.push({touch ? K::TouchDown : K::PointerDown, p, 0});
    runner.frames(1);
    in.push({touch ? K::TouchUp : K::PointerUp, p, 0});
    runner.frames(1);
}

void drag(ScriptCommands& runner, Input& in, Vec2 from, Vec2 to, bool touch, bool cancel) {
    using K = InputEvent::Kind;
    in.push({touch ? K::TouchDown : K::PointerDown, from, 0});
    runner.frames(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        Vec2 p = from + (to - from) * (float(i) / kDragFrames);
        in.push({touch ? K::TouchMove : K::PointerMove, p, 0});
        runner.frames(1);
    }
    in.push({touch ? (cancel ? K::TouchCancel : K::TouchUp) : K::PointerUp, to, 0});
    runner.frames(1);
}

/// A touch id as written in a script: a whole number from 0 to 99.
bool touchIdOf(const std::vector<std::string>& a, size_t i, int& id, std::string& err) {
    if (i >= a.size()) return err = "expected a touch ID (0 to 99)", false;
    const std::string& w = a[i];
    if (w.empty() || w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos)
        return err = "touch ID \"" + w + "\" is not a whole number from 0 to 99", false;
    id = std::atoi(w.c_str());
    return true;
}

/// Whether the touch with an id is down (not ended or canceled).
bool touchIsDown(const Input& in, int id, Touch& t) {
    return in.touchById(id, t) && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

/// Reads world X Y at args[i] as a screen point; advances i.
bool worldPointAt(const std::vector<std::string>& a, size_t& i, Vec2& out, std::string& err) {
    float x, y;
    if (i + 1 >= a.size() || !parseScriptCoordinate(a[i], x) || !parseScriptCoordinate(a[i + 1], y))
        return err = "expected the world point X Y", false;
    i += 2;
    return worldToScreen({x, y}, out, err);
}

/// One event, then one frame.
void pushAndRun(ScriptCommands& runner, Input& in, InputEvent::Kind kind, Vec2 at, int touchId) {
    in.push({kind, at, touchId});
    runner.frames(1);
}

/// `pointer down NAME|X Y`, `pointer move X Y`, `pointer up`: the mouse held, slid and let go.
bool pointerCommand(SceneContext& context, ScriptCommands& runner, Input& in, const std::vector<std::string>& a,
                    std::string& err) {
    using K = InputEvent::Kind;
    const std::string verb = a.empty() ? "" : a[0];
    size_t i = 1;
    Vec2 p, grab;
    if (verb == "down") {
        if (in.pointerHeld()) return err = "pointer down: the pointer is already down", false;
        if (!target(context, runner, in, a, i, p, grab, err)) return false;
    } else if (verb == "move") {
        if (!worldPointAt(a, i, p, err)) return false;
    } else if (verb == "up") {
        if (!in.pointerHeld()) return err = "pointer up: the pointer is not down", false;
        p = in.pointerPosition();
    } else {
        return err = "expected: pointer down NAME|X Y, pointer move X Y or pointer up", false;
    }
    if (i != a.size()) return err = "pointer " + verb + ": too many words", false;
    pushAndRun(runner, in, verb == "down" ? K::PointerDown : verb == "move" ? K::PointerMove : K::PointerUp, p, 0);
    return true;
}

/// `touch down ID NAME|X Y`, `touch move ID X Y`, `touch up ID`, `touch cancel ID`: one finger.
bool touchEventCommand(SceneContext& context, ScriptCommands& runner, Input& in, const std::vector<std::string>& a,
                       std::string& err) {
    using K = InputEvent::Kind;
    const std::string& verb = a[0];
    int id = 0;
    if (!touchIdOf(a, 1, id, err)) return false;
    size_t i = 2;
    Vec2 p, grab;
    Touch t;
    const bool down = touchIsDown(in, id, t);
    if (verb == "down") {
        if (down) return err = "touch down: touch " + a[1] + " is already down", false;
        if (!target(context, runner, in, a, i, p, grab, err)) return false;
    } else {
        if (!down) return err = "touch " + verb + ": touch " + a[1] + " is not down", false;
        p = t.position;
        if (verb == "move" && !worldPointAt(a, i, p, err)) return false;
    }
    if (i != a.size()) return err = "touch " + verb + ": too many words", false;
    const K kind = verb == "down" ? K::TouchDown : verb == "move" ? K::TouchMove : verb == "up" ? K::TouchUp : K::TouchCancel;
    pushAndRun(runner, in, kind, p, id);
    return true;
}

bool isTouchEvent(const std::string& verb) {
    return verb == "down" || verb == "move" || verb == "up" || verb == "cancel";
}

}  // namespace

void addPointerCommands(SceneContext& context, ScriptCommands& runner, Input& in) {
    runner.addCommand("pointer", [&context, &runner, &in](const std::vector<std::string>& a, std::string& err) {
        return pointerCommand(context, runner, in, a, err);
    });
}

void addInputCommands(SceneContext& context, ScriptCommands& runner, Input& in) {
    auto tapCmd = [&context, &runner, &in](const std::vector<std::string>& a, size_t i, bool touch, std::string& err) {
        Vec2 p, grab;
        if (!target(context, runner, in, a, i, p, grab, err)) return false;
        if (i != a.size()) return err = "tap: too many words", false;
        tap(runner, in, p, touch);
        return true;
    };
    auto dragCmd = [&context, &runner, &in](const std::vector<std::string>& a, size_t i, bool touch, std::string& err) {
        Vec2 from, to, grab;
        if (!target(context, runner, in, a, i, from, grab, err)) return false;
        float x, y;
        if (i + 1 >= a.size() || !parseScriptCoordinate(a[i], x) || !parseScriptCoordinate(a[i + 1], y))
            return err = "drag: expected the world point X Y to drag to", false;
        i += 2;
        bool cancel = i < a.size() && a[i] == "cancel";
        if (cancel) ++i;
        if (i != a.size()) return err = "drag: too many words", false;
        // A named object is held where the press reaches it: its origin comes to X Y.
        if (!worldToScreen(Vec2{x, y} + grab, to, err)) return false;
        drag(runner, in, from, to, touch, cancel);
        return true;
    };
    runner.addCommand("tap", [tapCmd](const std::vector<std::string>& a, std::string& err) {
        return tapCmd(a, 0, false, err);
    });
    runner.addCommand("drag", [dragCmd](const std::vector<std::string>& a, std::string& err) {
        return dragCmd(a, 0, false, err);
    });
    // `place NAME X Y`: pick the object up and put it down at the world point in one motion.
    runner.addCommand("place", [&context, &runner, &in](const std::vector<std::string>& a, std::string& err) {
        size_t i = 0;
        Vec2 from, to, grab;
        if (!target(context, runner, in, a, i, from, grab, err)) return false;
        float x, y;
        if (i + 2 != a.size() || !parseScriptCoordinate(a[i], x) || !parseScriptCoordinate(a[i + 1], y)) return err = "expected: place NAME X Y", false;
        if (!worldToScreen(Vec2{x, y} + grab, to, err)) return false;
        using K = InputEvent::Kind;
        in.push({K::PointerDown, from, 0});
        runner.frames(1);
        in.push({K::PointerMove, to, 0});
        runner.frames(1);
        in.push({K::PointerUp, to, 0});
        runner.frames(2);
        return true;
    });
    // `locate NAME` or `locate X Y`: where an object (as `tap` presses it) or a world point is on
    // the screen, in pixels from the top-left corner, with the screen's size and the pressed
    // point's offset from the object's origin in world units (what a drag must add to its end).
    runner.addCommand("locate", [&context, &runner, &in](const std::vector<std::string>& a, std::string& err) {
        size_t i = 0;
        Vec2 p, grab;
        if (!target(context, runner, in, a, i, p, grab, err)) return false;
        if (i != a.size()) return err = "locate: too many words", false;
        const Vec2 screen = context.screenSize();
        runner.print(Json{{"screen", {p.x, screen.y - p.y}}, {"size", {screen.x, screen.y}}, {"grab", {grab.x, grab.y}}}.dump());
        return true;
    });
    runner.addCommand("touch", [&context, &runner, &in, tapCmd, dragCmd](const std::vector<std::string>& a, std::string& err) {
        context.setPhone(true);  // the touch path is the phone's
        if (!a.empty() && a[0] == "tap") return tapCmd(a, 1, true, err);
        if (!a.empty() && a[0] == "drag") return dragCmd(a, 1, true, err);
        if (!a.empty() && isTouchEvent(a[0])) return touchEventCommand(context, runner, in, a, err);
        return err = "expected: touch tap NAME|X Y, touch drag NAME|X Y X Y [cancel], touch down ID NAME|X Y, "
                     "touch move ID X Y, touch up ID or touch cancel ID", false;
    });
    addPointerCommands(context, runner, in);
}

}  // namespace platform
