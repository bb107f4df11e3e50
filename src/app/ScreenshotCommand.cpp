/*
 * Draws one frame of a scene into an image file without opening a window. The size is parsed
 * first, so a bad one ends the run before a runtime is built. Services are then installed, the
 * scene loaded and the optional script played, in that order, and only then is the frame rendered.
 * The steps that can fail share one error text, which is printed before returning 1.
 */
#include "app/ScreenshotCommand.h"

#include <charconv>
#include <fstream>
#include <iostream>

#include "app/ComponentTable.h"
#include "app/SecondCopy.h"
#include "app/Setup.h"
#include "platform/services/Runtime.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/ComponentType.h"

namespace app {

// Splits at the first x: "720x1280" gives 720 and 1280. The width may already be written when the
// height fails, so both are meaningful only on true.
bool parseSize(const std::string& text, int& width, int& height, std::string& error) {
    auto x = text.find_first_of("xX");
    auto whole = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole part must be consumed: "1x2x3" leaves "2x3" as its height, where reading stops
        // after the 2. An empty part has no digits and fails too.
        return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= 16384;
    };
    if (x == std::string::npos || !whole(std::string_view(text).substr(0, x), width) ||
        !whole(std::string_view(text).substr(x + 1), height)) {
        error = "size \"" + text + "\": expected WIDTHxHEIGHT in whole pixels, each 1 .. 16384 (such as 720x1280)";
        return false;
    }
    return true;
}

namespace {

bool loadScene(platform::Runtime& rt, const std::string& scene, std::string& error) {
    // The name needs a character before the ending: "a.json" is a file, a bare ".json" is looked
    // up as a scene name.
    const bool isFile = scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0;
    return isFile ? rt.loadSceneFile(scene, error) : rt.loadSceneNow(scene, error);
}

bool runScriptFile(platform::ScriptRunner& runner, const std::string& file, std::string& error) {
    std::ifstream in;
    // A file that cannot be opened never reaches run(); either step leaves its reason in `error`.
    return platform::ScriptRunner::openScriptFile(file, in, error) && runner.run(in, file, error);
}

}  // namespace

int runScreenshot(const CommonOptions& options, const ScreenshotArgs& args) {
    std::string error;
    int w = 0, h = 0;
    if (!parseSize(args.size, w, h, error)) {
        std::cerr << "perch screenshot: " << error << "\n";
        return 1;
    }
    platform::ComponentRegistry registry;
    registerAllComponents(registry);
    platform::RuntimeOptions ro;
    ro.saveDir = options.saveDir;
    ro.assetsDir = options.assetsDir;
    ro.touchDevice = options.touch;
    ro.memoryStore = options.saveDir.empty();  // a picture never changes the player's saved progress
    platform::Runtime rt(registry, ro);
    if (savesHeldElsewhere(rt)) return 1;
    rt.setScreenSize({float(w), float(h)});
    platform::ScriptRunner runner(rt, std::cout);
    installHeadlessServices(rt, runner);

    if (!loadScene(rt, args.scene, error) || (!args.script.empty() && !runScriptFile(runner, args.script, error))) {
        std::cerr << "perch screenshot: " << error << "\n";
        return 1;
    }
    runner.frames(1);  // creation steps of what was just loaded run before the frame is drawn
    auto renderer = platform::SceneRenderer::headless(rt, {w, h}, error);
    if (!renderer || !renderer->saveFrame(args.output, error)) {
        std::cerr << "perch screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
