#pragma once
// Script commands that feed the input queue: tap, drag and their touch forms.
namespace platform {
class SceneContext;
class ScriptCommands;
class Input;
/// Adds `tap NAME`, `tap X Y`, `drag NAME X Y`, `touch tap ...`, `touch drag ... [cancel]`.
void addInputCommands(SceneContext& context, ScriptCommands& runner, Input& input);
}  // namespace platform
