#include "levels/LevelScript.h"

#include <cstdio>
#include <string>

#include "progress/Numbering.h"

namespace levels {

namespace {

/// A coordinate as the level file writes it: whole numbers without a point.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

/// A coordinate for JSON: the float read back as the decimal the level file holds (no float noise).
double tidy(float v) { return std::stod(number(v)); }
nlohmann::ordered_json point(Vec2 p) { return {tidy(p.x), tidy(p.y)}; }

// The verifier's player presses drag k at the level's frame 3 + 12k; a drag takes 12 frames.
constexpr int kFirstDragFrame = 3;
constexpr int kDragFrames = 12;
// Six seconds of flight after the tap, as the verifier allows.
constexpr int kFlightFrames = 360;

}  // namespace

std::string stickName(const LevelDesc& level, size_t index) {
    const bool bump = index < level.sticks.size() && level.sticks[index].kind == "Bump";
    return (bump ? "BumpStick" : "Stick") + std::to_string(index + 1);
}

std::vector<std::string> solutionScriptLines(const LevelDesc& L, int n) {
    std::vector<std::string> lines;
    lines.push_back("level " + std::to_string(n));
    int used = 0;  // frames of the level run so far
    if (!L.solution.empty()) {
        lines.push_back("frames " + std::to_string(kFirstDragFrame - 1));
        used = kFirstDragFrame - 1;
    }
    for (size_t s = 0; s < L.solution.size(); ++s) {
        lines.push_back("drag " + std::to_string(n) + "/" + stickName(L, s) + " " + number(L.solution[s].x) + " " +
                        number(L.solution[s].y));
        lines.push_back("drop " + std::to_string(n) + "/" + stickName(L, s));
        used += kDragFrames;
    }
    // The bird is pressed in the level's frame tapFrame + 1, after tapFrame whole frames.
    if (L.tapFrame > used) lines.push_back("frames " + std::to_string(L.tapFrame - used));
    lines.push_back("tap " + number(L.bird.x) + " " + number(L.bird.y));
    lines.push_back("frames until-end " + std::to_string(kFlightFrames));
    return lines;
}

std::string solutionScript(const LevelDesc& L, int n) {
    std::string text = "# Level " + std::to_string(n) + ": its stored solution, at the verifier's moments.\n";
    for (const std::string& line : solutionScriptLines(L, n)) text += line + "\n";
    return text;
}

nlohmann::ordered_json solutionJson(const LevelDesc& L, int n) {
    using J = nlohmann::ordered_json;
    J moves = J::array();
    for (size_t s = 0; s < L.solution.size(); ++s) {
        const Vec2 from = s < L.sticks.size() ? L.sticks[s].at : Vec2{};
        moves.push_back({{"stick", stickName(L, s)}, {"from", point(from)}, {"to", point(L.solution[s])}});
    }
    return {{"level", n},
            {"theme", progress::themeSceneName((n - 1) / progress::kLevelsPerTheme + 1)},
            {"themeLevel", (n - 1) % progress::kLevelsPerTheme + 1},
            {"bird", point(L.bird)},
            {"arrows", L.arrows},
            {"goal", point(L.goal)},
            {"tapFrame", L.tapFrame},
            {"moves", moves},
            {"script", solutionScriptLines(L, n)}};
}

}  // namespace levels
