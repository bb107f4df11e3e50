#pragma once
// The web host: the game in a browser page (WebAssembly). It opens the window host on the page's
// canvas, which the page sizes to fill the viewport (SDL then keeps the canvas at the device's
// pixel ratio through resizes and rotations), and hands the frame loop to the browser:
// - one runtime frame per animation frame, timed as the window host times its frames; none while
//   the page is hidden, and the sound paused with it;
// - the save folder lives in the page's IndexedDB (web/pre.js loads it before the program
//   starts): after each store commit that wrote something (one a frame at most), and when the
//   page is hidden, the folder is written back;
// - the browser's back gesture presses the scene's back control as Escape does, and leaves the
//   page when the scene has none;
// - the game is told it cannot quit: a browser tab is closed by the player.
// Built only for the web (emscripten); the page's own script is web/page/, its glue web/pre.js.
#include <memory>
#include <string>

#include "platform/host/WindowHost.h"

namespace platform {

class Input;
class Runtime;

struct WebOptions {
    std::string title = "Perch";
    RasterPath path = RasterPath::Automatic;
};

class WebHost {
public:
    /// Opens the canvas, its renderer and the sound output for `rt`; nullptr and `error` set on
    /// failure (no WebGL and no 2D canvas).
    static std::unique_ptr<WebHost> open(Runtime& rt, Input& input, const WebOptions& options, std::string& error);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Starts the frames: from now on the browser runs one per animation frame. Returns at once;
    /// this host and the runtime must outlive the page (they are never destroyed there).
    void start();
    /// The browser's back gesture: presses the back control; false when the scene has none.
    bool back();

    WindowHost& window() { return *window_; }

private:
    WebHost(Runtime& rt, std::unique_ptr<WindowHost> window);
    static void animationFrame(void* host);
    static int visibilityChanged(int eventType, const void* event, void* host);
    void frame();
    void setHidden(bool hidden);

    Runtime& rt_;
    std::unique_ptr<WindowHost> window_;
    double last_ = 0;
    bool hidden_ = false;
    bool firstFrameShown_ = false;
};

}  // namespace platform
