#include "levels/Pacing.h"

#include <algorithm>
#include <cstdint>

namespace levels {

namespace {

/// The first theme, level by level: the controls in its first three levels, then something new
/// every level or two, each used again with a twist and then mixed with what came before. The
/// first two levels carry no tip card: their hand hints show the drag and the tap in play.
struct Step {
    int sticks;
    const char* launches;  // choices separated by spaces
    const char* breakable; // "ice", "wood", "any" or ""
    const char* fixed;     // "plank", "wall" or "": a fixed piece the flight bounces off
    const char* strikes;   // frame parts the winning flight strikes, "|" between alternatives
    const char* introduces;
    const char* tip;
};
constexpr Step kMeadow[15] = {
    {1, "ArrowW", "", "", "", "dragging a stick", ""},
    {1, "ArrowE", "", "", "", "the arrow's direction", ""},
    {1, "ArrowNE ArrowNW", "", "", "", "the hint; launching upwards (north-east, north-west)", "Stuck? Hint shows where a stick belongs"},
    {1, "ArrowE ArrowW", "", "", "WallLeft|WallRight", "a bounce off a side wall", "The side walls bounce the bird back"},
    {1, "ArrowNE ArrowNW ArrowE ArrowW", "", "", "WallLeft|WallRight", "", ""},
    {1, "ArrowE ArrowW ArrowNE ArrowNW", "ice", "", "", "ice", "Ice breaks when the bird hits it"},
    {2, "ArrowE ArrowW", "", "", "", "two sticks", "Two sticks: the bird needs both"},
    {1, "ArrowN+ArrowE ArrowN+ArrowW", "", "", "", "two arrows at once", "Two arrows add up: the bird flies between them"},
    {1, "ArrowE ArrowW ArrowNE ArrowNW", "wood", "", "", "wood", "Wood breaks like ice"},
    {1, "ArrowN", "", "", "", "launching straight up (north)", "Straight up: catch the bird as it falls"},
    {1, "ArrowE ArrowW ArrowNE ArrowNW", "", "plank", "", "the plank", "A plank never breaks: bounce off it"},
    {2, "ArrowNE ArrowNW ArrowE ArrowW", "", "", "WallLeft|WallRight", "", ""},
    {1, "ArrowS ArrowSE ArrowSW", "", "", "", "launching downwards (south, south-east, south-west)", "Some arrows point down"},
    {1, "ArrowN+ArrowNE ArrowN+ArrowNW", "", "", "Ceiling", "a bounce off the ceiling", "Fly high enough and the ceiling bounces the bird"},
    {2, "ArrowSE ArrowSW ArrowN+ArrowE ArrowN+ArrowW", "any", "", "", "", ""},
};

std::vector<std::string> words(const char* text, char sep) {
    std::vector<std::string> out;
    std::string w;
    for (const char* c = text; *c; ++c) {
        if (*c == sep) {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += *c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

/// The second theme: ice and wood mastered, the fixed wall, and the launches of the first theme
/// mixed with them. It brings less that is new than the first: the wall, and the two downward
/// launches the first did not draw.
// In order of difficulty (the solver's count of winning arrangements); the lesson keeps its place.
constexpr Step kWoods[15] = {
    {1, "ArrowN+ArrowE ArrowN+ArrowW", "wood", "", "", "", ""},
    {1, "ArrowE ArrowW ArrowNE ArrowNW", "", "wall", "", "the wall", "Grey walls never break: the bird bounces off them"},
    {1, "ArrowN+ArrowNE ArrowN+ArrowNW", "ice", "", "Ceiling", "", ""},
    {1, "ArrowN+ArrowNE ArrowN+ArrowNW", "any", "wall", "", "", ""},
    {1, "ArrowNE ArrowNW ArrowE ArrowW", "wood", "", "WallLeft|WallRight", "", ""},
    {1, "ArrowSE ArrowSW ArrowN", "ice", "", "", "launching south-west (when drawn)", ""},
    {1, "ArrowSE ArrowSW", "any", "wall", "", "", ""},
    {1, "ArrowN+ArrowNE ArrowN+ArrowNW", "ice", "", "Ceiling", "", ""},
    {2, "ArrowE ArrowW ArrowNE ArrowNW", "", "wall", "", "", ""},
    {2, "ArrowE ArrowW ArrowNE ArrowNW", "wood", "", "", "", ""},
    {2, "ArrowS ArrowSE ArrowSW", "", "plank", "", "launching straight down (when drawn)", ""},
    {2, "ArrowS ArrowSE ArrowSW ArrowN+ArrowE ArrowN+ArrowW", "any", "", "", "", ""},
    {2, "ArrowN+ArrowE ArrowN+ArrowW", "", "plank", "", "", ""},
    {2, "ArrowSE ArrowSW", "", "", "", "", ""},
    {2, "ArrowE ArrowW ArrowNE ArrowNW", "wood", "", "", "", ""},
};

Mechanics laidOut(const Step* steps, int level) {
    const Step& s = steps[std::clamp(level, 0, 14)];
    Mechanics m;
    m.sticks = s.sticks;
    m.launches = words(s.launches, ' ');
    m.breakables = *s.breakable != 0;
    m.breakable = std::string(s.breakable) == "any" ? "" : s.breakable;
    m.fixedPiece = s.fixed;
    m.strikes = words(s.strikes, ' ');
    m.teaching = *s.tip != 0;
    m.curate = true;
    m.tip = s.tip;
    m.introduces = s.introduces;
    return m;
}

}  // namespace

namespace {
/// The themes that bring a mechanic, with the tip their teaching level shows.
struct Taught {
    int theme;
    const char* tip;
};
constexpr Taught kTaught[] = {
    {3, "Grey stones are deadly: keep the bird off them"},
    {4, "A wormhole sends the bird out of its twin"},
    {5, "Take the magnet and candies fly to the bird"},
    {6, "The bird cuts ropes: what hangs on them falls"},
    {7, "A falling axe or block breaks what it lands on"},
    {8, "The key clears every explosive: take it first"},
    {9, "A switch opens the next gate of its colour"},
    {10, "Saws move on their own: tap at the right time"},
    {11, "Bent sticks throw the bird to the side"},
    {13, "A stick's stone cap is deadly: bounce off its ends"},
};
}  // namespace

std::string teachingTip(int theme) {
    for (const Taught& t : kTaught)
        if (t.theme == theme) return t.tip;
    return {};
}

float targetFlightSeconds(int theme) { return 1.6f + 0.08f * float(theme); }

namespace {

Mechanics themeRule(int theme, int level) {
    Mechanics m;
    if (level == 0 && !teachingTip(theme).empty()) {
        // The teaching level: one stick and the theme's own mechanic, nothing else.
        m.teaching = true;
        m.breakables = theme == 2;
        m.deadly = theme == 3;
        m.wormholes = theme == 4;
        m.magnet = theme == 5;
        m.ropes = theme == 6;
        m.axes = theme == 7;
        m.tnt = theme == 8;
        m.switches = theme == 9;
        m.movers = theme == 10;
        m.bumps = theme == 11;
        m.caps = theme == 13;
        return m;
    }
    // Sticks: one at first, up to three later; more within a theme as it goes on.
    m.sticks = 1 + (level >= 8) + (theme >= 3 && level >= 12);
    if (theme >= 12) m.sticks = level < 4 ? 2 : 3;
    m.deadly = theme >= 3;
    m.bumps = theme >= 11;
    m.caps = theme >= 13 && level % 4 == 3;
    m.extraPieces = std::min(4, theme / 4 + level / 5);
    // Theme 2 brings breakable blocks, 4 wormholes, 5 the magnet, 6 ropes, 7 axes, 8 explosives,
    // 9 coloured switches, 10 moving saws; a theme's own mechanic is in all its levels, and
    // earlier ones join it, more of them as the game goes on.
    enum { kBreak, kWorm, kMagnet, kRope, kAxe, kTnt, kSwitch, kMover, kCount };
    static const int introducedIn[kCount] = {2, 4, 5, 6, 7, 8, 9, 10};
    bool on[kCount] = {};
    int own = -1;
    for (int k = 0; k < kCount; ++k)
        if (introducedIn[k] == theme) own = k;
    if (own >= 0) on[own] = true;
    int known = 0;
    for (int k = 0; k < kCount; ++k) known += introducedIn[k] <= theme;
    int extra = theme <= 11 ? (level >= 5) + (level >= 11 && theme >= 6) : 1 + (theme >= 15) + (level >= 10);
    uint64_t h = uint64_t(theme) * 2654435761ull + uint64_t(level) * 40503ull;
    for (int tries = 0; extra > 0 && tries < 32 && known > 0; ++tries) {
        h = h * 6364136223846793005ull + 1442695040888963407ull;
        int k = int((h >> 33) % uint64_t(kCount));
        if (introducedIn[k] > theme || on[k]) continue;
        on[k] = true;
        --extra;
    }
    if (theme == 3) on[kBreak] = level % 2 == 1;
    m.breakables = on[kBreak];
    m.wormholes = on[kWorm];
    m.magnet = on[kMagnet];
    m.ropes = on[kRope];
    m.axes = on[kAxe];
    m.tnt = on[kTnt];
    m.switches = on[kSwitch];
    m.movers = on[kMover];
    return m;
}
}  // namespace

ThemeDesc themeShell(int t) {
    static const char* kTitles[20] = {"Sunny Meadow", "Maple Woods", "Stony Brook", "Starry Hollow", "Magnet Mills",
                                      "Rope Bridge", "Lumber Hills", "Boom Canyon", "Colour Falls", "Windmill Way",
                                      "Bumpy Dunes", "Frost Peaks", "Coral Reef", "Lava Isle", "Cloud Castle",
                                      "Night Garden", "Crystal Caves", "Thunder Ridge", "Rainbow Road", "Sky Summit"};
    static const char* kPalettes[20][4] = {
        {"#74c0fc", "#e7f5ff", "#69db7c", "#ffd43b"}, {"#ffa94d", "#fff4e6", "#8ce99a", "#e8590c"},
        {"#91a7ff", "#edf2ff", "#a9e34b", "#5c7cfa"}, {"#5f3dc4", "#d0bfff", "#748ffc", "#fcc419"},
        {"#ff8787", "#fff5f5", "#63e6be", "#fa5252"}, {"#66d9e8", "#e3fafc", "#94d82d", "#f08c00"},
        {"#ffc078", "#fff9db", "#51cf66", "#d9480f"}, {"#e8590c", "#ffe8cc", "#c0a080", "#f03e3e"},
        {"#4dabf7", "#e7f5ff", "#38d9a9", "#be4bdb"}, {"#a5d8ff", "#f8f9fa", "#82c91e", "#1c7ed6"},
        {"#ffd8a8", "#fff9db", "#e9c46a", "#f76707"}, {"#99e9f2", "#f8f9fa", "#c5f6fa", "#1098ad"},
        {"#3bc9db", "#e3fafc", "#ff8787", "#0c8599"}, {"#c92a2a", "#ffc9c9", "#5c5f66", "#ff922b"},
        {"#bac8ff", "#ffffff", "#dbe4ff", "#7048e8"}, {"#343a40", "#868e96", "#2f9e44", "#fab005"},
        {"#9775fa", "#f3f0ff", "#66d9e8", "#e64980"}, {"#495057", "#ced4da", "#74b816", "#fcc419"},
        {"#f783ac", "#fff0f6", "#69db7c", "#4263eb"}, {"#1c7ed6", "#d0ebff", "#ffffff", "#ffd43b"}};
    ThemeDesc d;
    d.index = t;
    d.title = kTitles[(t - 1) % 20];
    auto& p = kPalettes[(t - 1) % 20];
    d.palette = {p[0], p[1], p[2], p[3]};
    return d;
}


/// The themes laid out so far, from the first; the others keep the rule below.
constexpr int kLaidOutThemes = 2;

bool themeIsPaced(int theme) { return theme >= 1 && theme <= kLaidOutThemes; }

Mechanics mechanicsFor(int theme, int level) {
    if (theme == 1) return laidOut(kMeadow, level);
    if (theme == 2 && themeIsPaced(2)) return laidOut(kWoods, level);
    Mechanics m = themeRule(theme, level);
    if (m.teaching) m.tip = teachingTip(theme);
    return m;
}

}  // namespace levels
