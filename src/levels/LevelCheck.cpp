/*
 * Judges a theme that is already in memory and reports its first breach of the playing rules as
 * one line of text. checkTheme settles the theme number and the count of levels, then gives each
 * level a fresh LevelChecker; level() works through the parts of the level and hands pieces to
 * piece(), which hands movers on to mover(). Inside the checker a failed test goes through fail(),
 * whose false travels straight back up, so the work stops at the first fault. Piece type names are
 * not tested here: readPiece in LevelDesc.cpp refuses unknown ones, and a theme built in another
 * way would pass with them.
 */
#include "levels/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "progress/Numbering.h"

namespace levels {

namespace {

// %g keeps six significant digits and drops trailing zeros, so the limits read as people write
// them: 9.35f gives "9.35" and -5 gives "-5".
std::string num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

std::string point(Vec2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[%g, %g]", double(v.x), double(v.y));
    return buffer;
}

// Compares exactly, letter for letter, and fills `list` with the names joined by commas for the
// error text. The loop runs on after a match, so the list is complete either way.
bool oneOf(const std::string& v, std::initializer_list<const char*> names, std::string& list) {
    list.clear();
    bool found = false;
    for (const char* n : names) {
        list += (list.empty() ? "" : ", ") + std::string(n);
        found |= v == n;
    }
    return found;
}

/// Pieces that break open to what they hold.
bool holdsInside(const PieceDesc& p) {
    // A rope depends on its weight: one that carries a Block can hold something, one that carries
    // an Axe or nothing cannot. Both piece() and candyCount() rest on this test, so a new kind of
    // holder added here is allowed an `inside` and has its candy counted at once.
    return p.type == "stone" || p.type == "icestone" || (p.type == "rope" && (p.weight == "Block" || p.weight == "IceBlock"));
}

/// Collects the first fault of one level, with its place.
struct LevelChecker {
    std::string levelPlace;  // "/levels/3"
    std::string fault;

    // Returns false in every case so that a check can end with `return fail(...)`. Only the first
    // call writes the fault; a later one cannot cover the cause.
    bool fail(const std::string& key, const std::string& what) {
        if (fault.empty()) fault = levelPlace + key + ": " + what;
        return false;
    }
    // The edges belong to the board: x = 5 passes, x = 5.01 does not. The comparisons are written
    // as what must hold, so a NaN coordinate fails too.
    bool onBoard(Vec2 v, const std::string& key) {
        if (v.x >= kBoardLeft && v.x <= kBoardRight && v.y >= kBoardBottom && v.y <= kBoardTop) return true;
        return fail(key, "expected a point inside the board (x " + num(kBoardLeft) + " … " + num(kBoardRight) + ", y " +
                             num(kBoardBottom) + " … " + num(kBoardTop) + "), found " + point(v));
    }
    // `whole` separates the two uses. A stick may start anywhere within the grid's limits, but a
    // solution point must be a whole grid point: (1.5, 2) passes as the first and fails as the
    // second.
    bool inGrid(Vec2 v, const std::string& key, bool whole) {
        bool inside = v.x >= kGridLeft && v.x <= kGridRight && v.y >= kGridBottom && v.y <= kGridTop;
        if (inside && (!whole || (v.x == std::round(v.x) && v.y == std::round(v.y)))) return true;
        return fail(key, std::string("expected ") + (whole ? "a grid point" : "a point of the grid") + " (" +
                             (whole ? "whole numbers, " : "") + "x " + std::to_string(kGridLeft) + " … " +
                             std::to_string(kGridRight) + ", y " + std::to_string(kGridBottom) + " … " +
                             std::to_string(kGridTop) + "), found " + point(v));
    }
    bool name(const std::string& v, const std::string& key, std::initializer_list<const char*> names) {
        std::string list;
        if (oneOf(v, names, list)) return true;
        return fail(key, "expected one of " + list + ", found \"" + v + "\"");
    }

    // Both ends are allowed, and NaN is refused because it satisfies neither comparison. `what` is
    // only wording for the message.
    bool limit(float v, float lo, float hi, const std::string& key, const char* what) {
        if (v >= lo && v <= hi) return true;
        return fail(key, std::string("expected ") + what + " (" + num(lo) + " … " + num(hi) + "), found " + num(v));
    }

