/*
 * Turns theme files into ThemeDesc values and back. readTheme loads the text, parseTheme parses it
 * as JSON, and readLevel and readPiece fill the structs through the Reader helpers, which refuse
 * unknown keys, wrong types and numbers out of range. The Reader keeps the first error, and
 * parseTheme copies it to its caller. A missing optional key leaves the field as the struct
 * initialises it, and writeTheme leaves out several fields at fixed values, so those values and
 * the initial ones must stay equal. Whether a level can be played is judged separately, by
 * checkTheme.
 */
#include "levels/LevelDesc.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/render/Colour.h"
#include "platform/scene/JsonText.h"
#include "progress/Numbering.h"

namespace levels {

using Json = nlohmann::ordered_json;

namespace {

// Carries the place and the first error through the reading of one file. Its optional-key helpers
// share a contract: a missing key is a success that leaves `out` alone, a present one must have
// the right type.
struct Reader {
    std::string file;
    std::string error;
    std::string level;  // "level 37: " while a level is read
    // Joins the parts as "f.json: level 37: /levels/6/bird: expected …". The first message stays,
    // so an outer caller may add a more general one without covering the exact cause.
    bool fail(const std::string& place, const std::string& what) {
        if (error.empty()) error = file + ": " + level + place + ": " + what;
        return false;
    }
    // Numbers too large for a float (or an int) are refused here; the level checks judge the rest.
    static bool asFloat(const Json& j, float& out) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        // The range is tested on the double, before the cast: a double beyond the float range has
        // no defined result when it is converted.
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return false;
        out = float(d);
        return true;
    }
    bool vec(const Json& j, const std::string& place, Vec2& out) {
        float x = 0, y = 0;
        // The type test and the range test are kept apart so that [1, "a"] and [1, 1e39] get
        // different messages. `out` is written only when both numbers are good.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return fail(place, "expected [x, y], two numbers");
        if (!asFloat(j[0], x) || !asFloat(j[1], y))
            return fail(place, "expected [x, y], two numbers within the float range (about ±3.4e38)");
        out = {x, y};
        return true;
    }
    bool number(const Json& o, const char* key, const std::string& place, float& out) {
        // The test must come before o[key]: on a const object the JSON library does not insert a
        // missing key, and reading one is undefined.
        if (!o.contains(key)) return true;
        if (!o[key].is_number()) return fail(place + "/" + key, "expected a number");
        if (!asFloat(o[key], out)) return fail(place + "/" + key, "expected a number within the float range (about ±3.4e38)");
        return true;
    }
    bool integer(const Json& o, const char* key, const std::string& place, int& out) {
        if (!o.contains(key)) return true;
        const Json& v = o[key];
        // The library stores non-negative whole numbers as unsigned, so these are compared as
        // uint64_t; as int64_t a huge one could turn negative and pass. 3000000000 fails in the
        // first branch, -5 passes in the second, and 3.0 fails because it is stored as a floating
        // number.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                           : v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
        if (!fits) return fail(place + "/" + key, "expected a whole number from -2147483648 to 2147483647");
        out = int(v.get<int64_t>());
        return true;
    }
    bool text(const Json& o, const char* key, const std::string& place, std::string& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_string()) return fail(place + "/" + key, "expected a text");
        out = o[key].get<std::string>();
        return true;
    }
    // A palette colour: "#rrggbb" in hexadecimal digits.
    bool hexColour(const Json& o, const char* key, const std::string& place, std::string& out) {
        if (!o.contains(key)) return true;
        if (!text(o, key, place, out)) return false;
        // The length test holds the text to "#" and six digits, whatever other forms parseColour
        // may accept.
        return (out.size() == 7 && platform::parseColour(out)) || fail(place + "/" + key, "expected a colour \"#rrggbb\" in hexadecimal digits");
    }
    bool flag(const Json& o, const char* key, const std::string& place, bool& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) return fail(place + "/" + key, "expected true or false");
        out = o[key].get<bool>();
        return true;
    }
    // Refusing unknown keys turns a misspelt optional key into an error; otherwise its field would
    // quietly keep the initial value. It also proves that `o` is an object, so callers run it
    // before they look up keys.
    bool known(const Json& o, const std::string& place, std::initializer_list<const char*> keys) {
        if (!o.is_object()) return fail(place, "expected an object");
        for (auto& [k, v] : o.items()) {
            (void)v;
            bool ok = false;
            for (const char* n : keys) ok |= k == n;
            if (!ok) return fail(place + "/" + k, "unknown key");
        }
        return true;
    }
};

