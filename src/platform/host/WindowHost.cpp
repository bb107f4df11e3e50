#include "platform/host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/services/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/services/AdvertService.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// Controls that go back: out of a screen, to the menu, closing a panel or the advert.
constexpr std::string_view kBackControlNames[] = {"BackButton", "MenuButton", "CloseButton", kAdvertCloseName};

// The default size shrunk (keeping its proportions) to fit the display's usable area.
void fitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const int room = usable.h - 60;  // the window's title bar and some air
    if (h > room && room > 100) {
        w = std::max(1, int(std::lround(double(w) * room / h)));
        h = room;
    }
    if (w > usable.w) {
        h = std::max(1, int(std::lround(double(h) * usable.w / w)));
        w = usable.w;
    }
}

}  // namespace

WindowHost::WindowHost(Runtime& rt, Input& input, const WindowOptions& options)
    : rt_(rt), input_(input), options_(options) {}

std::unique_ptr<WindowHost> WindowHost::open(Runtime& rt, Input& input, const WindowOptions& options,
                                             std::string& error) {
    // A real mouse never doubles as a touch; the phone's back button arrives as a key; a full
    // screen window losing focus stays where it is rather than minimising.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    std::unique_ptr<WindowHost> host(new WindowHost(rt, input, options));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); without a display use `perch script FILE` or `perch screenshot`";
        return nullptr;
    }
    host->videoStarted_ = true;

    int w = std::max(1, options.width), h = std::max(1, options.height);
    fitToDisplay(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    host->window_ = window;
    SDL_SetWindowMinimumSize(window, 90, 160);

    // Sound before any scene loads: sound sources take the output that is current when made.
    AudioDeviceOptions audio;
    audio.log = &rt.log();
    host->audio_ = std::make_unique<AudioDevice>(audio);
    host->audio_->makeCurrent();
    SoundSource::setOutput(host->audio_.get());

    host->renderer_ = SceneRenderer::forWindow(rt, window, options.path, error);
    if (!host->renderer_) return nullptr;
    rt.log().line("window: " + std::to_string(w) + " x " + std::to_string(h) + ", drawing with " +
                  host->renderer_->renderer().pathName());

    // Window events must reach the input queue before the input service reads it this frame.
    rt.removeSubsystem(&input);
    rt.addSubsystem(host.get());
    rt.addSubsystem(&input);
    rt.addSubsystem(host->renderer_.get());
    host->refreshMetrics();
    return host;
}

WindowHost::~WindowHost() {
    rt_.removeSubsystem(this);
    if (renderer_) rt_.removeSubsystem(renderer_.get());
    renderer_.reset();
    if (audio_) {
        SoundSource::setOutput(nullptr);
        audio_.reset();  // players still in the scene turn silent, keeping their state
    }
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::refreshMetrics() {
    auto* w = static_cast<SDL_Window*>(window_);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    PixelSize d = renderer_ ? renderer_->renderer().outputSize() : PixelSize{};
    if (d.width <= 0 || d.height <= 0) SDL_GetWindowSizeInPixels(w, &d.width, &d.height);
    metrics_.window = {float(ww), float(wh)};
    metrics_.drawable = {float(d.width), float(d.height)};
    Vec2 screen = rt_.screenSize();
    if (d.width > 0 && d.height > 0 && (screen.x != metrics_.drawable.x || screen.y != metrics_.drawable.y))
        rt_.setScreenSize(metrics_.drawable);
    if (ww > 0 && d.width > 0) rt_.setPixelsPerPoint(float(d.width) / float(ww));
}

void WindowHost::toggleFullscreen() {
    auto* w = static_cast<SDL_Window*>(window_);
    const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a window manager the system's full screen request changes nothing on the display,
    // yet SDL then reports the display's size: the game would draw a frame of that size into the
    // small window and read clicks against it. So the window is also moved and sized to cover the
    // display itself (and put back afterwards), which holds with or without a window manager.
    if (!full) {
        SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) == 0) {
            SDL_SetWindowBordered(w, SDL_FALSE);
            SDL_SetWindowPosition(w, display.x, display.y);
            SDL_SetWindowSize(w, display.w, display.h);
        }
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(w, 0);
        SDL_SetWindowBordered(w, SDL_TRUE);
        if (windowed_.w > 0 && windowed_.h > 0) {
            SDL_SetWindowSize(w, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
        }
    }
    refreshMetrics();
}

float WindowHost::frameSeconds(double seconds, float cap) {
    // Never a frame of nothing, and after a stall (a breakpoint, a slow load, a dragged window)
    // at most one capped frame: the runtime's accumulator then catches up a few physics steps.
    if (!(seconds > 0.001)) return 0.001f;
    return float(std::min(seconds, double(cap)));
}