    // `low`, `high` and `speed` change their meaning with the motion: degrees for "Circular",
    // world units for the others. That is why the swing has its own branch and returns before the
    // tests below.
    bool mover(const PieceDesc& p, const std::string& key) {
        if (!name(p.motion, key + "/motion",
                  {"Vertical", "Horizantal", "VerticalCircular", "HorizantalCircular", "CrossLeft", "CrossRight", "Circular"}))
            return false;
        if (p.motion == "Circular") {
            // A swing: degrees per second, a band of degrees either side of the bottom, and a
            // whole turn of its arm inside the board.
            if (!limit(p.speed, 0, kMaxSwingSpeed, key + "/speed", "degrees per second")) return false;
            if (!limit(p.arm, kMinSwingArm, kMaxSwingArm, key + "/arm", "an arm length")) return false;
            // The two bands meet at 0, so low can never exceed high here and no test of their
            // order is needed, unlike for the straight motions.
            if (!limit(p.low, -180, 0, key + "/low", "degrees left of the bottom")) return false;
            if (!limit(p.high, 0, 180, key + "/high", "degrees right of the bottom")) return false;
            // The board is an upright rectangle, so a circle lies inside it exactly when its
            // rightmost, leftmost, top and bottom points do. At (3, 0) an arm of 2 reaches x = 5
            // and passes; an arm of 2.5 reaches 5.5 and fails.
            for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
                if (!onBoard(p.at + d * p.arm, key + "/arm")) return false;
            return true;
        }
        if (!limit(p.speed, 0, kMaxMoverSpeed, key + "/speed", "units per second")) return false;
        // Tests for the prefix, so "VerticalCircular" takes the y limits as "Vertical" does. The
        // remaining motions, the two crosses among them, take the x limits, -5 to 5.
        bool vertical = p.motion.rfind("Vertical", 0) == 0;
        float lo = vertical ? kBoardBottom : kBoardLeft, hi = vertical ? kBoardTop : kBoardRight;
        if (!limit(p.low, lo, hi, key + "/low", "a limit inside the board")) return false;
        if (!limit(p.high, lo, hi, key + "/high", "a limit inside the board")) return false;
        // Equal limits are refused as well, since they leave no distance to travel.
        if (!(p.low < p.high)) return fail(key + "/high", "expected a limit above low (" + num(p.low) + "), found " + num(p.high));
        return true;
    }

    bool piece(const PieceDesc& p, const std::string& key) {
        if (!onBoard(p.at, key + "/at")) return false;
        // Negated as a whole so that a NaN size is refused along with zero, negative and oversized
        // ones.
        if (!(p.size.x > 0 && p.size.y > 0 && p.size.x <= kMaxPieceSize && p.size.y <= kMaxPieceSize))
            return fail(key + "/size", "expected a width and height above 0, at most " + num(kMaxPieceSize) + ", found " +
                                           point(p.size));
        // The holder is tested before the content, so a candy inside an ice piece is reported as a
        // wrong holder. An empty `inside` means that nothing was asked for and passes on any
        // piece.
        if (!p.inside.empty()) {
            if (!holdsInside(p))
                return fail(key + "/inside", "only a stone, an icestone or a rope's Block or IceBlock holds something inside");
            if (!name(p.inside, key + "/inside", {"candy", "key", "rubble"})) return false;
        }
        // A colour is required for these two types: an empty one matches none of the names. On
        // other pieces the colour is not looked at.
        if ((p.type == "switch" || p.type == "gate") && !name(p.colour, key + "/colour", {"Red", "Blue", "Green"}))
            return false;
        if (p.type == "rope") {
            if (p.links < 1 || p.links > kMaxRopeLinks)
                return fail(key + "/links", "expected 1 … " + std::to_string(kMaxRopeLinks) + " links, found " +
                                                std::to_string(p.links));
            // A rope may hang without a weight; a weight that is given must be one of these names.
            if (!p.weight.empty() &&
                !name(p.weight, key + "/weight", {"Stick", "RedStick", "BlueStick", "GreenStick", "Axe", "Block", "IceBlock"}))
                return false;
        }
        if (p.type == "mover") return mover(p, key);
        return true;
    }

