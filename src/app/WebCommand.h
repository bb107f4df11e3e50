#pragma once
#include <string>

#include "app/Commands.h"

namespace app {
/// The game in a browser page (the web build's program without a subcommand): starts the
/// browser's frame loop and returns at once; the game goes on after main() returns. `renderer`
/// is "auto" (the page's 2D canvas, see WebCommand.cpp), "software" or "accelerated" (WebGL).
int runWeb(const CommonOptions& options, const std::string& renderer);
}  // namespace app
