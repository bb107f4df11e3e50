/*
 * Plays a level's stored solution repeatedly under changed conditions and gathers the outcome in a
 * Proof. One unchanged baseline play comes first, and its result is stored in `wins` before the
 * variations run, because they count that play as their own first case. proveLevel enters the
 * level through the runner's routes and carries on after a loss, so that the failure lines pile
 * up. proveTiming plays a given scene document instead and returns at the first unmet demand. Both
 * share the helpers for timing, placement, flight measures and left-out sticks by passing in how a
 * plan is played.
 */
#include "levels/Proof.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/math/Numbers.h"
#include "progress/Numbering.h"

namespace levels {

namespace {

constexpr float kBoardHeight = 15;  // y from -8 to 7
constexpr int kTapShift = 6;        // 0.1 s

/// The board's own frame is not a piece: bounces off its walls and ceiling do not count.
bool isBoardFrame(const std::string& name) {
    return name == "WallLeft" || name == "WallRight" || name == "Ceiling" || name == "Spikes";
}

}  // namespace

// Mixes the raw bits of the bird, the goal, the tap frame and the solution, in that order. Other
// pieces and the sticks' starting places do not enter, so changing only those keeps the seed. The
// final `| 1` makes the seed odd and therefore never zero.
uint64_t contentSeed(const LevelDesc& L) {
    uint64_t h = 0x5EED5EEDull;
    auto mix = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    mix(L.bird.x), mix(L.bird.y), mix(L.goal.x), mix(L.goal.y), mix(float(L.tapFrame));
    for (Vec2 p : L.solution) mix(p.x), mix(p.y);
    return h | 1;
}

namespace {

/// A failure line: what was played and the stars it won (with the run's error, if any).
std::string lost(const std::string& what, const RunResult& v) {
    return what + ": " + std::to_string(v.stars) + " stars" + (v.error.empty() ? "" : " (" + v.error + ")");
}

/// Plays one variation and keeps score in `out`; `play` runs the plan by some route.
using Player = std::function<RunResult(const Plan&)>;

// Needs `out.wins` already set from playing `base`: that play stands for delay 0 and for the
// middle rate and is not repeated. If it won and one of the five later delays loses, phasesWon is
// 5 of 6.
void timingVariations(const Player& play, const Plan& base, const LevelDesc& L, Proof& out, bool tapShifts) {
    auto tally = [&](const Plan& p, const std::string& what) {
        RunResult v = play(p);
        if (!v.wonThreeStars())
            out.failures.push_back(lost(what, v));
        return v.wonThreeStars();
    };
    out.phases = 6;
    out.phasesWon = out.wins;
    for (int d = 1; d < 6; ++d) {
        Plan p = base;
        p.timing.dragDelay = d;
        out.phasesWon += tally(p, "drags " + std::to_string(d) + " frames later");
    }
    out.rates = 3;
    out.ratesWon = out.wins;
    for (int fps : {30, 120}) {
        Plan p = base;
        p.timing.fps = fps;
        out.ratesWon += tally(p, std::to_string(fps) + " frames per second");
    }
    // Each variation starts from a fresh copy of `base`, so delays, rates and uneven frames are
    // never combined.
    Plan jitter = base;
    jitter.timing.jitterSeed = contentSeed(L);
    out.jitterWon = tally(jitter, "uneven frames");
    if (!tapShifts) return;
    // These plays bypass `tally`: a lost shift lowers the count but adds no failure line, since
    // acceptance does not ask for it.
    for (int d : {-kTapShift, kTapShift}) {
        Plan p = base;
        p.tapFrame += d;
        ++out.tapShifts;
        out.tapShiftsWon += play(p).wonThreeStars();
    }
}

// Leaves out one move at a time, so that stick stays where it starts while the others are still
// placed. A stick counts when the play then falls short of three stars, which tells something only
// if `base` itself wins.
void sticksThatCount(const Player& play, const Plan& base, Proof& out) {
    out.sticks = int(base.moves.size());
    out.sticksThatCount = 0;
    for (size_t s = 0; s < base.moves.size(); ++s) {
        Plan p = base;
        p.moves.erase(p.moves.begin() + long(s));
        out.sticksThatCount += !play(p).wonThreeStars();
    }
}

/// Whether every stick rested at its stored place when the bird was tapped.
bool placedAsStored(const RunResult& win, const LevelDesc& L, Proof& out) {
    // The sizes are compared first: on a mismatch `ok` is false and the loop never indexes either
    // list.
    bool ok = win.sticksAtTap.size() == L.solution.size();
    for (size_t s = 0; ok && s < L.solution.size(); ++s) ok = win.sticksAtTap[s] == L.solution[s];
    if (!ok) out.failures.push_back("a stick of the solution does not rest at its stored place");
    return ok;
}

}  // namespace

bool Proof::accepted() const {
    // A Proof that was never filled has 0 of 0 phases, rates and routes, which compare equal;
    // `wins` and the other flags, false by default, keep it from being accepted.
    return wins && placed && sticksStartClear && phasesWon == phases && ratesWon == rates && jitterWon && routesWon == routes && untouchedFails;
}

void measureFlight(const RunResult& win, Proof& out) {
    // A negative end or tap time leaves the flight at 0 seconds.
    out.flightSeconds = win.endTime >= 0 && win.tapTime >= 0 ? win.endTime - win.tapTime : 0;
    out.stickContacts = out.pieceContacts = 0;
    for (const Contact& c : win.contacts) {
        // Contact times are compared with the flight length, so they count from the tap, and
        // stopping here relies on the contacts being in time order. The small allowance keeps a
        // contact made at the very end of the flight.
        if (win.endTime >= 0 && c.time > out.flightSeconds + 1e-3f) break;  // after the nest
        if (c.tag == "Stick")
            ++out.stickContacts;
        else if (!isBoardFrame(c.name))
            ++out.pieceContacts;
    }
    // Heights are clamped to the board, so a flight from -5 up to 9 counts as -5 to 7 and covers
    // 12 / 15 = 0.8. An empty path, or one wholly above or below the board, leaves hi <= lo and
    // gives 0.
    float lo = 1e9f, hi = -1e9f;
    for (Vec2 p : win.path) {
        lo = std::min(lo, std::max(p.y, -8.0f));
        hi = std::max(hi, std::min(p.y, 7.0f));
    }
    out.coverage = hi > lo ? (hi - lo) / kBoardHeight : 0;
}

Proof proveLevel(LevelRunner& runner, int theme, int root, const LevelDesc& L, const LevelDesc* before, bool measure,
                 bool tapShifts) {
    Proof out;
    const Plan base = solutionPlan(L);
    auto byMap = [&](const Plan& p) { return runner.play(Route::LevelMap, theme, root, p); };
    RunResult win = runner.play(Route::LevelMap, theme, root, base, nullptr, true);
    out.wins = win.wonThreeStars();
    out.placed = placedAsStored(win, L, out);
    out.sticksStartClear = win.sticksStartClear;
    if (!out.sticksStartClear) out.failures.push_back("a stick starts overlapping a piece");
    out.stars = win.stars;
    if (!out.wins) out.failures.push_back(lost("the solution", win));
    measureFlight(win, out);
    timingVariations(byMap, base, L, out, tapShifts);

    // The routes into the level; the level map is the one above.
    out.routes = 1;
    out.routesWon = out.wins;
    // Plays the solution by one more route and returns the run, because the Retry result also
    // carries the untouched play. With the level map counted beforehand, routes ends at 4, or 3
    // when there is no level before.
    auto route = [&](Route r, const Plan* prior) {
        ++out.routes;
        RunResult v = runner.play(r, theme, root, base, prior);
        if (v.wonThreeStars())
            ++out.routesWon;
        else
            out.failures.push_back(lost(std::string("by ") + routeName(r), v));
        return v;
    };
    route(Route::Play, nullptr);
    if (before) {
        const Plan prior = solutionPlan(*before);
        route(Route::Next, &prior);
    }
    RunResult retry = route(Route::Retry, nullptr);
    // The Retry route first plays the board untouched: that is the untouched check.
    out.untouchedStars = retry.untouchedStars;
    // An untouched play that did not finish counts as not winning.
    out.untouchedFails = !(retry.untouchedFinished && retry.untouchedStars == 3);
    if (!out.untouchedFails) out.failures.push_back("the untouched board wins three stars");
    if (measure) sticksThatCount(byMap, base, out);
    return out;
}

// The same seed and level give the same placements. x is drawn from -4 to 4 and y from -8 to 7,
// 144 points for each stick, with no check for overlaps. Five wins in 200 tries give 0.025; zero
// tries give 0.
double sampledDensity(LevelRunner& runner, int t, int r, const LevelDesc& L, int tries, uint64_t seed) {
    platform::Random rng(seed);
    int wins = 0;
    for (int i = 0; i < tries; ++i) {
        Plan p = untouchedPlan(L);
        for (size_t s = 0; s < L.sticks.size(); ++s)
            p.moves.push_back({int(s), {float(int(rng.next() % 9) - 4), float(int(rng.next() % 16) - 8)}});
        wins += runner.play(Route::LevelMap, t, r, p).wonThreeStars();
    }
    return tries ? double(wins) / tries : 0;
}

bool proveTiming(LevelRunner& runner, const nlohmann::ordered_json& doc, int theme, int root, const LevelDesc& L, Proof& out,
                 bool measure) {
    // Clearing first lets a caller reuse one Proof for many candidates without old counts or
    // failures remaining.
    out = Proof{};
    const Plan base = solutionPlan(L);
    auto direct = [&](const Plan& p) { return runner.play(doc, theme, root, p); };
    RunResult win = runner.play(doc, theme, root, base, true);
    out.wins = win.wonThreeStars();
    out.placed = placedAsStored(win, L, out);
    out.sticksStartClear = win.sticksStartClear;
    out.stars = win.stars;
    // From here the order saves plays: the baseline, then the single untouched play, then the
    // eight timing variations, then one play per stick. After an early return the later fields
    // keep their defaults.
    if (!out.wins || !out.placed || !out.sticksStartClear) return false;
    measureFlight(win, out);
    RunResult idle = direct(untouchedPlan(L));
    out.untouchedStars = idle.stars;
    out.untouchedFails = !idle.wonThreeStars();
    if (!out.untouchedFails) return false;
    timingVariations(direct, base, L, out, false);
    // No routes are played; 0 of 0 satisfies the routes test in accepted(), so a Proof that
    // returns true here is also accepted.
    out.routes = out.routesWon = 0;
    if (out.phasesWon != out.phases || out.ratesWon != out.rates || !out.jitterWon) return false;
    if (measure) sticksThatCount(direct, base, out);
    return true;
}

}  // namespace levels
