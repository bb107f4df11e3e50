/*
 * Designs levels by flying the bird and building around the path it took. generateLevel flies an
 * empty board, puts sticks in the bird's way one at a time, and picks the goal and the candies
 * from the resulting path. It then moves the sticks to parking places and keeps their old places
 * as the solution. A LevelRunner plays each trial, and the finished design must win with the
 * solution and fail to earn three stars without it. A step that finds no place abandons the
 * attempt, and the next one starts from an empty design.
 */
#include "app/levels/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/levels/LevelRunner.h"
#include "app/levels/ThemeScene.h"
#include "platform/math/Numbers.h"

namespace levels {

namespace {

using platform::Random;

// Limits of the board in the level's own coordinates. onBoard tests against them, and the ranges
// for the bird, the sticks and the parking places are chosen to lie inside.
constexpr float kBoardLeft = -4, kBoardRight = 4, kBoardBottom = -8, kBoardTop = 7;
constexpr int kFramesPerSecond = 60;

struct Rng {
    Random r;
    explicit Rng(uint64_t seed) : r(seed) {}
    // Both ends are included: range(-3, 3) takes the remainder by 7 and gives -3 to 3. hi must not
    // be below lo, as hi = lo - 1 would divide by zero; callers with computed bounds test them
    // first.
    int range(int lo, int hi) { return lo + int(r.next() % uint64_t(hi - lo + 1)); }
    float real(float lo, float hi) { return r.range(lo, hi); }
    bool chance(float p) { return r.range(0, 1) < p; }
    // The list must not be empty, since the upper index would then be -1.
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int(v.size()) - 1))]; }
};

float dist(Vec2 a, Vec2 b) { return (a - b).length(); }

/// The scene used to try a design: the level at root `r` of theme `t`, the other roots empty.
nlohmann::ordered_json trialScene(int t, int r, const LevelDesc& level) {
    ThemeDesc theme = themeShell(t);
    // All fifteen roots get a description, so r must be 0 to 14. The fourteen not under trial have
    // their goal at y = -20, far below the board's bottom edge at -8.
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
    int stars = 0;
    std::vector<Vec2> path;
};

/// Flies the bird with the sticks already where `level` puts them.
Trial fly(LevelRunner& runner, int t, int r, const LevelDesc& level, int frames) {
    // The plan has no moves, because the sticks in `level` already lie where they are being tried.
    // `frames` counts from the tap: with a tap at frame 30 and 360 frames, the run stops at frame
    // 390.
    Plan plan;
    plan.tapFrame = level.tapFrame;
    plan.maxFrames = plan.tapFrame + frames;
    RunResult res = runner.play(trialScene(t, r, level), t, r, plan, true);
    if (!res.error.empty() && std::getenv("PERCH_GEN_DEBUG")) std::fprintf(stderr, "trial: %s\n", res.error.c_str());
    Trial tr;
    tr.finished = res.finished;
    tr.stars = res.stars;
    // A flight that runs out of frames is unfinished and does not count as a death, even though it
    // may also have no stars.
    tr.died = res.finished && res.stars == 0;
    tr.path = std::move(res.path);
    return tr;
}

// A positive margin widens the board and a negative one shrinks it: with -0.3, x must lie between
// -3.7 and 3.7.
bool onBoard(Vec2 p, float margin = 0) {
    return p.x >= kBoardLeft - margin && p.x <= kBoardRight + margin && p.y >= kBoardBottom - margin && p.y <= kBoardTop + margin;
}

/// The first frame from which the two paths part by more than `tol`.
int divergence(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float tol = 0.05f) {
    // When the paths never part, the result is the length of the shorter one. Callers must
    // therefore compare it with the path's size before taking it for a real bounce.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (dist(a[i], b[i]) > tol) return int(i);
    return int(n);
}

// `to` is excluded. An empty path or range gives 1e9, which passes a test for being far enough
// away.
float nearestOnPath(const std::vector<Vec2>& path, Vec2 p, size_t from = 0, size_t to = SIZE_MAX) {
    float best = 1e9f;
    for (size_t i = from; i < path.size() && i < to; ++i) best = std::min(best, dist(path[i], p));
    return best;
}