SceneObject* WindowHost::backControl(Runtime& rt) {
    // The last one in scene order is the one drawn on top: the panel in front closes first.
    SceneObject* top = nullptr;
    for (Button* b : rt.scene().findAllComponents<Button>()) {
        const std::string& name = b->object().name();
        if (b->interactable &&
            std::find(std::begin(kBackControlNames), std::end(kBackControlNames), name) != std::end(kBackControlNames))
            top = &b->object();
    }
    return top;
}

void WindowHost::collectInput(SceneContext&) {
    // The output's players measure time on the game clock, never the wall clock.
    if (audio_) audio_->setGameTime(rt_.clock().time);
    pumpEvents();
    // Every frame, not only on the size events: a drawable that changed without one (another
    // display's pixel density, a full screen switch the system reported late) is caught too.
    refreshMetrics();
}

void WindowHost::pointer(SceneContext&) {
    if (!backPending_) return;
    backPending_ = false;
    if (SceneObject* back = backControl(rt_)) ui().press(*back);
}

bool WindowHost::pumpEvents() {
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        handle(&e);
        any = true;
    }
    return any;
}

void WindowHost::handle(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    using K = WindowPointerEvent::Kind;
    auto send = [this](const WindowPointerEvent& p) {
        if (auto ev = toInputEvent(p, metrics_)) input_.push(*ev);
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: rt_.requestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: background_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    refreshMetrics();
                    exposed_ = true;
                    if (renderer_) renderer_->invalidate();  // drawn whole, even if nothing in it changed
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: minimised_ = false; break;
                case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
                case SDL_WINDOWEVENT_EXPOSED:
                    exposed_ = true;
                    if (renderer_) renderer_->invalidate();
                    break;
                case SDL_WINDOWEVENT_CLOSE: rt_.requestQuit(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
            else if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                backPending_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.type == SDL_MOUSEBUTTONDOWN) pressedWhileUnfocused();
            send({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, float(e.button.x), float(e.button.y),
                  e.button.which == SDL_TOUCH_MOUSEID, int(e.button.button), 0});
            break;
        case SDL_MOUSEMOTION:
            send({K::MouseMove, float(e.motion.x), float(e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID, 1, 0});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.type == SDL_FINGERDOWN) pressedWhileUnfocused();
            const bool up = e.type == SDL_FINGERUP;
            int id = fingers_.idFor(int64_t(e.tfinger.fingerId), up);
            K kind = e.type == SDL_FINGERDOWN ? K::FingerDown : up ? K::FingerUp : K::FingerMove;
            send({kind, e.tfinger.x, e.tfinger.y, false, 1, id});
            break;
        }
        default: break;
    }
}

void WindowHost::pressedWhileUnfocused() {
    // A press on the window means the player is at it, focused or not: with no window manager a
    // click gives no focus, and a game held while unfocused would ignore every click from then
    // on. The press takes the focus, as a window manager would give it, and play goes on.
    if (!unfocused_) return;
    unfocused_ = false;
    SDL_SetWindowInputFocus(static_cast<SDL_Window*>(window_));
}

int WindowHost::run() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    SDL_DisplayMode mode;
    int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    // With vsync the present waits for the display; without it (a software window, or a frame
    // with nothing new to show, which presents nothing) frames are paced to about the display's
    // rate rather than spinning a core.
    const double shortestFrame = 0.9 / std::max(30, refresh);
    Uint64 last = SDL_GetPerformanceCounter();
    bool soundHeld = false;
    while (!rt_.quitRequested()) {
        // Sound holds still with the game while it is minimised or unfocused.
        if (paused() != soundHeld && audio_) {
            soundHeld = paused();
            audio_->setPaused(soundHeld);
        }
        if (paused()) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 250)) {
                handle(&e);
                pumpEvents();
            }
            // Show the held frame again after a resize or uncovering (which invalidated it).
            if (exposed_ && !minimised_ && !hidden_) renderer_->drawIfChanged();
            exposed_ = false;
            last = SDL_GetPerformanceCounter();  // the time paused is not game time
            continue;
        }
        exposed_ = false;
        const Uint64 start = SDL_GetPerformanceCounter();
        rt_.frame(frameSeconds(double(start - last) / frequency, options_.maxFrameSeconds));
        last = start;
        const double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
        if (spent < shortestFrame) SDL_Delay(Uint32((shortestFrame - spent) * 1000.0));
    }
    return 0;
}

}  // namespace platform
