/*
 * Lets a script drive the window by putting SDL events into the queue, or by changing the window,
 * and then running frames so that the host reads the result on its usual path. Targets given by
 * name are first turned into window points, through their interface box or the main camera.
 * Commands that send input or change the window run their frames before they return, so the next
 * command meets the outcome. Bad arguments set `err` and return false before anything is sent.
 */
#include "platform/host/WindowScript.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/WindowHost.h"
#include "platform/input/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"

namespace platform {

namespace {

// Where to click an object, in window points from the top-left: the centre of its interface
// box, or the screen point of its world position.
bool windowPointOf(WindowHost& host, ScriptRunner& runner, const std::string& name, Vec2& out, std::string& err) {
    SceneObject* o = runner.find(name);
    if (!o) return err = "click: no object named \"" + name + "\"", false;
    const WindowMetrics& m = host.metrics();
    Vec2 pixels;
    ScreenBox box;
    // The box is measured against the drawable size, so it comes out in pixels with y down; an
    // object without one is placed through the camera instead.
    if (screenBoxOf(*o, m.drawable, box)) {
        pixels = {box.x + box.w / 2, box.y + box.h / 2};
    } else {
        Camera* cam = Camera::main();
        if (!cam) return err = "click: the scene has no camera to place \"" + name + "\"", false;
        Vec3 s = cam->worldToScreenPoint(o->position());
        // The camera counts y up from the bottom edge, so it is turned over here to agree with the
        // boxes.
        pixels = {s.x, m.drawable.y - s.y};
    }
    // Mouse events carry window points, not pixels: with a 450 x 800 window drawn at 900 x 1600,
    // pixel (450, 400) becomes point (225, 200).
    out = {pixels.x * m.window.x / m.drawable.x, pixels.y * m.window.y / m.drawable.y};
    return true;
}

// The zeroed event leaves the mouse's `which` at 0 rather than SDL_TOUCH_MOUSEID, so it does not
// pass for a mouse event made from a touch. SDL copies the event when it is pushed, so a local one
// will do.
void pushMouse(WindowHost& host, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(host.window()));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void pushKey(WindowHost& host, Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(host.window()));
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

}  // namespace

// The commands keep references to `host` and `runner`, so both must outlive any later use of them.
void addWindowCommands(WindowHost& host, ScriptRunner& runner) {
    runner.addCommand("click", [&host, &runner](const std::vector<std::string>& a, std::string& err) {
        Vec2 p;
        // Two numbers make a point; a single word is taken as a name, even when it is a number.
        const bool atPoint = a.size() == 2 && parseScriptCoordinate(a[0], p.x) && parseScriptCoordinate(a[1], p.y);
        if (!atPoint && a.size() != 1) return err = "expected: click NAME | click X Y (window points from the top-left)", false;
        if (!atPoint && !windowPointOf(host, runner, a[0], p, err)) return false;
        // Floor rather than a plain cast: -0.5 becomes -1, outside the window, where a cast would
        // give 0, its first column.
        int x = int(std::floor(p.x)), y = int(std::floor(p.y));
        // The system's own pointer goes there first, so its motion events agree with the click.
        SDL_WarpMouseInWindow(static_cast<SDL_Window*>(host.window()), x, y);
        runner.frames(1);
        pushMouse(host, SDL_MOUSEMOTION, x, y);
        pushMouse(host, SDL_MOUSEBUTTONDOWN, x, y);
        // Press and release get a frame each, so the game runs one with the button still down.
        runner.frames(1);
        pushMouse(host, SDL_MOUSEBUTTONUP, x, y);
        runner.frames(1);
        return true;
    });
    runner.addCommand("key", [&host, &runner](const std::vector<std::string>& a, std::string& err) {
        SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
        if (a.size() == 1 && a[0] == "escape") code = SDL_SCANCODE_ESCAPE;
        else if (a.size() == 1 && a[0] == "back") code = SDL_SCANCODE_AC_BACK;
        else if (a.size() == 1 && a[0] == "f11") code = SDL_SCANCODE_F11;
        else return err = "expected: key escape | key back | key f11", false;
        // Both halves of the key press wait in the queue for the same frame.
        pushKey(host, SDL_KEYDOWN, code);
        pushKey(host, SDL_KEYUP, code);
        runner.frames(1);
        return true;
    });
    runner.addCommand("resize", [&host, &runner](const std::vector<std::string>& a, std::string& err) {
        float w, h;
        // The limit is tested before the fraction is cut off: 0.5 is refused, 1.9 becomes 1.
        if (a.size() != 2 || !parseScriptCoordinate(a[0], w) || !parseScriptCoordinate(a[1], h) || w < 1 || h < 1)
            return err = "expected: resize W H (window points)", false;
        SDL_SetWindowSize(static_cast<SDL_Window*>(host.window()), int(w), int(h));
        runner.frames(1);
        return true;
    });
    // `focus lost`: the window loses the focus, as when another window takes it.
    runner.addCommand("focus", [&host, &runner](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1 || a[0] != "lost") return err = "expected: focus lost", false;
        // Only the event is made; the system's own idea of the focus stays as it was.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(host.window()));
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
        runner.frames(1);
        return true;
    });
    runner.addCommand("screen", [&host](const std::vector<std::string>& a, std::string& err) {
        if (!a.empty()) return err = "expected: screen", false;
        const WindowMetrics& m = host.metrics();
        Vec2 s = host.runtime().screenSize();
        // The window and drawable sizes are those of the last event read, while `screen` is what
        // the runtime holds, so a difference between them shows here.
        Json j = {{"window", {m.window.x, m.window.y}},
                  {"drawable", {m.drawable.x, m.drawable.y}},
                  {"screen", {s.x, s.y}},
                  {"held", host.paused()},
                  {"renderer", host.renderer().renderer().pathName()}};
        std::cout << j.dump() << std::endl;
        return true;
    });
    addScreenshotCommand(runner, [&host](std::string&) -> SceneRenderer* { return &host.renderer(); });
}

}  // namespace platform
