/*
 * Judges levels from the findings of a solver search and says in words why one falls short. For a
 * single level, measurePieces first asks which helpers and hazards count, and judgeLevel then
 * turns that and the search into a list of named criteria. Whole sets are judged apart from this:
 * judgeGame looks for near-copies and too few openings, judgeOrder for a difficulty that drops
 * within a theme. The order of the lists passed in matters to both, since a later level is blamed
 * against an earlier one.
 */
#include "levels/Criteria.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

#include "progress/Numbering.h"

namespace levels {

namespace {

std::string fraction(long a, long b) { return std::to_string(a) + "/" + std::to_string(b); }

// Callers build the reason before the outcome is known, so it is dropped here when the check
// passes.
Criterion check(const std::string& name, bool passed, const std::string& reason) { return {name, passed, passed ? "" : reason}; }

/// Where a hazard lies: its box, or for a saw the whole band it moves along.
void hazardBox(const PieceDesc& p, Vec2& centre, Vec2& half) {
    centre = p.at;
    half = p.size * 0.5f;
    // Only a mover with a real range is widened. With low −1, high 3 and a half width of 0.5, the
    // centre goes to 1 and the half width to 2.5, which covers −1.5 to 3.5.
    if (p.type != "mover" || p.high <= p.low) return;
    const bool vertical = p.motion.rfind("Vertical", 0) == 0;
    const float mid = (p.low + p.high) / 2, span = (p.high - p.low) / 2;
    if (vertical)
        centre.y = mid, half.y += span;
    else
        centre.x = mid, half.x += span;
}

Criterion shortcut(const LevelDesc& L, const Search& s) {
    const int n = int(L.sticks.size());
    const int single = std::accumulate(s.singleWins.begin(), s.singleWins.end(), 0);
    // With a single stick, winning by moving it alone is the solution itself, so this starts at
    // two sticks. Likewise, pairs are only held against a level of three or more.
    if (n >= 2 && single > 0) {
        std::string which;
        for (size_t k = 0; k < s.singleWins.size(); ++k)
            if (s.singleWins[k] > 0) which += (which.empty() ? "" : ", ") + std::string("stick ") + std::to_string(k + 1) + " at " + std::to_string(s.singleWins[k]) + " points";
        return check("no shortcut", false, "one stick moved alone wins three stars (" + which + ")");
    }
    if (n >= 3 && s.pairWins > 0) return check("no shortcut", false, std::to_string(s.pairWins) + " placements of two sticks win three stars");
    return check("no shortcut", true, "");
}

Criterion tolerance(const Search& s) {
    // Stops at the first stick that fails. A stick with no legal neighbour at all fails too, and
    // the reason then shows 0 legal.
    for (size_t k = 0; k < s.neighbourWins.size(); ++k)
        if (s.neighbourWins[k] == 0)
            return check("tolerant", false, "every legal neighbour of stick " + std::to_string(k + 1) + "'s place loses (" +
                                                std::to_string(s.neighbourLegal[k]) + " legal)");
    return check("tolerant", true, "");
}

Criterion loose(const LevelDesc& L, const Search& s, const Limits& lim) {
    const size_t n = L.sticks.size();
    if (n == 1 && s.winningArrangements > lim.maxOneStickWins)
        return check("not loose", false, std::to_string(s.winningArrangements) + " winning points (at most " + std::to_string(lim.maxOneStickWins) + ")");
    // Levels of three or more sticks are not judged for looseness. The pairsTried test also keeps
    // the share below from dividing by zero: 12 wins in 2000 pairs read as 0.60%.
    if (n == 2 && s.pairsTried > 0 && double(s.winningArrangements) > lim.maxPairWinShare * double(s.pairsTried)) {
        char share[32];
        std::snprintf(share, sizeof share, "%.2f%%", 100.0 * double(s.winningArrangements) / double(s.pairsTried));
        return check("not loose", false, fraction(s.winningArrangements, s.pairsTried) + " legal pairs win (" + share + ", at most 0.5%)");
    }
    return check("not loose", true, "");
}

Criterion pieces(const LevelDesc& L, const PieceNeeds& needs) {
    std::string idle;
    // `helpers` and `needed` run in parallel, and a helper is an index into L.pieces. The level
    // must therefore be the one that was measured; the number shown is the piece's place in it,
    // from 1.
    for (size_t k = 0; k < needs.helpers.size(); ++k)
        if (!needs.needed[k]) idle += (idle.empty() ? "" : ", ") + L.pieces[needs.helpers[k]].type + " " + std::to_string(needs.helpers[k] + 1);
    return check("helpers needed", idle.empty(), "won with three stars without " + idle);
}

Criterion hazards(const LevelDesc& L, const PieceNeeds& needs) {
    std::string idle;
    for (size_t k = 0; k < needs.hazards.size(); ++k)
        if (!needs.inReach[k]) idle += (idle.empty() ? "" : ", ") + L.pieces[needs.hazards[k]].type + " " + std::to_string(needs.hazards[k] + 1);
    return check("hazards matter", idle.empty(), "no searched flight comes near " + idle);
}

}  // namespace

bool Judgement::passed() const {
    // An empty list passes, so a judgement means something only once judgeLevel has filled it.
    return std::all_of(criteria.begin(), criteria.end(), [](const Criterion& c) { return c.passed; });
}

std::string Judgement::failures() const {
    std::string out;
    for (const Criterion& c : criteria)
        if (!c.passed) out += (out.empty() ? "" : "; ") + c.name + ": " + c.reason;
    return out;
}

// Helpers are put to the solver one at a time, while hazards are compared with the area the bird
// reached in the finished search `s`. A piece that counts as both is treated as a helper.
PieceNeeds measurePieces(Solver& solver, int theme, int root, const LevelDesc& L, const Search& s, const SolveOptions& options) {
    PieceNeeds n;
    bool wormholeDone = false;
    for (size_t k = 0; k < L.pieces.size(); ++k) {
        const PieceDesc& p = L.pieces[k];
        if (isHelperPiece(p)) {
            // Only the first wormhole in the list is tested and reported; the others are passed
            // over.
            if (p.type == "wormhole" && wormholeDone) continue;  // the pair is one helper
            wormholeDone |= p.type == "wormhole";
            n.helpers.push_back(k);
            n.needed.push_back(solver.pieceNeeded(theme, root, L, k, options));
        } else if (isHazardPiece(p)) {
            Vec2 centre, half;
            hazardBox(p, centre, half);
            n.hazards.push_back(k);
            n.inReach.push_back(s.birdReach.touches(centre, half));
        }
    }
    return n;
}

Judgement judgeLevel(const LevelDesc& L, const Search& s, const PieceNeeds& needs, const Limits& lim) {
    Judgement j;
    // A failed search leaves nothing to measure, so its error stands as the only criterion.
    if (!s.error.empty()) {
        j.criteria.push_back(check("searched", false, s.error));
        return j;
    }
    // Any outcome other than Lost fails this, not just a win with three stars.
    j.criteria.push_back(check("untouched fails", s.untouched == Outcome::Lost,
                               "the untouched board reaches the nest with " + std::to_string(s.untouchedStars) + " stars"));
    j.criteria.push_back(shortcut(L, s));
    std::string unstruck;
    for (size_t k = 0; k < s.stickStruck.size(); ++k)
        if (!s.stickStruck[k]) unstruck += (unstruck.empty() ? "" : ", ") + std::to_string(k + 1);
    j.criteria.push_back(check("sticks struck", unstruck.empty(), "the winning flight never strikes stick " + unstruck));
    j.criteria.push_back(pieces(L, needs));
    j.criteria.push_back(hazards(L, needs));
    j.criteria.push_back(tolerance(s));
    j.criteria.push_back(loose(L, s, lim));
    // Asks that careless wins outnumber perfect ones: with a factor of 2, 10 three-star placements
    // need at least 20 with fewer stars.
    j.criteria.push_back(check("stars ask", double(s.fewerStars) >= lim.minFewerPerThree * double(s.threeStars),
                               std::to_string(s.fewerStars) + " placements reach the nest with fewer stars, " + std::to_string(s.threeStars) +
                                   " with three (at least twice as many)"));
    return j;
}

double difficulty(const Search& s) {
    // Arrangements tried per winning one: 400 tried with 8 wins rate 50. No win at all gives 0,
    // which ranks as the lowest difficulty, not the highest.
    return s.winningArrangements > 0 ? double(s.arrangements) / double(s.winningArrangements) : 0;
}

namespace {

bool nearCopy(const LevelDesc& a, const LevelDesc& b, const Limits& lim) {
    // Arrows and solution places are compared position by position, so the same content listed in
    // another order is not a near-copy. A distance exactly at its limit still counts as near.
    if (a.arrows != b.arrows || a.solution.size() != b.solution.size()) return false;
    if ((a.bird - b.bird).length() > lim.nearCopyUnits || (a.goal - b.goal).length() > lim.nearCopyNestUnits) return false;
    for (size_t k = 0; k < a.solution.size(); ++k)
        if ((a.solution[k] - b.solution[k]).length() > lim.nearCopyUnits) return false;
    return true;
}

int globalOf(const PlacedLevel& p) { return progress::globalIndex(p.root, p.theme); }

}  // namespace

int distinctOpenings(const std::vector<PlacedLevel>& levels) {
    std::set<std::pair<std::pair<float, float>, std::vector<std::string>>> openings;
    for (const PlacedLevel& p : levels) {
        std::vector<std::string> arrows = p.level->arrows;
        // Sorted so that the order in which arrows are listed does not make a new opening. The
        // bird's position has to match exactly.
        std::sort(arrows.begin(), arrows.end());
        openings.insert({{p.level->bird.x, p.level->bird.y}, arrows});
    }
    return int(openings.size());
}

std::vector<GameFault> judgeGame(const std::vector<PlacedLevel>& levels, const Limits& lim) {
    std::vector<GameFault> faults;
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t k = i + 1; k < levels.size(); ++k)
            if (nearCopy(*levels[i].level, *levels[k].level, lim)) {
                // Charged to the later level: the earlier one was there first.
                faults.push_back({globalOf(levels[k]), check("no near-copy", false, "a near-copy of level " + std::to_string(globalOf(levels[i]) + 1))});
            }
    const int openings = distinctOpenings(levels);
    // The opening count is only asked of a complete game, since a partial set would fall short by
    // its size alone. Its fault carries −1 because it belongs to no single level.
    if (levels.size() == size_t(progress::kThemeCount * progress::kLevelsPerTheme) && openings < lim.minOpenings)
        faults.push_back({-1, check("openings", false, std::to_string(openings) + " distinct openings (at least " + std::to_string(lim.minOpenings) + ")")});
    return faults;
}

std::vector<GameFault> judgeOrder(const std::vector<RatedLevel>& levels, double slack) {
    std::vector<GameFault> faults;
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        // Compares against the hardest level so far, not the one just before. The list must
        // therefore hold a theme's levels in playing order.
        double hardest = 0;
        int hardestAt = -1;
        for (const RatedLevel& r : levels) {
            // Levels with a tip are left out entirely: they are neither faulted nor allowed to
            // raise the bar.
            if (r.placed.theme != t || !r.placed.level->tip.empty()) continue;
            const int g = globalOf(r.placed);
            char why[160];
            std::snprintf(why, sizeof why, "difficulty %.0f after %.0f at level %d (the levels of a theme rise)", r.difficulty, hardest, hardestAt + 1);
            // With a slack of 0.8 and a hardest of 100, a level rated 85 passes and one rated 70
            // is faulted.
            if (hardestAt >= 0 && r.difficulty < slack * hardest) faults.push_back({g, check("ordered", false, why)});
            // A dip never lowers the bar, so several easy levels in a row are each measured
            // against the same peak. On a tie the later level becomes the one named.
            if (r.difficulty >= hardest) hardest = r.difficulty, hardestAt = g;
        }
    }
    return faults;
}

}  // namespace levels
