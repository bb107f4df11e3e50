#pragma once
// The script commands that know the game (docs/script-format.md, "Levels"): open a level as the
// level map does, run until the level's result is known, read how a stick's drop came out.
// The runtime's own commands (frames, drags, dumps) know nothing of the game; these sit on top.
namespace platform {
class Runtime;
class ScriptCommands;
}  // namespace platform

namespace app {

/// `level N`, `frames until-end [limit]` and `drop NAME`.
void addGameScriptCommands(platform::Runtime& rt, platform::ScriptCommands& runner);

/// The most frames `frames until-end` runs when no limit is given: a minute of play, far longer
/// than any flight.
inline constexpr int kUntilEndFrames = 3600;

}  // namespace app
