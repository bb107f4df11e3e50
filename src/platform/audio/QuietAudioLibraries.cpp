#include "platform/audio/QuietAudioLibraries.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define PERCH_QUIET_ALSA 1
#endif

namespace platform {

namespace {

#ifdef PERCH_QUIET_ALSA
// ALSA's error handler type: file, line, function, error code, then a printf format and its values.
extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

// The library OpenAL Soft loads is the one loaded here (the loader shares it), so the handler set
// on it holds for OpenAL's use. Without ALSA installed there is nothing to quieten.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropAlsaMessage);
    // Kept loaded for the process's life: the handler must stay in place while OpenAL uses it.
}
#endif

}  // namespace

void quietAudioLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
#ifdef PERCH_QUIET_ALSA
    quietAlsa();
#endif
}

}  // namespace platform
