#pragma once
// The save folder of a headless tool (a script, a screenshot, the random player, the window
// driven by a script): the one --save-dir or PERCH_SAVE_DIR names, else a fresh temporary folder
// removed at the end, so a tool never reads or changes a player's own saves.
#include <string>

namespace app {

class ToolSaveFolder {
public:
    /// `given` is the --save-dir value (may be empty); `tool` names the temporary folder.
    ToolSaveFolder(const std::string& given, const std::string& tool);
    ~ToolSaveFolder();
    ToolSaveFolder(const ToolSaveFolder&) = delete;
    ToolSaveFolder& operator=(const ToolSaveFolder&) = delete;

    /// The folder to play in (empty when no temporary folder could be made: memory only).
    const std::string& path() const { return path_; }
    /// Whether the folder is this tool's own, made and removed here.
    bool own() const { return own_; }

private:
    std::string path_;
    bool own_ = false;
};

}  // namespace app