    bool level(const LevelDesc& l) {
        if (!onBoard(l.bird, "/bird") || !onBoard(l.goal, "/goal")) return false;
        if (l.arrows.empty()) return fail("/arrows", "expected at least one arrow");
        for (size_t i = 0; i < l.arrows.size(); ++i)
            if (!name(l.arrows[i], "/arrows/" + std::to_string(i),
                      {"ArrowN", "ArrowNE", "ArrowE", "ArrowSE", "ArrowS", "ArrowSW", "ArrowW", "ArrowNW"}))
                return false;
        for (size_t i = 0; i < l.candies.size(); ++i)
            if (!onBoard(l.candies[i], "/candies/" + std::to_string(i))) return false;
        for (size_t i = 0; i < l.sticks.size(); ++i) {
            std::string key = "/sticks/" + std::to_string(i);
            if (!inGrid(l.sticks[i].at, key + "/at", false) || !name(l.sticks[i].kind, key + "/kind", {"Stick", "Bump"}))
                return false;
        }
        // Counted while the pieces are checked and judged only after the loop, because these rules
        // concern the level as a whole.
        int holes = 0, switches[3] = {}, gates[3] = {};
        const char* colours[3] = {"Red", "Blue", "Green"};
        for (size_t i = 0; i < l.pieces.size(); ++i) {
            const PieceDesc& p = l.pieces[i];
            if (!piece(p, "/pieces/" + std::to_string(i))) return false;
            holes += p.type == "wormhole";
            // piece() has already held switches and gates to these three colours, so each one
            // lands in exactly one slot.
            for (int c = 0; c < 3; ++c) {
                switches[c] += p.type == "switch" && p.colour == colours[c];
                gates[c] += p.type == "gate" && p.colour == colours[c];
            }
        }
        if (holes != 0 && holes != 2) return fail("/pieces", "expected no wormhole or two, found " + std::to_string(holes));
        // Three stars are three candies: a fourth could never show, a third missing never be won.
        if (int n = candyCount(l); n != 3)
            return fail("/candies", "expected three candies, counting those inside pieces, found " + std::to_string(n));
        // Gates may outnumber switches, but not the reverse: one Red switch with two Red gates
        // passes, two switches with one gate fail.
        for (int c = 0; c < 3; ++c)
            if (switches[c] > gates[c])
                return fail("/pieces", "expected a " + std::string(colours[c]) + " gate for each " + colours[c] + " switch, found " +
                                           std::to_string(switches[c]) + " switches and " + std::to_string(gates[c]) + " gates");
        // parseTheme lets a level through with no solution at all; here that passes only when the
        // level has no sticks either.
        if (l.solution.size() != l.sticks.size())
            return fail("/solution", "expected one point per stick (" + std::to_string(l.sticks.size()) + "), found " +
                                         std::to_string(l.solution.size()));
        for (size_t i = 0; i < l.solution.size(); ++i)
            if (!inGrid(l.solution[i], "/solution/" + std::to_string(i), true)) return false;
        if (l.tip.find('\n') != std::string::npos || l.tip.size() > kMaxTipLength)
            return fail("/tip", "expected one line of at most " + std::to_string(kMaxTipLength) + " characters, found " +
                                    std::to_string(l.tip.size()));
        if (l.tapFrame < 0 || l.tapFrame > kMaxTapFrame)
            return fail("/tapFrame", "expected a frame from 0 to " + std::to_string(kMaxTapFrame) + ", found " +
                                         std::to_string(l.tapFrame));
        return true;
    }
};

}  // namespace

int candyCount(const LevelDesc& l) {
    // Two candies on the board and an icestone with "candy" inside make three.
    int n = int(l.candies.size());
    for (const PieceDesc& p : l.pieces) {
        // A stone or a hanging block holds a candy only when it says so (a block holds rubble).
        if (holdsInside(p) && p.inside == "candy") ++n;
    }
    return n;
}

bool checkTheme(const ThemeDesc& theme, int themeIndex, const std::string& file, std::string& error) {
    // Comes first because the number is passed to globalIndex further down, which should see only
    // themes that exist.
    if (themeIndex < 1 || themeIndex > progress::kThemeCount) {
        error = file + ": /theme: expected a theme from 1 to " + std::to_string(progress::kThemeCount) + ", found " +
                std::to_string(themeIndex);
        return false;
    }
    if (theme.index != themeIndex) {
        error = file + ": /theme: expected " + std::to_string(themeIndex) + " (the file's theme), found " +
                std::to_string(theme.index);
        return false;
    }
    if (theme.levels.size() != size_t(progress::kLevelsPerTheme)) {
        error = file + ": /levels: expected " + std::to_string(progress::kLevelsPerTheme) + " levels, found " +
                std::to_string(theme.levels.size());
        return false;
    }
    for (size_t r = 0; r < theme.levels.size(); ++r) {
        // The pointer counts levels from 0 within the file, while the message below names the
        // level by its number across all themes, counted from 1.
        LevelChecker c{"/levels/" + std::to_string(r), {}};
        if (!c.level(theme.levels[r])) {
            error = file + ": level " + std::to_string(progress::globalIndex(int(r), themeIndex) + 1) + ": " + c.fault;
            return false;
        }
    }
    return true;
}

}  // namespace levels
