#include "platform/services/Device.h"

#include <cctype>
#include <string_view>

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

bool Device::isWebAddress(const std::string& url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}

void Device::openUrl(const std::string& url) {
    // A link opens a web page and nothing else: not a file, a program's own scheme or a script.
    if (!isWebAddress(url)) {
        log_.warn("a link to \"" + url + "\" is not opened: only https: and http: addresses are");
        return;
    }
    ++urls_;
    lastUrl_ = url;
    if (headless_) return;
    // SDL hands the address to the system's browser launcher directly: no shell is involved.
    if (SDL_OpenURL(url.c_str()) != 0) log_.line("could not open " + url + ": " + SDL_GetError());
}

}  // namespace platform
