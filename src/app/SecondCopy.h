#pragma once
// A second copy of the game on a save folder that another copy holds. It ends at once rather
// than play without saving: whatever the player won there would be thrown away at its end, and
// the first copy, still open, is where the game goes on.
namespace platform {
class Runtime;
}

namespace app {

/// True when another copy holds `rt`'s save folder; it has then been said on the terminal, and
/// in a window of its own when `inWindow`. The command then ends with exit code 1.
bool savesHeldElsewhere(const platform::Runtime& rt, bool inWindow);

}  // namespace app
