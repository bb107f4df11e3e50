#pragma once
// The compact description of a theme and its fifteen levels (assets/levels/ThemeNN.json),
// from which the theme scene is built. Format: docs/level-format.md.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace levels {

using platform::Vec2;

/// A draggable stick: where it starts, its angle and kind.
struct StickDesc {
    Vec2 at;
    float angle = 0;               // degrees about z
    std::string kind = "Stick";    // "Stick", "Bump" (a bent stick), "Long"
    bool unbreakableCap = false;   // child 0 tagged "Unbreakable" (a deadly stone cap that moves with it)
};

/// Every other piece of a board.
struct PieceDesc {
    std::string type;  // ice, wood, stone, tnt, key, magnet, wormhole, switch, gate, rope, mover, wall
    Vec2 at;
    Vec2 size{1, 1};
    float angle = 0;
    std::string colour;  // switch, gate: "Red", "Blue", "Green"
    // rope: hook at `at`, `links` links, and what hangs below
    int links = 7;
    std::string weight;  // rope: "Stick", "RedStick", "BlueStick", "GreenStick", "Axe", "Block", "IceBlock"
    std::string inside;  // stone/ice blocks broken open by an axe, and hanging blocks: "key", "candy", ...
    // mover: motion by name prefix and its limits
    std::string motion;  // "Vertical", "Horizantal", "CrossLeft", "CrossRight", "VerticalCircular", "HorizantalCircular", "Circular"
    float speed = 1;          // units per second for slides; degrees per second for a swing
    float low = 0, high = 0;  // y limits for vertical movers, x limits for the others; a swing's band in degrees
    float arm = 1.5f;         // a swing ("Circular"): from its pivot at `at` to the saw, world units
};

struct LevelDesc {
    Vec2 bird;
    std::vector<std::string> arrows;  // "ArrowE", ...
    Vec2 goal;
    std::vector<Vec2> candies;
    std::vector<StickDesc> sticks;
    std::vector<PieceDesc> pieces;
    /// Where each stick goes to win with three stars (same order as `sticks`), and the frame
    /// (counted from the level's start) at which the bird is tapped.
    std::vector<Vec2> solution;
    int tapFrame = 30;
    std::string title;  // shown nowhere in play; helps designers
    std::string tip;    // one line on the level that teaches something new (any level of a theme)
};

struct Palette {
    std::string skyTop = "#8ecae6", skyBottom = "#dff3fb", ground = "#6a994e", accent = "#ffb703";
};

struct ThemeDesc {
    int index = 1;            // build index 1 … 20
    std::string title;        // "Sunny Meadow"
    Palette palette;
    std::vector<LevelDesc> levels;  // 15
    /// The theme's levels were designed and reviewed as puzzles: the verifier holds them to the
    /// quality criteria as well as to the proof.
    bool curated = false;
};

/// Reads a theme file; false with "<file>: <place>: <what was expected>" on a malformed one.
bool readTheme(const std::string& path, ThemeDesc& out, std::string& error);
bool parseTheme(const std::string& text, const std::string& file, ThemeDesc& out, std::string& error);
/// The JSON text of a theme, as written by the generator (stable key order).
std::string writeTheme(const ThemeDesc& theme);

}  // namespace levels
