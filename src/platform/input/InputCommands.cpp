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

}  // namespace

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
    // `pointer down NAME|X Y`, `pointer move X Y`, `pointer up`: one pointer event and one frame
    // each, so a script can hold a stick and look at it before letting go.
    runner.addCommand("pointer", [&context, &runner, &in](const std::vector<std::string>& a, std::string& err) {
        using K = InputEvent::Kind;
        if (a.size() == 1 && a[0] == "up") {
            in.push({K::PointerUp, in.pointerPosition(), 0});
        } else if (!a.empty() && (a[0] == "down" || a[0] == "move")) {
            size_t i = 1;
            Vec2 p, grab;
            if (a[0] == "move") {
                float x, y;
                if (a.size() != 3 || !parseScriptCoordinate(a[1], x) || !parseScriptCoordinate(a[2], y))
                    return err = "expected: pointer move X Y", false;
                if (!worldToScreen({x, y}, p, err)) return false;
            } else if (!target(context, runner, in, a, i, p, grab, err) || i != a.size()) {
                return err.empty() ? (err = "pointer down: too many words", false) : false;
            }
            in.push({a[0] == "down" ? K::PointerDown : K::PointerMove, p, 0});
        } else {
            return err = "expected: pointer down NAME|X Y, pointer move X Y or pointer up", false;
        }
        runner.frames(1);
        return true;
    });
    runner.addCommand("touch", [&context, tapCmd, dragCmd](const std::vector<std::string>& a, std::string& err) {
        context.setPhone(true);  // the touch path is the phone's
        if (!a.empty() && a[0] == "tap") return tapCmd(a, 1, true, err);
        if (!a.empty() && a[0] == "drag") return dragCmd(a, 1, true, err);
        return err = "expected: touch tap NAME|X Y, or touch drag NAME|X Y X Y [cancel]", false;
    });
}

}  // namespace platform