Vec2 grid(Vec2 p) { return {platform::roundHalfEven(p.x), platform::roundHalfEven(p.y)}; }

/// Distance from a point to a stick lying at `at` turned by `angle` (a segment of length 2).
float distanceToStick(Vec2 p, Vec2 at, float angle) {
    // The point is projected onto the stick's direction and the result is held to -1 to 1, the
    // stick's two ends. For a flat stick at (0, 0) and the point (3, 0), the projection 3 becomes
    // 1, the nearest point is (1, 0) and the distance is 2.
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
    // Tests a circle of radius r against the spots, and against the sticks as segments thickened
    // by 0.2. A candy tested with 0.45 must keep 0.65 from a stick's middle line.
    bool free(Vec2 p, float r) const {
        for (auto& [q, rq] : spots)
            if (dist(p, q) < r + rq) return false;
        for (auto& [q, a] : sticks)
            if (distanceToStick(p, q, a) < r + 0.2f) return false;
        return true;
    }
    // Tests a new stick whose angle is not known here, so it counts as a circle of radius 1, half
    // its length. Two sticks need 2.2 between their centres, which keeps them from touching at any
    // pair of angles.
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

// `level` is the root's index from 0. The stick rules run from general to special, and a later one
// replaces the earlier result: level 5 has one stick in theme 1, two in theme 3 and three in theme
// 12.
Mechanics mechanicsFor(int theme, int level) {
    Mechanics m;
    m.sticks = level < 8 ? 1 : 2;
    if (theme >= 3) m.sticks = level < 5 ? 1 : (level < 12 ? 2 : 3);
    if (theme >= 12) m.sticks = level < 3 ? 2 : 3;
    // A mechanic appears in its own theme, in a changing selection of the levels from theme 11,
    // and everywhere from theme 16. In theme 11, level 1 gives 77 + 3 + t, which 4 divides for t =
    // 4 and t = 8, so that level gets wormholes and tnt.
    auto from = [&](int t) { return theme == t || (theme > 10 && ((theme * 7 + level * 3 + t) % 4 == 0)) || theme >= 16; };
    m.breakables = from(2) || theme == 3;
    m.deadly = theme >= 3;
    m.wormholes = from(4);
    m.magnet = from(5);
    m.ropes = from(6);
    m.axes = from(7);
    m.tnt = from(8);
    m.switches = from(9);
    m.movers = from(10);
    m.bumps = theme >= 11;
    m.caps = theme >= 13 && level % 3 == 2;
    // Both divisions drop the remainder: theme 10, level 7 gives 2 + 1 = 3, and the sum is capped
    // at 4.
    m.extraPieces = std::min(4, theme / 4 + level / 5);
    return m;
}

// Themes count from 1, and the tables repeat after twenty, so theme 21 gets the title and colours
// of theme 1. A t of 0 would index before the tables.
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

// `out` is written only on success and `why` only when every attempt has failed, so a caller's
// earlier design survives a failure.
bool generateLevel(LevelRunner& runner, int t, int r, const GenerateOptions& opt, LevelDesc& out, std::string& why) {
    Mechanics m = mechanicsFor(t, r);
    // The random sequence depends only on the seed, the theme and the root, so a level draws the
    // same numbers whether it is made alone or after others.
    Rng rng(opt.seed * 1000003ull + uint64_t(t) * 977ull + uint64_t(r) * 131ull + 17);
    // The first two levels of theme 1 have a fixed bird, arrow, stick place and stick angle,
    // mirrored left to right. Their attempts differ only in the goal, the candies and the parking
    // place.
    bool hinted = t == 1 && (r == 0 || r == 1);
    const int kFlightFrames = 6 * kFramesPerSecond;
    for (int attempt = 0; attempt < opt.attempts; ++attempt) {
        LevelDesc L;
        L.tapFrame = 30;
        std::vector<std::string> arrows = {"ArrowE", "ArrowW", "ArrowNE", "ArrowNW"};
        if (hinted) {
            L.bird = {0, 5};
            L.arrows = {r == 0 ? "ArrowE" : "ArrowW"};
        } else {
            L.bird = {float(rng.range(-3, 3)), float(rng.range(3, 6))};
            L.arrows = {rng.pick(arrows)};
            // Near a side edge, an arrow pointing outwards is turned inwards by changing its last
            // letter: at x = -3, ArrowNW becomes ArrowNE.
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
        // `path` is replaced after each stick that is accepted, so the flight without sticks is
        // kept apart. It later shows where the first bounce happens and where a parked stick would
        // be hit.
        std::vector<Vec2> untouched = free.path;
        Occupancy occ;
        occ.add(L.bird, 1.2f);
        std::vector<Vec2> solution;
        bool ok = true;
        int lastBounce = 0;
        // Put each stick where the bird is, and fly again.
        for (int s = 0; s < m.sticks && ok; ++s) {
            bool placed = false;
            for (int tries = 0; tries < 12 && !placed; ++tries) {
                Vec2 at;
                if (hinted) {
                    at = r == 0 ? Vec2{3, 3} : Vec2{-3, 3};
                } else {
                    // The next stick goes 18 to 110 frames after the last bounce, about 0.3 to 1.8
                    // seconds. If the path is too short for that window, no stick is placed and
                    // the attempt ends.
                    int lo = lastBounce + 18, hi = std::min(int(path.size()) - 1, lastBounce + 110);
                    if (hi <= lo) break;
                    Vec2 p = path[size_t(rng.range(lo, hi))];
                    // The place is taken a little below a point of the flight, so that the bird
                    // comes down onto the stick, and is then put on the grid.
                    at = grid({p.x + rng.real(-0.4f, 0.4f), p.y - rng.real(0.2f, 0.8f)});
                }
                // On the grid, the small negative margin rules out the edges themselves: x = 4
                // fails and x = 3 passes. A stick reaches 1 to either side of its centre, so its
                // ends stay on the board.
                if (!onBoard(at, -0.01f) || at.y > 5 || at.y < -6.5f || !occ.stickFree(at)) continue;
                StickDesc st;
                st.at = at;
                st.angle = hinted ? (r == 0 ? 30.f : -30.f) : rng.pick(kAngles);
                if (m.bumps && rng.chance(0.35f)) st.kind = "Bump";
                // The stick is tried on a copy together with those already accepted, so a rejected
                // try leaves L as it was.
                LevelDesc trialL = L;
                trialL.sticks.push_back(st);
                Trial tr = fly(runner, t, r, trialL, kFlightFrames);
                int d = divergence(path, tr.path);
                // A path that does not part from the old one, or parts only in its last ten
                // frames, means that the stick was missed or hit too late. Parting before
                // lastBounce means that it disturbs a bounce already settled.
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
        // The goal: where the bird is some time after the last bounce, on the board and falling.
        int goalFrame = -1;
        for (int tries = 0; tries < 20 && goalFrame < 0; ++tries) {
            // The goal lies 25 to 120 frames after the last bounce, so all the sticks have done
            // their work by then.
            int lo = lastBounce + 25, hi = std::min(int(path.size()) - 1, lastBounce + 120);
            if (hi <= lo) break;
            int f = rng.range(lo, hi);
            Vec2 p = path[size_t(f)];
            if (!onBoard(p, -0.3f) || p.y < -7.2f || p.y > 6) continue;
            if (f > 0 && path[size_t(f)].y >= path[size_t(f - 1)].y) continue;  // falling into the nest
            bool earlier = false;  // the goal must not be passed through before
            // The last twelve frames before f are left out of this test, because the bird is on
            // its final approach and naturally close to the goal.
            for (int i = 0; i + 12 < f; ++i) earlier |= std::fabs(path[size_t(i)].x - p.x) < 1.1f && std::fabs(path[size_t(i)].y - p.y) < 0.9f;
            if (earlier || !occ.free(p, 0.6f)) continue;
            goalFrame = f;
        }
        if (dbg) std::fprintf(stderr, "  goal frame %d\n", goalFrame);
        if (goalFrame < 0) continue;
        L.goal = path[size_t(goalFrame)] + Vec2{0, -0.15f};
        occ.add(L.goal, 0.9f);
        // Three candies along the way, at least one after the first stick's bounce.
        std::vector<Vec2> candies;
        int firstBounce = divergence(untouched, path);
        for (int tries = 0; tries < 60 && candies.size() < 3; ++tries) {
            int need = 3 - int(candies.size());
            // The first candy must come at least six frames after the path leaves the untouched
            // flight, which makes it hard to collect without moving a stick. The later ones may
            // lie anywhere from frame 12. With a first bounce at frame 40, the first candy is
            // sought from frame 46.
            int lo = candies.empty() ? std::max(12, firstBounce + 6) : 12;
            int hi = goalFrame - 10;
            if (hi <= lo) break;
            int f = rng.range(lo, hi);
            Vec2 p = path[size_t(f)];
            if (!onBoard(p, -0.2f)) continue;
            bool spaced = occ.free(p, 0.45f);
            for (Vec2 c : candies) spaced &= dist(c, p) > 1.3f;
            if (!spaced) continue;
            (void)need;
            candies.push_back(p);
        }
        if (dbg) std::fprintf(stderr, "  candies %zu\n", candies.size());
        if (candies.size() < 3) continue;
        // Stored from the highest to the lowest, not in the order in which the bird meets them.
        std::sort(candies.begin(), candies.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
        L.candies = candies;
        for (Vec2 c : candies) occ.add(c, 0.6f);
        // Park the sticks where they start: on the board, away from the flight and the solution.
        std::vector<Vec2> parks;
        for (size_t s = 0; s < L.sticks.size(); ++s) {
            bool found = false;
            for (int tries = 0; tries < 80 && !found; ++tries) {
                Vec2 p{float(rng.range(-3, 3)), float(rng.range(-7, 1))};
                if (hinted && r == 0 && p.y == 3) continue;
                if (hinted && r == 1 && p.x == -3) continue;
                // A parked stick must block neither flight: it keeps more than 1.4 from the solved
                // path and 1.0 from the untouched one. The places of the solution stay clear as
                // well, so a stick can be dropped there.
                bool clear = occ.stickFree(p) && nearestOnPath(path, p) > 1.4f && nearestOnPath(untouched, p) > 1.0f;
                for (Vec2 q : parks) clear &= dist(p, q) > 2.3f;
                for (Vec2 q : solution) clear &= dist(p, q) > 2.3f;
                if (!clear) continue;
                parks.push_back(p);
                found = true;
            }
            if (!found) break;
        }
        if (dbg) std::fprintf(stderr, "  parks %zu\n", parks.size());
        if (parks.size() != L.sticks.size()) continue;
        L.solution = solution;
        // Until here `at` held the place where the stick does its work, which L.solution now
        // keeps. Both lists share one order, so entry s of the solution belongs to stick s.
        for (size_t s = 0; s < L.sticks.size(); ++s) L.sticks[s].at = parks[s];
        // The proof: the stored solution wins three stars and the untouched board does not.
        Plan plan;
        for (size_t s = 0; s < L.solution.size(); ++s) plan.moves.push_back({int(s), L.solution[s]});
        // A drag takes twelve frames in the runner, after two opening frames. Three moves end at
        // frame 38, and the tap is set to 30 + 12 = 42, so the drags are over before it. With four
        // moves they would end at 50, after the planned tap at 46.
        plan.tapFrame = L.tapFrame + 4 * int(plan.moves.size());
        L.tapFrame = plan.tapFrame;
        plan.maxFrames = plan.tapFrame + kFlightFrames;
        RunResult win = runner.play(trialScene(t, r, L), t, r, plan);
        if (dbg) std::fprintf(stderr, "  win: finished %d stars %d %s\n", int(win.finished), win.stars, win.error.c_str());
        if (!win.finished || win.stars != 3) continue;
        Plan idle;
        // The same tap frame and frame limit as in the winning run, so the drags are the only
        // difference between the two.
        idle.tapFrame = L.tapFrame;
        idle.maxFrames = plan.maxFrames;
        RunResult lose = runner.play(trialScene(t, r, L), t, r, idle);
        if (dbg) std::fprintf(stderr, "  untouched: finished %d stars %d\n", int(lose.finished), lose.stars);
        if (lose.finished && lose.stars == 3) continue;
        L.title = "Theme " + std::to_string(t) + " level " + std::to_string(r + 1);
        out = L;
        return true;
    }
    why = "no design passed in " + std::to_string(opt.attempts) + " attempts";
    return false;
}

}  // namespace levels