// Reads the fields without regard to the type, so a speed on a wooden piece is accepted. The rules
// that depend on the type are in LevelChecker::piece.
bool readPiece(Reader& r, const Json& j, const std::string& place, PieceDesc& p) {
    // A new piece field needs its key here, a read at the end of this function and a line in
    // writeTheme; without the first, files that use it are refused.
    if (!r.known(j, place, {"type", "at", "size", "angle", "colour", "links", "weight", "inside", "motion", "speed",
                            "low", "high", "arm"}))
        return false;
    if (!j.contains("type") || !j["type"].is_string()) return r.fail(place, "every piece needs a \"type\"");
    p.type = j["type"].get<std::string>();
    // The message below spells out the same names, so the two lists change together.
    static const char* kTypes[] = {"ice", "wood", "stone", "icestone", "tnt", "key", "magnet", "wormhole", "switch",
                                   "gate", "rope", "mover", "wall", "plank"};
    bool ok = false;
    for (const char* t : kTypes) ok |= p.type == t;
    if (!ok)
        return r.fail(place + "/type", "unknown piece type \"" + p.type +
                                           "\" (ice, wood, stone, icestone, tnt, key, magnet, wormhole, switch, gate, rope, mover, wall, plank)");
    if (!j.contains("at")) return r.fail(place, "every piece needs \"at\"");
    if (!r.vec(j["at"], place + "/at", p.at)) return false;
    if (j.contains("size") && !r.vec(j["size"], place + "/size", p.size)) return false;
    return r.number(j, "angle", place, p.angle) && r.text(j, "colour", place, p.colour) &&
           r.integer(j, "links", place, p.links) && r.text(j, "weight", place, p.weight) &&
           r.text(j, "inside", place, p.inside) && r.text(j, "motion", place, p.motion) &&
           r.number(j, "speed", place, p.speed) && r.number(j, "low", place, p.low) &&
           r.number(j, "high", place, p.high) && r.number(j, "arm", place, p.arm);
}

// Appends to the lists in `l`, so it must be given a fresh LevelDesc, as parseTheme does for every
// level.
bool readLevel(Reader& r, const Json& j, const std::string& place, LevelDesc& l) {
    if (!r.known(j, place, {"title", "tip", "bird", "arrows", "goal", "candies", "sticks", "pieces", "solution", "tapFrame"}))
        return false;
    // The "needs" message shows only when the key is missing. For "bird": [1], vec has already
    // recorded its own error, and fail keeps that one.
    if (!j.contains("bird") || !r.vec(j["bird"], place + "/bird", l.bird)) return r.fail(place, "needs \"bird\": [x, y]");
    if (!j.contains("goal") || !r.vec(j["goal"], place + "/goal", l.goal)) return r.fail(place, "needs \"goal\": [x, y]");
    if (!r.text(j, "title", place, l.title) || !r.text(j, "tip", place, l.tip) || !r.integer(j, "tapFrame", place, l.tapFrame)) return false;
    if (j.contains("arrows")) {
        if (!j["arrows"].is_array()) return r.fail(place + "/arrows", "expected a list of arrow names");
        for (auto& a : j["arrows"]) {
            if (!a.is_string()) return r.fail(place + "/arrows", "expected a list of arrow names");
            // Any text is taken as an arrow here; the eight valid names are checked by
            // LevelChecker::level.
            l.arrows.push_back(a.get<std::string>());
        }
    }
    // Shared by candies and solution. A missing list counts as empty, and a bad point is named by
    // its index, as in "/candies/2".
    auto points = [&](const char* key, std::vector<Vec2>& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_array()) return r.fail(place + "/" + key, "expected a list of [x, y]");
        for (size_t i = 0; i < j[key].size(); ++i) {
            Vec2 v;
            if (!r.vec(j[key][i], place + "/" + key + "/" + std::to_string(i), v)) return false;
            out.push_back(v);
        }
        return true;
    };
    if (!points("candies", l.candies) || !points("solution", l.solution)) return false;
    if (j.contains("sticks")) {
        if (!j["sticks"].is_array()) return r.fail(place + "/sticks", "expected a list");
        for (size_t i = 0; i < j["sticks"].size(); ++i) {
            std::string sp = place + "/sticks/" + std::to_string(i);
            const Json& s = j["sticks"][i];
            // Also makes sure that the entry is an object before the lookups below.
            if (!r.known(s, sp, {"at", "angle", "kind", "cap"})) return false;
            StickDesc d;
            if (!s.contains("at") || !r.vec(s["at"], sp + "/at", d.at)) return r.fail(sp, "needs \"at\"");
            if (!r.number(s, "angle", sp, d.angle) || !r.text(s, "kind", sp, d.kind) || !r.flag(s, "cap", sp, d.unbreakableCap))
                return false;
            l.sticks.push_back(d);
        }
    }
    if (j.contains("pieces")) {
        if (!j["pieces"].is_array()) return r.fail(place + "/pieces", "expected a list");
        for (size_t i = 0; i < j["pieces"].size(); ++i) {
            PieceDesc p;
            if (!readPiece(r, j["pieces"][i], place + "/pieces/" + std::to_string(i), p)) return false;
            l.pieces.push_back(p);
        }
    }
    // A level may come without a solution, but not with part of one: two sticks with no points are
    // read, two sticks with one point are refused.
    if (!l.solution.empty() && l.solution.size() != l.sticks.size())
        return r.fail(place + "/solution", "needs one place per stick (" + std::to_string(l.sticks.size()) + ")");
    return true;
}

