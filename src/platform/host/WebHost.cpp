#include "platform/host/WebHost.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/audio/AudioDevice.h"
#include "platform/services/Device.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"

namespace platform {

namespace {

WebHost* g_host = nullptr;

// web/pre.js copies the save folder to IndexedDB, one copy at a time (a request during a copy
// makes one more after it).
EM_JS(void, perch_save_folder, (), {
    if (Module["perchSaveFolder"]) Module["perchSaveFolder"]();
});

// The page takes its cover off the game once the first frame is drawn.
EM_JS(void, perch_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

double nowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

WebHost::WebHost(Runtime& rt, std::unique_ptr<WindowHost> window) : rt_(rt), window_(std::move(window)) {}

WebHost::~WebHost() {
    emscripten_cancel_main_loop();
    rt_.prefs().setCommitListener({});
    if (g_host == this) g_host = nullptr;
}

std::unique_ptr<WebHost> WebHost::open(Runtime& rt, Input& input, const WebOptions& options, std::string& error) {
    // The canvas takes its size from the page (CSS), not from a window size: the one given here
    // is used only until SDL reads the canvas's size.
    WindowOptions wo;
    wo.title = options.title;
    wo.path = options.path;
    auto window = WindowHost::open(rt, input, wo, error);
    if (!window) return nullptr;
    std::unique_ptr<WebHost> host(new WebHost(rt, std::move(window)));
    rt.device().setCanQuit(false);
    // The store commits once per frame; a commit that wrote something is copied to the browser.
    rt.prefs().setCommitListener([] { perch_save_folder(); });
    return host;
}

void WebHost::start() {
    g_host = this;
    last_ = nowSeconds();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, [](int type, const EmscriptenVisibilityChangeEvent* e, void* host) {
        return EM_BOOL(visibilityChanged(type, e, host));
    });
    // 0 frames per second: the browser's animation frames.
    emscripten_set_main_loop_arg(&WebHost::animationFrame, this, 0, EM_FALSE);
}

void WebHost::animationFrame(void* host) { static_cast<WebHost*>(host)->frame(); }

void WebHost::frame() {
    const double now = nowSeconds();
    if (hidden_) {
        last_ = now;  // time hidden is not game time
        return;
    }
    rt_.frame(WindowHost::frameSeconds(now - last_, WindowOptions{}.maxFrameSeconds));
    last_ = now;
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        perch_first_frame();
    }
}

int WebHost::visibilityChanged(int, const void* event, void* host) {
    const auto* e = static_cast<const EmscriptenVisibilityChangeEvent*>(event);
    static_cast<WebHost*>(host)->setHidden(e->hidden != 0);
    return 0;
}

void WebHost::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (AudioDevice* audio = window_->audio()) audio->setPaused(hidden);
    if (hidden) {
        // The page may be closed from here on without another frame: what the store holds goes
        // to the browser now.
        if (rt_.prefs().hasUncommittedChanges()) rt_.prefs().commit();
        perch_save_folder();
    } else {
        last_ = nowSeconds();
    }
}

bool WebHost::back() {
    if (!WindowHost::backControl(rt_)) return false;
    // Through the window's own event queue, as the phone's back button arrives.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    return true;
}

}  // namespace platform

/// Called by the page on the browser's back gesture; 0 when the game has no back control.
extern "C" EMSCRIPTEN_KEEPALIVE int perch_back() { return platform::g_host && platform::g_host->back() ? 1 : 0; }

#endif
