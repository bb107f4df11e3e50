#pragma once
// The level sheet: every chosen level as a thumbnail on one picture, each as a player first sees
// it with its stored solution over it (ghost sticks at their places, the winning flight dotted).
#include <string>
#include <vector>

#include "levels/LevelDesc.h"

namespace levels {

struct SheetItem {
    int theme = 1, root = 0;
    const LevelDesc* level = nullptr;
};

/// Draws the sheet into the PNG `output`; 0 on success, else 1 with the reason on stderr.
int drawSheet(const std::string& assetsDir, const std::vector<SheetItem>& items, const std::string& output);

}  // namespace levels
