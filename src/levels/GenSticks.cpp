// The opening of a design (the bird and its launch) and its sticks at their solution places.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/Designer.h"

namespace levels::gen {

namespace {

const std::vector<float> kAngles = {-45, -30, -20, 20, 30, 45};
const std::vector<std::string> kDefaultLaunches = {"ArrowE", "ArrowW", "ArrowNE", "ArrowNW"};

std::vector<std::string> arrowsOf(const std::string& launch) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t plus; (plus = launch.find('+', from)) != std::string::npos; from = plus + 1)
        out.push_back(launch.substr(from, plus - from));
    out.push_back(launch.substr(from));
    return out;
}

bool strikesWall(const Mechanics& m) {
    for (const std::string& s : m.strikes)
        if (s.find("Wall") != std::string::npos) return true;
    return false;
}

}  // namespace

Designer::Designer(LevelRunner& runner, int theme, int level, const Mechanics& m, Rng& rng)
    : runner_(runner), t_(theme), r_(level), m_(m), rng_(rng) {}

bool Designer::opening(Candidate& c) {
    LevelDesc& L = c.L;
    // The tap comes after the player's drags (twelve frames each), in the trials as in play:
    // moving pieces are where they will be when the bird flies.
    L.tapFrame = 30 + 12 * m_.sticks;
    L.arrows = arrowsOf(rng_.pick(m_.launches.empty() ? kDefaultLaunches : m_.launches));
    bool down = L.arrows[0].find('S') != std::string::npos;
    L.bird = {float(rng_.range(-3, 3)), float(rng_.range(down ? 4 : t_ >= 6 ? 1 : 3, 6))};
    // A bird that is to strike the ceiling starts high: no launch climbs more than about 3 units.
    for (const std::string& must : m_.strikes)
        if (must == "Ceiling") L.bird.y = float(rng_.range(6, 7)) + 0.5f;
    // Launched towards the nearer wall when it is to meet one early, else away from it; the
    // bird moves, the launch stays what the level teaches.
    const char side = L.arrows.back().back();
    const bool towards = strikesWall(m_);
    if ((side == 'E' && (towards ? L.bird.x < 0 : L.bird.x >= 2)) || (side == 'W' && (towards ? L.bird.x > 0 : L.bird.x <= -2)))
        L.bird.x = -L.bird.x;
    Trial free = fly(runner_, t_, r_, L);
    if (debug) {
        float top = -99;
        for (Vec2 q : free.path) top = std::max(top, q.y);
        std::fprintf(stderr, "opening: %s from (%g, %g): free flight %zu frames, died %d, top %.2f\n", L.arrows[0].c_str(),
                     L.bird.x, L.bird.y, free.path.size(), int(free.died), top);
    }
    c.path = c.untouched = free.path;
    c.occ.add(L.bird, 1.2f);
    return !c.path.empty();
}

bool Designer::placeStick(Candidate& c, bool capped) {
    LevelDesc& L = c.L;
    for (int tries = 0; tries < (capped ? 24 : 12); ++tries) {
        float angle = rng_.pick(kAngles);
        int lo = c.lastBounce + 18, hi = std::min(int(c.path.size()) - 1, c.lastBounce + 110);
        if (hi <= lo) return false;
        Vec2 p = c.path[size_t(rng_.range(lo, hi))];
        if (capped) {
            // Slide the stick along itself so that the bird meets an end, not the cap.
            float a = angle * 3.14159265f / 180, along = rng_.chance(0.5f) ? 0.7f : -0.7f;
            p = p - Vec2{std::cos(a), std::sin(a)} * along;
        }
        Vec2 at = grid({p.x + rng_.real(-0.4f, 0.4f), p.y - rng_.real(0.2f, 0.8f)});
        if (!onGrid(at, -0.01f) || at.y > 5 || at.y < -6.5f || !c.occ.stickFree(at)) continue;
        StickDesc st;
        st.at = at;
        st.angle = angle;
        st.unbreakableCap = capped;
        if (m_.bumps && (m_.teaching || rng_.chance(0.35f))) st.kind = "Bump";
        LevelDesc trialL = L;
        trialL.sticks.push_back(st);
        Trial tr = fly(runner_, t_, r_, trialL);
        if (tr.struckCap) continue;
        int d = divergence(c.path, tr.path);
        if (d >= int(tr.path.size()) - 10 || d < c.lastBounce) continue;
        // The bird must stay on the board for a while after the bounce.
        if (!staysOnBoard(tr.path, d, std::min(50, int(tr.path.size()) - d))) continue;
        L = trialL;
        c.solution.push_back(at);
        c.occ.addStick(at, st.angle);
        c.path = tr.path;
        c.lastBounce = d;
        return true;
    }
    return false;
}

bool Designer::placeSticks(Candidate& c) {
    // Each stick where the bird is, flown again. In a level with capped sticks the first stick
    // carries a deadly cap at its middle: the bird must strike one of its ends.
    for (int s = 0; s < m_.sticks; ++s)
        if (!placeStick(c, m_.caps && s == 0)) return false;
    if (debug) std::fprintf(stderr, "  sticks placed, path %zu, last bounce %d\n", c.path.size(), c.lastBounce);
    return true;
}

}  // namespace levels::gen
