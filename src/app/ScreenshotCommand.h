#pragma once
// `perch screenshot`: one frame of a scene drawn off screen (no display needed), and the window
// host command behind `perch` with no subcommand.
#include <string>

#include "app/Commands.h"

namespace app {

struct ScreenshotArgs {
    std::string scene;           // a scene of the build order, or a scene file (…/Name.json)
    std::string script;          // optional script run after the scene loads
    std::string size = "720x1280";
    std::string output;          // PNG file to write
};

struct WindowArgs {
    std::string size = "450x800";  // window size in points
    bool fullscreen = false;
    std::string scene;             // empty: the first scene of the build order
    std::string script;            // drive the window by a script, then close it
    std::string renderer = "auto"; // auto, software or accelerated
};

/// Parses "WxH" (whole pixels, each 1 .. 16384); false with `error` saying what is wrong.
bool parseSize(const std::string& text, int& width, int& height, std::string& error);

/// Loads the scene, runs the script (if any) and one more frame, and writes that frame as PNG.
/// Returns the process exit code (0, or 1 after a message on stderr).
int runScreenshot(const CommonOptions& options, const ScreenshotArgs& args);

/// Opens the game's window and runs it (or the script in it); returns the process exit code.
int runWindow(const CommonOptions& options, const WindowArgs& args);

}  // namespace app
