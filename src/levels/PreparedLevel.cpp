#include "levels/PreparedLevel.h"

#include "levels/ThemeScene.h"
#include "progress/Numbering.h"

namespace levels {

namespace {

/// Whether an object and all below it only draw (no id another object names, no tag the game
/// looks for, no control, nothing of play): it cannot change how a play ends.
bool onlyDraws(const nlohmann::json& o) {
    static const char* drawing[] = {"Sprite", "Image", "Panel", "Text", "RectPosition", "Animator"};
    if (o.contains("id") || o.contains("tag") || o.contains("template")) return false;
    for (const auto& c : o.value("components", nlohmann::json::array())) {
        bool draws = false;
        for (const char* d : drawing) draws |= c.value("type", "") == d;
        if (!draws) return false;
    }
    for (const auto& child : o.value("children", nlohmann::json::array()))
        if (!onlyDraws(child)) return false;
    return true;
}

/// Replaces each part below `o` that only draws by an empty object of its name and placement:
/// the places of the others among their siblings stay as they are (the game finds some by them).
void keepOnlyWhatPlays(nlohmann::json& o) {
    if (!o.contains("children")) return;
    for (auto& child : o["children"]) {
        if (onlyDraws(child)) {
            nlohmann::json stub = {{"name", child.value("name", "")}};
            for (const char* key : {"active", "position", "rotation", "scale"})
                if (child.contains(key)) stub[key] = child[key];
            child = stub;
        } else {
            keepOnlyWhatPlays(child);
        }
    }
}

}  // namespace

PreparedLevel prepareLevel(int theme, int root, const LevelDesc& level) {
    ThemeDesc shell;
    shell.index = theme;
    shell.levels.assign(size_t(progress::kLevelsPerTheme), LevelDesc{});
    for (LevelDesc& empty : shell.levels) empty.goal = {0, -20};
    shell.levels[size_t(root)] = level;
    SceneOptions so;
    so.minimal = true;
    PreparedLevel p;
    p.doc = nlohmann::json::parse(buildThemeScene(shell, so).dump());
    // The other roots stay (the level flow counts them), empty.
    const std::string own = progress::toText(progress::globalIndex(root, theme) + 1);
    for (int r = 0; r < progress::kLevelsPerTheme; ++r) {
        const std::string name = progress::toText(progress::globalIndex(r, theme) + 1);
        for (auto& o : p.doc["objects"])
            if (name != own && o.value("name", "") == name) o["children"] = nlohmann::json::array();
    }
    // The interface (top bar, end screen, theme opening) keeps its controls and whatever the game
    // names; the pictures go, and so do the board's and the pieces' decorations.
    for (auto& o : p.doc["objects"]) {
        const std::string name = o.value("name", "");
        if (name == "Canvas" || name == "OpeningLayer" || name == "NestBurst" || name == "BoardFrame") keepOnlyWhatPlays(o);
        // In the level, the decoration of each piece (the pieces themselves and the bird's
        // arrows stay whole).
        if (name == own)
            for (auto& piece : o["children"])
                if (piece.value("name", "") != "TempBird") keepOnlyWhatPlays(piece);
    }
    p.theme = theme;
    p.root = root;
    return p;
}

}  // namespace levels
