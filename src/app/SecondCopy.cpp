/*
 * Ends a copy of the game whose runtime reports its saves in use. One function says so on the
 * terminal; the other builds a small scene in memory, a camera and three lines of text, and runs
 * the host on it. The second does not test savesInUse() itself, so its caller must.
 */
#include "app/SecondCopy.h"

#include <iostream>

#include "platform/host/WindowHost.h"
#include "platform/services/Runtime.h"

namespace app {

namespace {

// The lines share the anchor's first value, 0.5, and are kept apart by `height` alone.
platform::Json line(const std::string& name, float height, const std::string& text, float size) {
    return {{"name", name},
            {"components",
             {{{"type", "RectPosition"}, {"anchor", {0.5, height}}, {"size", {680, 60}}},
              {{"type", "Text"}, {"text", text}, {"fontSize", size}}}}};
}

}  // namespace

bool savesHeldElsewhere(const platform::Runtime& rt) {
    if (!rt.savesInUse()) return false;
    std::cerr << "perch: " << platform::kSavesInUseMessage << " (" << rt.savesInUseDir()
              << "); this copy ends and leaves them untouched\n";
    return true;
}

int showSavesHeldElsewhere(platform::Runtime& rt, platform::WindowHost& host) {
    const platform::Json scene = {
        {"objects",
         {{{"name", "Main Camera"},
           {"tag", "MainCamera"},
           {"position", {0, 0, -10}},
           {"components", {{{"type", "Camera"}, {"orthographicSize", 6}}}}},
          line("Message", 0.56f, platform::kSavesInUseMessage, 30),
          line("Advice", 0.47f, "Close this window and play on in the one already open.", 22),
          line("Folder", 0.40f, rt.savesInUseDir(), 16)}}};
    std::string error;
    // If the scene cannot be loaded, the host is not run and the reason goes to the terminal.
    if (!rt.loadSceneDocument(scene, "SavesInUse", -1, error)) std::cerr << "perch: " << error << "\n";
    else host.run();
    return 1;
}

}  // namespace app
