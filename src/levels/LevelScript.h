#pragma once
// One level's stored solution as a designer reads and replays it: a script for `perch script`
// (open the level as the level map does, drag each stick to its place at the moments the
// verifier's player does, tap the bird at the level's tapFrame, run until the level ends), and
// the same facts as JSON.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"

namespace levels {

/// The script's lines for level `number` (1 … 300), without line ends.
std::vector<std::string> solutionScriptLines(const LevelDesc& level, int number);
/// The script as one text, each line ended, with a comment line naming the level first.
std::string solutionScript(const LevelDesc& level, int number);
/// {"level", "theme", "themeLevel", "bird", "arrows", "goal", "tapFrame", "moves": [{"stick",
/// "from", "to"}], "script": [lines]}.
nlohmann::ordered_json solutionJson(const LevelDesc& level, int number);

/// The name of stick `index` of a level in its theme scene ("Stick1", "BumpStick2", …).
std::string stickName(const LevelDesc& level, size_t index);

}  // namespace levels
