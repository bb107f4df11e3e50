// The rest of a design once its flight stands: the nest, the candies along the way, the stones
// off it, and the sticks' starting places.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/Designer.h"

namespace levels::gen {

bool Designer::placeGoal(Candidate& c) {
    // Where the bird is some time after the last bounce, on the board and falling, and about
    // as long after the tap as the theme's flights last.
    const float flightLo = targetFlightSeconds(t_) - 0.2f, flightHi = targetFlightSeconds(t_) + 0.4f;
    const std::vector<Vec2>& path = c.path;
    for (int tries = 0; tries < 20; ++tries) {
        int lo = c.lastBounce + 25, hi = std::min(int(path.size()) - 1, c.lastBounce + 170);
        lo = std::max(lo, int(flightLo * kFramesPerSecond));
        hi = std::min(hi, int(flightHi * kFramesPerSecond));
        if (hi <= lo) return false;
        int f = rng_.range(lo, hi);
        Vec2 p = path[size_t(f)];
        if (!onGrid(p, -0.3f) || p.y < -7.2f || p.y > 6) continue;
        if (f > 0 && path[size_t(f)].y >= path[size_t(f - 1)].y) continue;  // falling into the nest
        bool earlier = false;  // the goal must not be passed through before
        for (int i = 0; i + 12 < f; ++i)
            earlier |= std::fabs(path[size_t(i)].x - p.x) < 1.1f && std::fabs(path[size_t(i)].y - p.y) < 0.9f;
        if (earlier || !c.occ.free(p, 0.6f)) continue;
        c.goalFrame = f;
        c.L.goal = tidy(path[size_t(f)] + Vec2{0, -0.15f});
        c.occ.add(c.L.goal, 0.9f);
        return true;
    }
    return false;
}

bool Designer::placeCandies(Candidate& c) {
    // Three along the way, at least one after the first stick's bounce.
    std::vector<Vec2> candies;
    int firstBounce = divergence(c.untouched, c.path);
    for (int tries = 0; tries < 60 && candies.size() < 3; ++tries) {
        int lo = candies.empty() ? std::max(12, firstBounce + 6) : 12;
        int hi = c.goalFrame - 10;
        if (hi <= lo) break;
        Vec2 p = c.path[size_t(rng_.range(lo, hi))];
        if (!onGrid(p, -0.2f)) continue;
        bool spaced = c.occ.free(p, 0.45f);
        for (Vec2 q : candies) spaced &= dist(q, p) > 1.3f;
        if (spaced) candies.push_back(tidy(p));
    }
    if (debug) std::fprintf(stderr, "  candies %zu\n", candies.size());
    if (candies.size() < 3) return false;
    std::sort(candies.begin(), candies.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
    c.L.candies = candies;
    for (Vec2 q : candies) c.occ.add(q, 0.6f);
    return true;
}

void Designer::placeStones(Candidate& c) {
    // Deadly stones where the untouched flight goes, clear of the solution's flight.
    if (!m_.deadly) return;
    int want = 1 + m_.extraPieces / 2;
    for (int tries = 0; tries < 40 && want > 0; ++tries) {
        Vec2 p = tries % 2 == 0 && c.untouched.size() > 21 ? c.untouched[size_t(rng_.range(20, int(c.untouched.size()) - 1))]
                                                          : Vec2{float(rng_.range(-4, 4)), float(rng_.range(-6, 5))};
        p = tidy(p);
        if (!onGrid(p, -0.2f) || nearestOnPath(c.path, p) < 1.2f || !c.occ.free(p, 0.9f) || dist(p, c.L.bird) < 2) continue;
        PieceDesc st;
        st.type = "stone";
        st.at = p;
        st.size = {float(rng_.range(2, 4)) * 0.4f, 0.6f};
        c.L.pieces.push_back(st);
        c.occ.add(p, 0.9f);
        --want;
    }
}

bool Designer::clearWays(const Candidate& c, const std::vector<Vec2>& parks) const {
    // A player drags each stick straight over, in order: on the way it must not touch a stick
    // already in place or one still parked (touching another stick swaps them).
    for (size_t s = 0; s < parks.size(); ++s)
        for (size_t o = 0; o < parks.size(); ++o) {
            if (o == s) continue;
            Vec2 other = o < s ? c.solution[o] : parks[o];
            if (segmentDistance(parks[s], c.solution[s], other) <= 2.3f) return false;
        }
    return true;
}

bool Designer::parkSticks(Candidate& c) {
    // Where the sticks start, spread over the whole board where a player sees them as choices:
    // each the free grid point nearest to a point drawn anywhere on the board, clear of every
    // piece, of both flights, of the bird, the nest, the solution's places and the other
    // parked sticks.
    std::vector<Vec2> parks;
    for (size_t s = 0; s < c.L.sticks.size(); ++s) {
        std::vector<Vec2> taken = parks;
        taken.insert(taken.end(), c.solution.begin(), c.solution.end());
        taken.push_back(c.L.bird);
        taken.push_back(c.L.goal);
        const Vec2 aim{rng_.real(-3, 3), rng_.real(-7, 6)};
        float best = 1e9f;
        Vec2 pick{};
        for (int y = -7; y <= 6; ++y)
            for (int x = -3; x <= 3; ++x) {
                Vec2 p{float(x), float(y)};
                bool clear = c.occ.stickFree(p) && nearestOnPath(c.path, p) > 1.4f && nearestOnPath(c.untouched, p) > 1.0f;
                for (Vec2 q : taken) clear &= dist(p, q) >= 2.5f;
                if (clear && dist(p, aim) < best) best = dist(p, aim), pick = p;
            }
        if (best >= 1e9f) return false;
        parks.push_back(pick);
    }
    if (!clearWays(c, parks)) return false;
    if (debug) std::fprintf(stderr, "  parked\n");
    c.L.solution = c.solution;
    for (size_t s = 0; s < c.L.sticks.size(); ++s) c.L.sticks[s].at = parks[s];
    return true;
}

}  // namespace levels::gen
