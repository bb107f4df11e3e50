#pragma once
// Script commands that feed the input queue: tap, drag and their touch forms, and single pointer
// and touch events (a press held, slid and let go like a finger).
namespace platform {
class SceneContext;
class ScriptCommands;
class Input;
/// Adds `tap NAME`, `tap X Y`, `drag NAME X Y`, `touch tap ...`, `touch drag ... [cancel]`, the
/// single touch events (`touch down|move|up|cancel ID ...`) and the pointer commands below.
void addInputCommands(SceneContext& context, ScriptCommands& runner, Input& input);
/// Adds `pointer down NAME|X Y`, `pointer move X Y` and `pointer up`: one event and one frame each.
void addPointerCommands(SceneContext& context, ScriptCommands& runner, Input& input);
}  // namespace platform
