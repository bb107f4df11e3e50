#include "platform/services/Device.h"

#include <SDL.h>

#include "platform/services/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser offers no haptic device to SDL; phones' browsers vibrate through the page.
EM_JS(void, perch_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
#endif

namespace platform {

void Device::vibrate() {
    ++vibrations_;
    if (headless_) return;
#ifdef __EMSCRIPTEN__
    perch_vibrate(120);
#else
    if (!rumbleTried_) {
        rumbleTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic* h = SDL_HapticOpen(0);
            if (h && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
            else if (h) SDL_HapticClose(h);
        }
        if (!haptic_) log_.line("vibration: no haptic device; vibrations are counted only");
    }
    if (haptic_) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.6f, 120);
#endif
}

void Device::openUrl(const std::string& url) {
    ++urls_;
    lastUrl_ = url;
    if (headless_) return;
    // SDL hands the address to the system's browser launcher directly: no shell is involved.
    if (SDL_OpenURL(url.c_str()) != 0) log_.line("could not open " + url + ": " + SDL_GetError());
}

}  // namespace platform
