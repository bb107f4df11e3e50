#include "levels/Generator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>

#include "levels/LevelRunner.h"
#include "levels/Proof.h"
#include "levels/ThemeScene.h"
#include "platform/math/Numbers.h"

namespace levels {

namespace {

using platform::Random;

constexpr float kBoardLeft = -4, kBoardRight = 4, kBoardBottom = -8, kBoardTop = 7;
constexpr int kFramesPerSecond = 60;

struct Rng {
    Random r;
    explicit Rng(uint64_t seed) : r(seed) {}
    int range(int lo, int hi) { return hi <= lo ? lo : lo + int(r.next() % uint64_t(hi - lo + 1)); }
    float real(float lo, float hi) { return r.range(lo, hi); }
    bool chance(float p) { return r.range(0, 1) < p; }
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int(v.size()) - 1))]; }
};

float dist(Vec2 a, Vec2 b) { return (a - b).length(); }

/// The scene used to try a design: the level at root `r` of theme `t`, the other roots empty.
nlohmann::ordered_json trialScene(int t, int r, const LevelDesc& level) {
    ThemeDesc theme = themeShell(t);
    theme.levels.assign(15, LevelDesc{});
    for (auto& l : theme.levels) {
        l.bird = {0, 0};
        l.goal = {0, -20};
    }
    theme.levels[size_t(r)] = level;
    SceneOptions so;
    so.minimal = true;
    return buildThemeScene(theme, so);
}

struct Trial {
    bool died = false;
    bool finished = false;
    bool struckCap = false;  // the bird hit a stick's deadly cap
    int stars = 0;
    std::vector<Vec2> path;
};

/// Flies the bird with the sticks already where `level` puts them.
Trial fly(LevelRunner& runner, int t, int r, const LevelDesc& level, int frames) {
    Plan plan;
    plan.tapFrame = level.tapFrame;
    plan.maxFrames = plan.tapFrame + frames;
    RunResult res = runner.play(trialScene(t, r, level), t, r, plan, true);
    if (!res.error.empty() && std::getenv("PERCH_GEN_DEBUG")) std::fprintf(stderr, "trial: %s\n", res.error.c_str());
    Trial tr;
    tr.finished = res.finished;
    tr.stars = res.stars;
    tr.died = res.finished && res.stars == 0;
    tr.path = std::move(res.path);
    for (const Contact& c : res.contacts) tr.struckCap |= c.name == "Cap";
    return tr;
}

bool onBoard(Vec2 p, float margin = 0) {
    return p.x >= kBoardLeft - margin && p.x <= kBoardRight + margin && p.y >= kBoardBottom - margin && p.y <= kBoardTop + margin;
}

/// The first frame from which the two paths part by more than `tol`.
int divergence(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float tol = 0.05f) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (dist(a[i], b[i]) > tol) return int(i);
    return int(n);
}

float nearestOnPath(const std::vector<Vec2>& path, Vec2 p, size_t from = 0, size_t to = SIZE_MAX) {
    float best = 1e9f;
    for (size_t i = from; i < path.size() && i < to; ++i) best = std::min(best, dist(path[i], p));
    return best;
}

Vec2 grid(Vec2 p) { return {platform::roundHalfEven(p.x), platform::roundHalfEven(p.y)}; }
/// Hundredths are plenty for a designer to read and keep the files short.
Vec2 tidy(Vec2 p) { return {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100}; }

/// Distance from a point to a stick lying at `at` turned by `angle` (a segment of length 2).
float distanceToStick(Vec2 p, Vec2 at, float angle) {
    float a = angle * 3.14159265f / 180;
    Vec2 d{std::cos(a), std::sin(a)};
    Vec2 rel = p - at;
    float t = std::clamp(rel.x * d.x + rel.y * d.y, -1.0f, 1.0f);
    return dist(p, at + d * t);
}

