/*
 * Flies a design in a scene of its own and answers the geometric questions asked of the resulting
 * path. fly() builds the scene with trialScene, plays it without moving a stick and repacks the
 * result as a Trial, whose path the other helpers compare, measure or check against the board.
 * Occupancy answers the same kind of question for what has already been placed.
 */
#include "levels/GenFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "levels/Pacing.h"
#include "levels/ThemeScene.h"

namespace levels::gen {

nlohmann::ordered_json trialScene(int t, int r, const LevelDesc& level) {
    ThemeDesc theme = themeShell(t);
    theme.levels.assign(15, LevelDesc{});
    // The unused roots get a goal at y -20, far below the grid's bottom row at -8. The index r is
    // not checked, so it must be 0 to 14.
    for (auto& l : theme.levels) {
        l.bird = {0, 0};
        l.goal = {0, -20};
    }
    theme.levels[size_t(r)] = level;
    SceneOptions so;
    so.minimal = true;
    return buildThemeScene(theme, so);
}

bool Trial::struck(const std::string& name) const {
    for (const Contact& c : contacts)
        if (c.name == name) return true;
    return false;
}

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
    tr.contacts = std::move(res.contacts);
    // This has to follow the move of the contacts, since struck() searches tr's own list.
    tr.struckCap = tr.struck("Cap");
    return tr;
}

bool onGrid(Vec2 p, float margin) {
    return p.x >= kGridLeft - margin && p.x <= kGridRight + margin && p.y >= kGridBottom - margin && p.y <= kGridTop + margin;
}

// When no frame parts, the result is the shorter length: paths of 100 and 80 points that agree
// throughout give 80.
int divergence(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float tol) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (dist(a[i], b[i]) > tol) return int(i);
    return int(n);
}

// The range excludes `to`, and an empty one gives 1e9, which callers read as far away.
float nearestOnPath(const std::vector<Vec2>& path, Vec2 p, size_t from, size_t to) {
    float best = 1e9f;
    for (size_t i = from; i < path.size() && i < to; ++i) best = std::min(best, dist(path[i], p));
    return best;
}

// A path that ends too soon fails as well: from 50 for 30 frames needs 80 points.
bool staysOnBoard(const std::vector<Vec2>& path, int from, int frames) {
    if (int(path.size()) < from + frames) return false;
    for (int i = from; i < from + frames; ++i)
        if (!onGrid(path[size_t(i)], 0.3f)) return false;
    return true;
}

Vec2 grid(Vec2 p) { return {platform::roundHalfEven(p.x), platform::roundHalfEven(p.y)}; }

Vec2 tidy(Vec2 p) { return {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100}; }

float distanceToStick(Vec2 p, Vec2 at, float angle) {
    float a = angle * 3.14159265f / 180;
    Vec2 d{std::cos(a), std::sin(a)};
    Vec2 rel = p - at;
    float t = std::clamp(rel.x * d.x + rel.y * d.y, -1.0f, 1.0f);
    return dist(p, at + d * t);
}

// When a and b coincide, len2 is 0 and the division is skipped, leaving the distance to a.
float segmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0;
    return dist(p, a + ab * t);
}

bool Occupancy::free(Vec2 p, float r) const {
    for (auto& [q, rq] : spots)
        if (dist(p, q) < r + rq) return false;
    for (auto& [q, a] : sticks)
        if (distanceToStick(p, q, a) < r + 0.2f) return false;
    return true;
}

// The stick's angle is not asked for, so the margins hold for any turn: 1.0 is half a stick's
// length, and centres 2.2 apart keep two sticks of length 2 from touching.
bool Occupancy::stickFree(Vec2 p) const {
    for (auto& [q, rq] : spots)
        if (dist(p, q) < rq + 1.0f) return false;
    for (auto& [q, a] : sticks)
        if (dist(p, q) < 2.2f) return false;
    return true;
}

}  // namespace levels::gen
