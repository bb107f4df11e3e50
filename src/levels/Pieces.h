#pragma once
// Scene objects for the pieces of a board, each as the content contract expects it: tags,
// name prefixes, colliders, components and child positions, with their vector art.
#include <map>
#include <string>

#include "levels/Art.h"
#include "levels/LevelDesc.h"

namespace levels::pieces {

using art::Json;

/// Numbers objects within one level so that ids stay unique in the scene file.
struct IdSource {
    std::string prefix;
    std::map<std::string, int> next;  // numbered per kind: the first stick of level 7 is "l7_stick0"
    std::string make(const std::string& what) { return prefix + what + std::to_string(next[what]++); }
};

Json tempBird(const LevelDesc& level, IdSource& ids);
Json candy(Vec2 at, IdSource& ids);
Json goal(Vec2 at, IdSource& ids);
Json stick(const StickDesc& s, IdSource& ids);
/// Any other piece; a rope or a mover may give several objects (returned as a list).
Json piece(const PieceDesc& p, IdSource& ids);

/// The frame of every board: bouncy side walls and ceiling, and the deadly spikes below.
Json boardFrame(const Palette& palette);

}  // namespace levels::pieces