/// Every point a piece occupies, and the sticks as segments, to keep new things clear of them.
struct Occupancy {
    std::vector<std::pair<Vec2, float>> spots;
    std::vector<std::pair<Vec2, float>> sticks;  // centre, angle
    void add(Vec2 p, float r) { spots.push_back({p, r}); }
    void addStick(Vec2 p, float angle) { sticks.push_back({p, angle}); }
    bool free(Vec2 p, float r) const {
        for (auto& [q, rq] : spots)
            if (dist(p, q) < r + rq) return false;
        for (auto& [q, a] : sticks)
            if (distanceToStick(p, q, a) < r + 0.2f) return false;
        return true;
    }
    bool stickFree(Vec2 p) const {
        for (auto& [q, rq] : spots)
            if (dist(p, q) < rq + 1.0f) return false;
        for (auto& [q, a] : sticks)
            if (dist(p, q) < 2.2f) return false;
        return true;
    }
};

const std::vector<float> kAngles = {-45, -30, -20, 20, 30, 45};

}  // namespace

namespace {
/// The themes that bring a mechanic, with the tip their teaching level shows.
struct Taught {
    int theme;
    const char* tip;
};
constexpr Taught kTaught[] = {
    {2, "Ice and wood break when the bird hits them"},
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

Mechanics mechanicsFor(int theme, int level) {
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

namespace {
bool design(LevelRunner& runner, int t, int r, const Mechanics& m, const GenerateOptions& opt, Rng& rng, LevelDesc& out);
}

bool generateLevel(LevelRunner& runner, int t, int r, const GenerateOptions& opt, LevelDesc& out, std::string& why) {
    Mechanics m = mechanicsFor(t, r);
    Rng rng(opt.seed * 1000003ull + uint64_t(t) * 977ull + uint64_t(r) * 131ull + 17);
    // When a mix proves too crowded, one piece kind at a time is left out, the theme's own last.
    bool* optional[] = {&m.movers, &m.axes, &m.ropes, &m.wormholes, &m.breakables, &m.magnet, &m.tnt, &m.switches};
    for (int relax = 0; relax <= 8; ++relax) {
        if (design(runner, t, r, m, opt, rng, out)) return true;
        if (m.teaching) continue;  // the lesson is the mechanic: try again, never without it
        if (m.sticks > 2) {
            --m.sticks;
            continue;
        }
        bool dropped = false;
        for (bool* f : optional)
            if (*f && !dropped) *f = dropped = true, *f = false;
        if (!dropped) break;
    }
    why = "no design passed";
    return false;
}

namespace {

bool design(LevelRunner& runner, int t, int r, const Mechanics& m, const GenerateOptions& opt, Rng& rng, LevelDesc& out) {
    bool hinted = t == 1 && (r == 0 || r == 1);
    const int kFlightFrames = 6 * kFramesPerSecond;
    const float flightLo = targetFlightSeconds(t) - 0.2f, flightHi = targetFlightSeconds(t) + 0.4f;
    for (int attempt = 0; attempt < opt.attempts; ++attempt) {
        LevelDesc L;
        // The tap comes after the player's drags (twelve frames each), in the trials as in play:
        // moving pieces are where they will be when the bird flies.
        L.tapFrame = 30 + 12 * m.sticks;
        std::vector<std::string> arrows = {"ArrowE", "ArrowW", "ArrowNE", "ArrowNW"};
        if (hinted) {
            L.bird = {0, 5};
            L.arrows = {r == 0 ? "ArrowE" : "ArrowW"};
        } else {
            L.bird = {float(rng.range(-3, 3)), float(rng.range(t >= 6 ? 1 : 3, 6))};
            L.arrows = {rng.pick(arrows)};
            if (L.bird.x <= -2 && L.arrows[0].back() == 'W') L.arrows[0].back() = 'E';
            if (L.bird.x >= 2 && L.arrows[0].back() == 'E') L.arrows[0].back() = 'W';
            if (L.arrows[0] == "ArrowNEW") L.arrows[0] = "ArrowNE";
        }
        // The flight with nothing in the way.
        Trial free = fly(runner, t, r, L, kFlightFrames);
        if (std::getenv("PERCH_GEN_DEBUG")) {
            std::fprintf(stderr, "attempt %d: free flight %zu frames died=%d", attempt, free.path.size(), int(free.died));
            if (!free.path.empty()) std::fprintf(stderr, " start (%g,%g) end (%g,%g)", free.path.front().x, free.path.front().y, free.path.back().x, free.path.back().y);
            std::fprintf(stderr, "\n");
        }
        std::vector<Vec2> path = free.path;
        std::vector<Vec2> untouched = free.path;
        Occupancy occ;
        occ.add(L.bird, 1.2f);
        std::vector<Vec2> solution;
        bool ok = true;
        int lastBounce = 0;
        // Put each stick where the bird is, and fly again. In a level with capped sticks the
        // first stick carries a deadly cap at its middle: the bird must strike one of its ends.
        for (int s = 0; s < m.sticks && ok; ++s) {
            bool placed = false;
            const bool capped = m.caps && s == 0;
            for (int tries = 0; tries < (capped ? 24 : 12) && !placed; ++tries) {
                Vec2 at;
                float angle = hinted ? (r == 0 ? 30.f : -30.f) : rng.pick(kAngles);
                if (hinted) {
                    at = r == 0 ? Vec2{3, 3} : Vec2{-3, 3};
                } else {
                    int lo = lastBounce + 18, hi = std::min(int(path.size()) - 1, lastBounce + 110);
                    if (hi <= lo) break;
                    Vec2 p = path[size_t(rng.range(lo, hi))];
                    if (capped) {
                        // Slide the stick along itself so that the bird meets an end, not the cap.
                        float a = angle * 3.14159265f / 180, along = rng.chance(0.5f) ? 0.7f : -0.7f;
                        p = p - Vec2{std::cos(a), std::sin(a)} * along;
                    }
                    at = grid({p.x + rng.real(-0.4f, 0.4f), p.y - rng.real(0.2f, 0.8f)});
                }
                if (!onBoard(at, -0.01f) || at.y > 5 || at.y < -6.5f || !occ.stickFree(at)) continue;
                StickDesc st;
                st.at = at;
                st.angle = angle;
                st.unbreakableCap = capped;
                if (m.bumps && (m.teaching || rng.chance(0.35f))) st.kind = "Bump";
                LevelDesc trialL = L;
                trialL.sticks.push_back(st);
                Trial tr = fly(runner, t, r, trialL, kFlightFrames);
                if (tr.struckCap) continue;
                int d = divergence(path, tr.path);
                if (d >= int(tr.path.size()) - 10 || d < lastBounce) continue;
                // The bird must stay on the board for a while after the bounce.
                bool stays = true;
                for (int i = d; i < std::min(int(tr.path.size()), d + 50); ++i) stays &= onBoard(tr.path[size_t(i)], 0.3f);
                if (!stays) continue;
                L = trialL;
                solution.push_back(at);
                occ.addStick(at, st.angle);
                path = tr.path;
                lastBounce = d;
                placed = true;
            }
            ok = placed;
        }
        bool dbg = std::getenv("PERCH_GEN_DEBUG") != nullptr;
        if (dbg) std::fprintf(stderr, "  sticks placed: %d, path %zu, last bounce %d\n", int(ok), path.size(), lastBounce);
        if (!ok) continue;
        // Pieces that the flight must meet on its way, each flown again with the bird.
        auto alive = [&](const Trial& tr, int from, int frames) {
            if (int(tr.path.size()) < from + frames) return false;
            for (int i = from; i < from + frames; ++i)
                if (!onBoard(tr.path[size_t(i)], 0.3f)) return false;
            return true;
        };
        auto pathPoint = [&](int lo, int hi, int& frame) {
            hi = std::min(hi, int(path.size()) - 1);
            if (hi <= lo) return false;
            frame = rng.range(lo, hi);
            return onBoard(path[size_t(frame)], -0.3f);
        };
        auto tryPieces = [&](const std::vector<PieceDesc>& add, bool mustChange, int minAlive) {
            LevelDesc trialL = L;
            for (auto& p : add) trialL.pieces.push_back(p);
            Trial tr = fly(runner, t, r, trialL, kFlightFrames);
            int d = divergence(path, tr.path);
            if (dbg) std::fprintf(stderr, "    try %s: died %d path %zu->%zu diverge %d\n", add[0].type.c_str(), int(tr.died), path.size(), tr.path.size(), d);
            bool changed = d < int(std::min(path.size(), tr.path.size())) || tr.path.size() != path.size();
            if (mustChange && d >= int(tr.path.size()) - 10) return false;
            // A changed flight must go on for a while on the board after the change.
            if (changed && !alive(tr, d, minAlive)) return false;
            L = trialL;
            path = tr.path;
            if (mustChange) lastBounce = std::max(lastBounce, d);
            return true;
        };
        auto mechanic = [&](const char* what, const std::function<bool()>& tryOnce) {
            for (int tries = 0; tries < 10; ++tries)
                if (tryOnce()) return true;
            if (dbg) std::fprintf(stderr, "  could not place %s\n", what);
            return false;
        };
        if (m.breakables)
            ok &= mechanic("breakable", [&] {
                int f;
                if (!pathPoint(lastBounce + 8, lastBounce + 70, f)) return false;
                PieceDesc b;
                b.type = rng.chance(0.5f) ? "ice" : "wood";
                b.at = tidy(path[size_t(f)] + Vec2{0, -0.35f});
                b.size = {1.2f, 0.45f};
                b.angle = float(rng.range(-3, 3) * 10);
                if (!occ.free(b.at, 0.8f)) return false;
                if (!tryPieces({b}, true, 30)) return false;
                occ.add(b.at, 0.8f);
                return true;
            });
        if (ok && m.wormholes)
            ok &= mechanic("wormholes", [&] {
                int f;
                if (!pathPoint(lastBounce + 10, lastBounce + 60, f)) return false;
                PieceDesc a, b;
                a.type = b.type = "wormhole";
                a.at = tidy(path[size_t(f)]);
                b.at = {float(rng.range(-3, 3)), float(rng.range(0, 5))};
                if (dist(a.at, b.at) < 3 || !occ.free(a.at, 0.7f) || !occ.free(b.at, 1.2f) || nearestOnPath(path, b.at) < 1.2f) return false;
                if (!tryPieces({a, b}, true, 40)) return false;
                occ.add(a.at, 0.7f);
                occ.add(b.at, 0.9f);
                return true;
            });
        if (ok && m.magnet)
            ok &= mechanic("magnet", [&] {
                int f;
                if (!pathPoint(8, lastBounce + 20, f)) return false;
                PieceDesc g;
                g.type = "magnet";
                g.at = tidy(path[size_t(f)]);
                if (!occ.free(g.at, 0.6f) || !tryPieces({g}, false, 20)) return false;
                occ.add(g.at, 0.6f);
                return true;
            });
        if (ok && m.tnt)
            ok &= mechanic("key and explosive", [&] {
                int f1, f2;
                if (!pathPoint(8, lastBounce + 30, f1) || !pathPoint(f1 + 25, f1 + 80, f2)) return false;
                PieceDesc k, x;
                k.type = "key";
                k.at = tidy(path[size_t(f1)]);
                x.type = "tnt";
                x.at = tidy(path[size_t(f2)]);
                if (!occ.free(k.at, 0.6f) || !occ.free(x.at, 0.8f) || dist(k.at, x.at) < 1.5f) return false;
                if (!tryPieces({k, x}, false, 30)) return false;
                occ.add(k.at, 0.6f);
                occ.add(x.at, 0.8f);
                return true;
            });
        if (ok && m.switches)
            ok &= mechanic("switch and gate", [&] {
                int f1, f2;
                if (!pathPoint(8, lastBounce + 30, f1) || !pathPoint(f1 + 25, f1 + 80, f2)) return false;
                static const std::vector<std::string> colours = {"Red", "Blue", "Green"};
                PieceDesc sw, gate;
                sw.type = "switch";
                gate.type = "gate";
                sw.colour = gate.colour = rng.pick(colours);
                sw.at = tidy(path[size_t(f1)]);
                gate.at = tidy(path[size_t(f2)]);
                gate.size = {0.9f, 0.9f};
                if (!occ.free(sw.at, 0.6f) || !occ.free(gate.at, 0.8f) || dist(sw.at, gate.at) < 1.5f) return false;
                if (!tryPieces({sw, gate}, false, 30)) return false;
                occ.add(sw.at, 0.6f);
                occ.add(gate.at, 0.8f);
                return true;
            });
        auto ropeOver = [&](const std::string& weight) {
            int f;
            if (!pathPoint(lastBounce + 5, lastBounce + 60, f)) return false;
            Vec2 p = path[size_t(f)];
            PieceDesc rope;
            rope.type = "rope";
            rope.links = rng.range(3, 6);
            rope.weight = weight;
            rope.at = tidy({p.x, p.y + rope.links * 0.35f - 0.4f});
            if (rope.at.y > 7.5f || !occ.free(rope.at, 0.5f) || !occ.free(p, 0.5f)) return false;
            if (!tryPieces({rope}, false, 30)) return false;
            occ.add(p, 0.6f);
            occ.add(rope.at, 0.5f);
            return true;
        };
        if (ok && m.ropes) {
            static const std::vector<std::string> weights = {"Stick", "Stick", "RedStick", "BlueStick", "GreenStick"};
            ok &= mechanic("rope", [&] { return ropeOver(rng.pick(weights)); });
        }
        if (ok && m.axes) ok &= mechanic("axe", [&] { return ropeOver(rng.chance(0.5f) ? "Axe" : "Block"); });
        if (ok && m.movers)
            ok &= mechanic("moving saw", [&] {
                int f;
                if (!pathPoint(lastBounce + 10, lastBounce + 80, f)) return false;
                Vec2 p = path[size_t(f)];
                PieceDesc saw;
                saw.type = "mover";
                bool vertical = rng.chance(0.5f);
                saw.motion = vertical ? (rng.chance(0.3f) ? "VerticalCircular" : "Vertical") : (rng.chance(0.3f) ? "HorizantalCircular" : "Horizantal");
                saw.speed = rng.real(1.0f, 2.2f);
                float off = rng.real(1.2f, 2.0f);
                if (vertical) {
                    saw.at = tidy({p.x + off * (rng.chance(0.5f) ? 1 : -1), p.y});
                    saw.low = std::round((p.y - 1.5f) * 10) / 10;
                    saw.high = std::round((p.y + 1.5f) * 10) / 10;
                } else {
                    saw.at = tidy({p.x, p.y + off});
                    saw.low = std::round((p.x - 1.5f) * 10) / 10;
                    saw.high = std::round((p.x + 1.5f) * 10) / 10;
                }
                if (!onBoard(saw.at, -0.5f) || !occ.free(saw.at, 1.0f)) return false;
                if (!tryPieces({saw}, false, 40)) return false;
                // The whole stretch it moves over is taken, not only where it starts.
                for (float k = 0; k <= 1.0f; k += 0.25f) {
                    Vec2 along = vertical ? Vec2{saw.at.x, saw.low + (saw.high - saw.low) * k}
                                          : Vec2{saw.low + (saw.high - saw.low) * k, saw.at.y};
                    occ.add(along, 0.8f);
                }
                occ.add(saw.at, 1.0f);
                return true;
            });
        if (!ok) continue;
        // The goal: where the bird is some time after the last bounce, on the board and falling.
        int goalFrame = -1;
        for (int tries = 0; tries < 20 && goalFrame < 0; ++tries) {
            int lo = lastBounce + 25, hi = std::min(int(path.size()) - 1, lastBounce + 170);
            if (!hinted) {
                lo = std::max(lo, int(flightLo * kFramesPerSecond));
                hi = std::min(hi, int(flightHi * kFramesPerSecond));
            }
            if (hi <= lo) break;
            int f = rng.range(lo, hi);
            Vec2 p = path[size_t(f)];
            if (!onBoard(p, -0.3f) || p.y < -7.2f || p.y > 6) continue;
            if (f > 0 && path[size_t(f)].y >= path[size_t(f - 1)].y) continue;  // falling into the nest
            bool earlier = false;  // the goal must not be passed through before
            for (int i = 0; i + 12 < f; ++i) earlier |= std::fabs(path[size_t(i)].x - p.x) < 1.1f && std::fabs(path[size_t(i)].y - p.y) < 0.9f;
            if (earlier || !occ.free(p, 0.6f)) continue;
            goalFrame = f;
        }
        if (dbg) std::fprintf(stderr, "  goal frame %d\n", goalFrame);
        if (goalFrame < 0) continue;
        L.goal = tidy(path[size_t(goalFrame)] + Vec2{0, -0.15f});
        occ.add(L.goal, 0.9f);
        // Three candies along the way, at least one after the first stick's bounce.
        std::vector<Vec2> candies;
        int firstBounce = divergence(untouched, path);
        for (int tries = 0; tries < 60 && candies.size() < 3; ++tries) {
            int lo = candies.empty() ? std::max(12, firstBounce + 6) : 12;
            int hi = goalFrame - 10;
            if (hi <= lo) break;
            int f = rng.range(lo, hi);
            Vec2 p = path[size_t(f)];
            if (!onBoard(p, -0.2f)) continue;
            bool spaced = occ.free(p, 0.45f);
            for (Vec2 c : candies) spaced &= dist(c, p) > 1.3f;
            if (!spaced) continue;
            candies.push_back(tidy(p));
        }
        if (dbg) std::fprintf(stderr, "  candies %zu\n", candies.size());
        if (candies.size() < 3) continue;
        std::sort(candies.begin(), candies.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
        L.candies = candies;
        for (Vec2 c : candies) occ.add(c, 0.6f);
        // Deadly stones where the untouched flight goes, clear of the solution's flight.
        if (m.deadly) {
            int want = 1 + m.extraPieces / 2;
            for (int tries = 0; tries < 40 && want > 0; ++tries) {
                Vec2 p = tries % 2 == 0 && untouched.size() > 21 ? untouched[size_t(rng.range(20, int(untouched.size()) - 1))]
                                                              : Vec2{float(rng.range(-4, 4)), float(rng.range(-6, 5))};
                p = tidy(p);
                if (!onBoard(p, -0.2f) || nearestOnPath(path, p) < 1.2f || !occ.free(p, 0.9f) || dist(p, L.bird) < 2) continue;
                PieceDesc st;
                st.type = "stone";
                st.at = p;
                st.size = {float(rng.range(2, 4)) * 0.4f, 0.6f};
                L.pieces.push_back(st);
                occ.add(p, 0.9f);
                --want;
            }
        }
        // Park the sticks where they start, spread over the whole board where a player sees
        // them as choices: each the free grid point nearest to a point drawn anywhere on the
        // board, clear of every piece, of both flights, of the bird, the nest, the solution's
        // places and the other parked sticks.
        std::vector<Vec2> parks;
        for (size_t s = 0; s < L.sticks.size(); ++s) {
            std::vector<Vec2> taken = parks;
            taken.insert(taken.end(), solution.begin(), solution.end());
            taken.push_back(L.bird);
            taken.push_back(L.goal);
            const Vec2 aim{rng.real(-3, 3), rng.real(-7, 6)};
            float best = 1e9f;
            Vec2 pick{};
            for (int y = -7; y <= 6; ++y)
                for (int x = -3; x <= 3; ++x) {
                    Vec2 p{float(x), float(y)};
                    if (hinted && r == 0 && p.y == 3) continue;
                    if (hinted && r == 1 && p.x == -3) continue;
                    bool clear = occ.stickFree(p) && nearestOnPath(path, p) > 1.4f && nearestOnPath(untouched, p) > 1.0f;
                    for (Vec2 q : taken) clear &= dist(p, q) >= 2.5f;
                    if (clear && dist(p, aim) < best) best = dist(p, aim), pick = p;
                }
            if (best >= 1e9f) break;
            parks.push_back(pick);
        }
        if (dbg) std::fprintf(stderr, "  parks %zu\n", parks.size());
        if (parks.size() != L.sticks.size()) continue;
        // A player drags each stick straight over, in order: on the way it must not touch a
        // stick already in place or one still parked (touching another stick swaps them).
        auto segmentDistance = [](Vec2 a, Vec2 b, Vec2 p) {
            Vec2 ab = b - a;
            float len2 = ab.x * ab.x + ab.y * ab.y;
            float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0;
            return dist(p, a + ab * t);
        };
        bool clearWay = true;
        for (size_t s = 0; s < parks.size() && clearWay; ++s)
            for (size_t o = 0; o < parks.size(); ++o) {
                if (o == s) continue;
                Vec2 other = o < s ? solution[o] : parks[o];
                clearWay &= segmentDistance(parks[s], solution[s], other) > 2.3f;
            }
        if (dbg) std::fprintf(stderr, "  clear way: %d\n", int(clearWay));
        if (!clearWay) continue;
        L.solution = solution;
        for (size_t s = 0; s < L.sticks.size(); ++s) L.sticks[s].at = parks[s];
        // The proof: the stored solution wins three stars at every timing (drags started at
        // each phase of the physics step, 30, 60 and 120 frames per second, uneven frames) and
        // the untouched board does not. The routes into the level are proven by the verifier
        // once the level stands in its theme.
        Proof proof;
        bool proven = proveTiming(runner, trialScene(t, r, L), t, r, L, proof, true);
        if (dbg)
            std::fprintf(stderr, "  proof: %d (%zu failures) flight %.2f contacts %d counts %d/%d clear %d\n", int(proven),
                         proof.failures.size(), proof.flightSeconds, proof.stickContacts, proof.sticksThatCount, proof.sticks,
                         int(proof.sticksStartClear));
        if (!proven) continue;
        // Every stick counts; with two sticks or more the flight strikes sticks twice at least;
        // the flight lasts about as long as the theme asks.
        if (proof.sticksThatCount != proof.sticks) continue;
        if (proof.sticks >= 2 && proof.stickContacts < 2) continue;
        if (!hinted && (proof.flightSeconds < flightLo - 0.1f || proof.flightSeconds > flightHi + 0.2f)) continue;
        // A player's tap is never on the exact frame: the win must hold a little earlier and later.
        bool robust = true;
        for (int d : {-4, 4}) {
            Plan shifted = solutionPlan(L);
            shifted.tapFrame += d;
            robust &= runner.play(trialScene(t, r, L), t, r, shifted).wonThreeStars();
        }
        if (dbg) std::fprintf(stderr, "  robust: %d\n", int(robust));
        if (!robust) continue;
        if (m.teaching) L.tip = teachingTip(t);
        L.title = "Theme " + std::to_string(t) + " level " + std::to_string(r + 1);
        out = L;
        return true;
    }
    return false;
}

}  // namespace

}  // namespace levels