/// A float as the shortest decimal that reads back as the same float: 0.07, not
/// 0.07000000029802322 (a float widened to a double shows its binary tail).
Json number(float v) {
    char buffer[32];
    // Tries one more digit each time until the text reads back as the same float. For 0.07f one
    // digit is enough; nine always suffice for a finite float, so the loop needs no other exit.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(v));
        if (std::strtof(buffer, nullptr) == v) break;
    }
    // Read again as a double, so that the JSON library prints this short decimal and not the
    // widened float.
    double d = std::strtod(buffer, nullptr);
    // Whole values are stored as integers and appear as 3 rather than 3.0. The limit of 1e9 keeps
    // the cast well within int64_t.
    if (d == std::floor(d) && std::fabs(d) < 1e9) return Json(int64_t(d));
    return Json(d);
}

Json vec(Vec2 v) { return Json::array({number(v.x), number(v.y)}); }

}  // namespace

// On failure `error` holds the message and `out` is untouched, because the theme is built in `t`
// and moved over only at the end.
bool parseTheme(const std::string& text, const std::string& file, ThemeDesc& out, std::string& error) {
    Reader r{file, {}, {}};
    Json j;
    if (!platform::parseJsonText(text, file, j, error)) return false;
    ThemeDesc t;
    // Each early exit uses the comma operator: the error is assigned first, then false is
    // returned.
    if (!r.known(j, "", {"theme", "title", "curated", "palette", "levels"})) return error = r.error, false;
    if (!r.integer(j, "theme", "", t.index) || !r.text(j, "title", "", t.title) || !r.flag(j, "curated", "", t.curated))
        return error = r.error, false;
    if (j.contains("palette")) {
        const Json& p = j["palette"];
        if (!r.known(p, "/palette", {"skyTop", "skyBottom", "ground", "accent"}) ||
            !r.hexColour(p, "skyTop", "/palette", t.palette.skyTop) ||
            !r.hexColour(p, "skyBottom", "/palette", t.palette.skyBottom) ||
            !r.hexColour(p, "ground", "/palette", t.palette.ground) || !r.hexColour(p, "accent", "/palette", t.palette.accent))
            return error = r.error, false;
    }
    if (!j.contains("levels") || !j["levels"].is_array()) return error = file + ": /levels: expected a list of levels", false;
    for (size_t i = 0; i < j["levels"].size(); ++i) {
        LevelDesc l;
        // Levels are named by their global number once the theme is known.
        bool numbered = t.index >= 1 && t.index <= progress::kThemeCount;
        // An out-of-range theme number is not an error here, as checkTheme judges it. Its levels
        // just go without the "level N: " prefix, and globalIndex is not called with it.
        r.level = numbered ? "level " + std::to_string(progress::globalIndex(int(i), t.index) + 1) + ": " : std::string();
        if (!readLevel(r, j["levels"][i], "/levels/" + std::to_string(i), l)) return error = r.error, false;
        // Cleared so that the prefix cannot stick to an error outside this level.
        r.level.clear();
        t.levels.push_back(std::move(l));
    }
    out = std::move(t);
    return true;
}

