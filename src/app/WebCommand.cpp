// The game in a browser page: the web host on the page's canvas, saves in the browser.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "app/ComponentTable.h"
#include "app/Setup.h"
#include "app/SoundsCommand.h"
#include "app/WebCommand.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/WebHost.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Runtime.h"

namespace app {

namespace {

// Where web/pre.js mounts the browser's storage and where the content is packed.
constexpr const char* kSaveFolder = "/save";
constexpr const char* kAssetsFolder = "/assets";

/// What runs the game; the browser calls its frames after main() has returned, so it lives on
/// the heap for as long as the page.
struct WebGame {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> runtime;
    std::ostringstream scriptOutput;
    std::unique_ptr<platform::ScriptRunner> runner;
    std::unique_ptr<platform::WebHost> host;
};

WebGame* g_game = nullptr;

// How a page draws by default: the software path onto the canvas's 2D context, which puts only
// the rectangles that changed. Measured in headless Chromium on a 1170 x 2532 canvas, a flight
// ran faster that way than through WebGL, whose every frame redraws the whole canvas, and a
// frame without changes costs nothing at all.
platform::RasterPath webRasterPath(const std::string& renderer) {
    if (renderer == "accelerated") return platform::RasterPath::SdlRenderer;
    return platform::RasterPath::Software;
}

}  // namespace

int runWeb(const CommonOptions& options, const std::string& renderer) {
    // The sounds are not downloaded: the synthesiser that made the desktop build's files makes
    // the same bytes here, in the page's memory, before the sound table reads them.
    const double soundsFrom = emscripten_get_now();
    if (buildSounds(std::string(kAssetsFolder) + "/sounds") != 0) return 1;
    std::cout << "perch: sounds made in " << static_cast<int>(emscripten_get_now() - soundsFrom) << " ms\n";
    auto* game = g_game = new WebGame;
    registerAllComponents(game->registry);
    platform::RuntimeOptions ro;
    ro.saveDir = options.saveDir.empty() ? kSaveFolder : options.saveDir;
    ro.assetsDir = options.assetsDir.empty() ? kAssetsFolder : options.assetsDir;
    ro.touchDevice = options.touch;
    ro.headless = false;
    // The save folder is copied to the browser file by file after each commit: with a rollback
    // journal, deleted by the commit, the database is a single self-contained file between
    // commits, so every copy is consistent (a WAL's committed rows would sit in a second file,
    // and its index in shared memory that this file system does not have).
    ro.store.journal = platform::JournalMode::Delete;
    game->runtime = std::make_unique<platform::Runtime>(game->registry, ro);
    platform::Runtime& rt = *game->runtime;
    game->runner = std::make_unique<platform::ScriptRunner>(rt, game->scriptOutput);
    installHeadlessServices(rt, *game->runner);
    platform::Input* input = platform::Input::of(rt);
    std::string error;
    platform::WebOptions wo;
    wo.path = webRasterPath(renderer);
    game->host = input ? platform::WebHost::open(rt, *input, wo, error) : nullptr;
    if (!game->host) {
        std::cerr << "perch: " << (input ? error : "the runtime has no input service") << "\n";
        return 1;
    }
    const std::string first = rt.buildOrder().nameOf(0);
    if (first.empty() || !rt.loadSceneNow(first, error)) {
        std::cerr << "perch: " << (first.empty() ? "the build order lists no scene" : error) << "\n";
        return 1;
    }
    game->host->start();
    return 0;
}

}  // namespace app

/// One line of the script language (docs/script-format.md) on the live game, for the page's
/// console and its tests: what the line printed, or "error: " and why.
extern "C" EMSCRIPTEN_KEEPALIVE const char* perch_command(const char* line) {
    static std::string result;
    if (!app::g_game) return (result = "error: the game has not started").c_str();
    app::g_game->scriptOutput.str({});
    std::string error;
    if (!app::g_game->runner->runLine(line ? line : "", error)) return (result = "error: " + error).c_str();
    result = app::g_game->scriptOutput.str();
    return result.c_str();
}

#endif
