#pragma once
// A second copy of the game on a save folder that another copy holds. It ends rather than play
// without saving: whatever the player won there would be thrown away at its end, and the first
// copy, still open, is where the game goes on. Its window shows why until it is closed.
namespace platform {
class Runtime;
class WindowHost;
}

namespace app {

/// True when another copy holds `rt`'s save folder; it has then been said on the terminal. The
/// command then ends with exit code 1.
bool savesHeldElsewhere(const platform::Runtime& rt);
/// Shows in `host`'s window that the saves are in use until the window is closed; returns 1.
int showSavesHeldElsewhere(platform::Runtime& rt, platform::WindowHost& host);

}  // namespace app