bool readTheme(const std::string& path, ThemeDesc& out, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot be read", false;
    std::stringstream ss;
    ss << in.rdbuf();
    // The path doubles as the file name at the head of the error messages.
    return parseTheme(ss.str(), path, out, error);
}

// The JSON type keeps keys in the order in which they are added, so the order of the assignments
// below is the order in the file.
std::string writeTheme(const ThemeDesc& t) {
    Json j;
    j["theme"] = t.index;
    j["title"] = t.title;
    j["palette"] = {{"skyTop", t.palette.skyTop}, {"skyBottom", t.palette.skyBottom}, {"ground", t.palette.ground},
                    {"accent", t.palette.accent}};
    Json ls = Json::array();
    for (const LevelDesc& l : t.levels) {
        Json o;
        // An empty title or tip is left out and reads back as a missing key, which changes nothing
        // in the struct.
        if (!l.title.empty()) o["title"] = l.title;
        if (!l.tip.empty()) o["tip"] = l.tip;
        o["bird"] = vec(l.bird);
        o["arrows"] = l.arrows;
        o["goal"] = vec(l.goal);
        Json c = Json::array();
        for (Vec2 v : l.candies) c.push_back(vec(v));
        o["candies"] = c;
        Json s = Json::array();
        for (const StickDesc& d : l.sticks) {
            Json sj;
            sj["at"] = vec(d.at);
            // The values left out here, angle 0, kind "Stick" and no cap, are the ones the reader
            // must find already in a new StickDesc. Changing an initial value there without
            // changing this test would alter levels on their next trip through a file.
            if (d.angle != 0) sj["angle"] = number(d.angle);
            if (d.kind != "Stick") sj["kind"] = d.kind;
            if (d.unbreakableCap) sj["cap"] = true;
            s.push_back(sj);
        }
        o["sticks"] = s;
        if (!l.pieces.empty()) {
            Json ps = Json::array();
            for (const PieceDesc& p : l.pieces) {
                Json pj;
                pj["type"] = p.type;
                pj["at"] = vec(p.at);
                // Left out at 1 by 1, under the same rule as the stick fields above.
                if (p.size != Vec2{1, 1}) pj["size"] = vec(p.size);
                if (p.angle != 0) pj["angle"] = number(p.angle);
                if (!p.colour.empty()) pj["colour"] = p.colour;
                // Links and weight are written for ropes only, and the motion fields for movers
                // only. Such values on another piece are accepted by the reader but do not survive
                // writing.
                if (p.type == "rope") {
                    pj["links"] = p.links;
                    pj["weight"] = p.weight;
                }
                if (!p.inside.empty()) pj["inside"] = p.inside;
                if (p.type == "mover") {
                    pj["motion"] = p.motion;
                    pj["speed"] = number(p.speed);
                    pj["low"] = number(p.low);
                    pj["high"] = number(p.high);
                    // Only a swing has a use for its arm; mover() ignores the field for the other
                    // motions.
                    if (p.motion == "Circular") pj["arm"] = number(p.arm);
                }
                ps.push_back(pj);
            }
            o["pieces"] = ps;
        }
        Json sol = Json::array();
        for (Vec2 v : l.solution) sol.push_back(vec(v));
        o["solution"] = sol;
        o["tapFrame"] = l.tapFrame;
        ls.push_back(o);
    }
    j["levels"] = ls;
    // One level per line keeps diffs readable.
    std::string out = "{\n  \"theme\": " + std::to_string(t.index) + ",\n  \"title\": " + Json(t.title).dump() +
                      (t.curated ? ",\n  \"curated\": true" : "") + ",\n  \"palette\": " + j["palette"].dump() +
                      ",\n  \"levels\": [\n";
    // dump() without an indent puts the whole level on one line. The comma is left off the last
    // one, as JSON allows none there.
    for (size_t i = 0; i < ls.size(); ++i) out += "    " + ls[i].dump() + (i + 1 < ls.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

}  // namespace levels
