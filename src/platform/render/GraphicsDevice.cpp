#include "platform/render/GraphicsDevice.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string whyNoGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::string(forced) != "0") return "LIBGL_ALWAYS_SOFTWARE asks for drawing on the CPU";
    // Every graphics driver of Linux shows its devices under /dev/dri (card and render nodes).
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return {};
    }
    return "there is no graphics device (/dev/dri), so drawing is on the CPU";
#else
    return {};
#endif
}

}  // namespace platform
