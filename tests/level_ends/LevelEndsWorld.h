#pragma once
// The real game's levels for the tests of how a level ends: a theme's level file read, its
// scene built in memory, and the board's frame in that scene found and changed.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"
#include "levels/ThemeScene.h"
#include "progress/Numbering.h"

namespace level_ends {

inline std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

inline levels::ThemeDesc theme(int t) {
    levels::ThemeDesc d;
    std::string err;
    EXPECT_TRUE(levels::readTheme(assets() + "/levels/" + progress::themeSceneName(t) + ".json", d, err)) << err;
    return d;
}

/// The scene's board frame object ("BoardFrame"), or a null document when there is none.
inline nlohmann::ordered_json* boardFrame(nlohmann::ordered_json& doc) {
    for (auto& o : doc["objects"])
        if (o["name"] == "BoardFrame") return &o;
    return nullptr;
}

/// The frame's spikes, or nullptr.
inline nlohmann::ordered_json* spikes(nlohmann::ordered_json& doc) {
    nlohmann::ordered_json* frame = boardFrame(doc);
    if (frame == nullptr) return nullptr;
    for (auto& c : (*frame)["children"])
        if (c["name"] == "Spikes") return &c;
    return nullptr;
}

}  // namespace level_ends
