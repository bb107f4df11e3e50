#include "levels/Generator.h"

#include <cstdio>
#include <cstdlib>

#include "levels/Criteria.h"
#include "levels/Designer.h"
#include "levels/Proof.h"
#include "levels/Solver.h"

namespace levels {

namespace gen {

bool Designer::strikesWhatItMust(const Candidate& c) {
    if (m_.strikes.empty()) return true;
    Trial won = fly(runner_, t_, r_, [&] {
        LevelDesc placed = c.L;
        for (size_t s = 0; s < placed.sticks.size(); ++s) placed.sticks[s].at = placed.solution[s];
        return placed;
    }());
    for (const std::string& any : m_.strikes) {
        bool one = false;
        size_t from = 0;
        for (size_t bar; from <= any.size(); from = bar + 1) {
            bar = any.find('|', from);
            if (bar == std::string::npos) bar = any.size();
            one |= won.struck(any.substr(from, bar - from));
        }
        if (!one) return false;
    }
    return true;
}

Designer::Verdict Designer::prove(Candidate& c) {
    const LevelDesc& L = c.L;
    // The stored solution wins three stars at every timing (drags started at each phase of the
    // physics step, 30, 60 and 120 frames per second, uneven frames) and the untouched board
    // does not. The routes into the level are proven by the verifier once the level stands in
    // its theme.
    const nlohmann::ordered_json doc = trialScene(t_, r_, L);
    Proof proof;
    auto no = [&](const char* why) {
        if (debug) std::fprintf(stderr, "  refused: %s\n", why);
        return Verdict::Refused;
    };
    if (!proveTiming(runner_, doc, t_, r_, L, proof, true)) return no("timing");
    // Every stick counts; with two sticks or more the flight strikes sticks twice at least; the
    // flight lasts about as long as the theme asks.
    if (proof.sticksThatCount != proof.sticks) return no("a stick does not count");
    if (proof.sticks >= 2 && proof.stickContacts < 2) return no("fewer than two bounces off sticks");
    const float lo = targetFlightSeconds(t_) - 0.3f, hi = targetFlightSeconds(t_) + 0.6f;
    if ((proof.flightSeconds < lo || proof.flightSeconds > hi)) return no("flight time");
    // A player's tap is never on the exact frame: the win must hold a little earlier and later.
    for (int d : {-4, 4}) {
        Plan shifted = solutionPlan(L);
        shifted.tapFrame += d;
        if (!runner_.play(doc, t_, r_, shifted).wonThreeStars()) return no("tap shifted");
    }
    if (!strikesWhatItMust(c)) return no("does not strike the frame as asked");
    if (!m_.curate) return Verdict::Kept;
    // A puzzle by the verifier's criteria: every placement the solver finds, judged. The pairs
    // cost the most: a level that a single stick wins, or whose solution has no winning
    // neighbour, is refused before they are searched.
    Solver solver(runner_);
    if (L.sticks.size() >= 2) {
        SolveOptions quick;
        quick.pairs = false;
        const Search first = solver.solve(t_, r_, L, quick);
        bool shortcut = first.untouched != Outcome::Lost;
        for (int w : first.singleWins) shortcut |= w > 0;
        for (int w : first.neighbourWins) shortcut |= w == 0;
        if (shortcut) return Verdict::NotAPuzzle;
    }
    const Search found = solver.solve(t_, r_, L);
    const Judgement judged = judgeLevel(L, found, measurePieces(solver, t_, r_, L, found));
    if (debug) std::fprintf(stderr, "  judged: %s (%ld plays)\n", judged.failures().c_str(), found.plays);
    return judged.passed() ? Verdict::Kept : Verdict::NotAPuzzle;
}

}  // namespace gen

namespace {

/// Candy layouts tried on one flight: the candies change no flight, only which placements
/// collect all three, so a flight that is nearly a puzzle is often one layout away from it.
constexpr int kLayouts = 6;

bool design(LevelRunner& runner, int t, int r, const Mechanics& m, const GenerateOptions& opt, gen::Rng& rng, LevelDesc& out) {
    gen::Designer d(runner, t, r, m, rng);
    d.debug = std::getenv("PERCH_GEN_DEBUG") != nullptr;
    for (int attempt = 0; attempt < opt.attempts; ++attempt) {
        gen::Candidate flight;
        if (!d.opening(flight) || !d.placeSticks(flight) || !d.placePieces(flight) || !d.placeGoal(flight)) continue;
        for (int layout = 0; layout < kLayouts; ++layout) {
            gen::Candidate c = flight;
            if (!d.placeCandies(c)) continue;
            d.placeStones(c);
            if (!d.parkSticks(c)) continue;
            gen::Designer::Verdict v = d.prove(c);
            if (v == gen::Designer::Verdict::Kept) {
                c.L.tip = m.tip;
                c.L.title = "Theme " + std::to_string(t) + " level " + std::to_string(r + 1);
                out = c.L;
                return true;
            }
            if (v == gen::Designer::Verdict::Refused && !m.curate) break;
        }
    }
    return false;
}

}  // namespace

bool generateLevel(LevelRunner& runner, int t, int r, const GenerateOptions& opt, LevelDesc& out, std::string& why) {
    Mechanics m = mechanicsFor(t, r);
    gen::Rng rng(opt.seed * 1000003ull + uint64_t(t) * 977ull + uint64_t(r) * 131ull + 17);
    // When a mix proves too crowded, one piece kind at a time is left out, the theme's own last.
    bool* optional[] = {&m.movers, &m.axes, &m.ropes, &m.wormholes, &m.breakables, &m.magnet, &m.tnt, &m.switches};
    for (int relax = 0; relax <= 8; ++relax) {
        if (design(runner, t, r, m, opt, rng, out)) return true;
        if (m.teaching || m.curate) continue;  // the lesson is the mechanic: try again, never without it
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

}  // namespace levels
