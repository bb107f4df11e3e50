#pragma once
#include "app/Commands.h"

namespace app {
/// The game in a browser page (the web build's program without a subcommand): starts the
/// browser's frame loop and returns at once; the game goes on after main() returns.
int runWeb(const CommonOptions& options);
}  // namespace app
