#pragma once
// The window host: an SDL2 window (resizable, HiDPI aware, portrait), its renderer and the audio
// output, and the frame loop of Runtime::frame with vsync, the fixed physics step and a cap on
// catch-up after a stall. It takes part in each frame as a subsystem, so frames run by the loop
// or by a script (perch --script) alike read the window's events and are drawn:
// - collect input: window events become pointer and touch events (mouse events made from
//   touches are ignored: the touch counts once); the window's drawable size is the screen size;
// - pointer: Escape or the phone's back button presses the scene's back control, the topmost
//   (last in scene order) active, pressable Button on an object named "BackButton",
//   "MenuButton", "CloseButton" or the advert stand-in's close control (nothing when there is
//   none), so the panel in front closes first;
// - end of frame: the scene is drawn and shown.
// F11 toggles full screen (the window also covers the display itself, so this holds without a
// window manager too); the drawable size is read again on every size change. A press on the
// window while it is unfocused takes the focus and ends the hold. While the window is minimised, hidden or unfocused (or the app is in
// the background) the loop waits for events and runs no frames; it resumes without a long frame.
#include <memory>
#include <string>

#include "platform/scene/Subsystem.h"
#include "platform/host/WindowEvents.h"
#include "platform/render/Renderer.h"

namespace platform {

class AudioDevice;
class Input;
class Runtime;
class SceneRenderer;
class SceneObject;

struct WindowOptions {
    int width = 450, height = 800;  // logical size in points (a phone held upright); shrunk to fit the display
    bool fullscreen = false;
    std::string title = "Perch";
    RasterPath path = RasterPath::Automatic;
    /// Frame duration used after a stall is capped at this many seconds.
    float maxFrameSeconds = 0.1f;
};

class WindowHost : public Subsystem {
public:
    /// Opens the window, its renderer and the audio output for `rt`, whose `input` receives the
    /// window's events, and sets the runtime's screen size. nullptr and `error` set when no window
    /// can be opened (no display).
    static std::unique_ptr<WindowHost> open(Runtime& rt, Input& input, const WindowOptions& options,
                                            std::string& error);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Runs frames until the game quits or the window is closed; returns the exit code (0).
    int run();
    /// The frame duration for a measured gap of `seconds`: at least 1 ms, at most `cap` (a stall).
    static float frameSeconds(double seconds, float cap);

    SceneRenderer& renderer() { return *renderer_; }
    Runtime& runtime() { return rt_; }
    /// Window size in points and drawable size in pixels, as of the last event.
    const WindowMetrics& metrics() const { return metrics_; }
    /// Whether the loop is holding its frames (minimised, hidden, unfocused, in the background).
    bool paused() const { return minimised_ || hidden_ || unfocused_ || background_; }
    void toggleFullscreen();
    /// The scene's back control (the topmost one), or nullptr.
    static SceneObject* backControl(Runtime& rt);
    /// SDL_Window* of this host (untyped so callers need no SDL header).
    void* window() const { return window_; }

    void collectInput(SceneContext&) override;
    void pointer(SceneContext&) override;

    /// Handles every waiting window event; false when there was none (a host whose loop is
    /// the browser's calls it between frames).
    bool pumpEvents();
    /// The sound output, or nullptr.
    AudioDevice* audio() const { return audio_.get(); }

private:
    WindowHost(Runtime& rt, Input& input, const WindowOptions& options);
    void handle(const void* sdlEvent);
    void refreshMetrics();
    /// A pointer press arrived: the window is in use, whatever the focus said.
    void pressedWhileUnfocused();

    Runtime& rt_;
    Input& input_;
    WindowOptions options_;
    void* window_ = nullptr;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<SceneRenderer> renderer_;
    WindowMetrics metrics_;
    struct { int x = 0, y = 0, w = 0, h = 0; } windowed_;  // where the window was before full screen
    FingerIds fingers_;
    bool backPending_ = false;
    bool minimised_ = false, hidden_ = false, unfocused_ = false, background_ = false;
    bool exposed_ = false;
    bool videoStarted_ = false;
};

}  // namespace platform
