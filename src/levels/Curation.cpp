/*
 * Plays a level over and over through one runner, with sticks dragged to different grid points,
 * and records which placements win three stars. curateLevel fills a Curation in stages: the
 * untouched board, each stick alone, each stick with the others at their solution, then the level
 * without each helper. fault() reads that record, and curateLevel asks it between stages, so a
 * broken criterion spares the plays that are left.
 */
#include "levels/Curation.h"

#include <cmath>

#include "levels/GenFlight.h"

namespace levels {

namespace {

/// Plays `moves` on the level (a drag per move, then the tap).
RunResult playMoves(LevelRunner& runner, const nlohmann::ordered_json& doc, int t, int r, const LevelDesc& L,
                    const std::vector<StickMove>& moves, int& plays, bool recordPath = false) {
    Plan plan;
    plan.moves = moves;
    plan.tapFrame = L.tapFrame;
    plan.maxFrames = L.tapFrame + gen::kFlightFrames;
    ++plays;
    return runner.play(doc, t, r, plan, recordPath);
}

/// The grid points at which stick `s` wins, the other sticks where `others` puts them (their
/// start when empty).
std::vector<Vec2> winningPoints(LevelRunner& runner, const nlohmann::ordered_json& doc, int t, int r, const LevelDesc& L,
                                size_t s, bool othersAtSolution, int& plays) {
    // The scan covers 9 columns by 16 rows, so one call costs 144 plays however many of them win.
    std::vector<Vec2> wins;
    for (int y = int(gen::kGridBottom); y <= int(gen::kGridTop); ++y)
        for (int x = int(gen::kGridLeft); x <= int(gen::kGridRight); ++x) {
            std::vector<StickMove> moves;
            // Moves are listed in stick order, so stick s is dropped after the solution moves of
            // lower sticks and before those of higher ones. L.solution needs an entry per stick
            // when othersAtSolution is set.
            for (size_t o = 0; o < L.sticks.size(); ++o) {
                if (o == s) moves.push_back({int(o), Vec2{float(x), float(y)}});
                else if (othersAtSolution) moves.push_back({int(o), L.solution[o]});
            }
            if (playMoves(runner, doc, t, r, L, moves, plays).wonThreeStars()) wins.push_back({float(x), float(y)});
        }
    return wins;
}

bool neighbourWins(const std::vector<Vec2>& wins, Vec2 at) {
    for (Vec2 w : wins)
        if (w != at && std::fabs(w.x - at.x) <= 1 && std::fabs(w.y - at.y) <= 1) return true;
    return false;
}

}  // namespace

bool isHelper(const PieceDesc& p) {
    static const char* kHelpers[] = {"ice", "wood", "plank", "wall", "wormhole", "magnet", "rope", "key", "switch", "gate"};
    for (const char* h : kHelpers)
        if (p.type == h) return true;
    return false;
}

std::string Curation::fault() const {
    if (untouchedReachesNest) return "the untouched board reaches the nest";
    if (aloneWins > 0) return "a stick moved alone wins (" + std::to_string(aloneWins) + " placements)";
    for (size_t s = 0; s < winningPoints.size(); ++s) {
        if (winningPoints[s] > kMaxWinningPoints)
            return "stick " + std::to_string(s + 1) + " wins at " + std::to_string(winningPoints[s]) + " points";
        if (!tolerant[s]) return "stick " + std::to_string(s + 1) + " wins at its place only (no neighbour wins)";
    }
    if (!idle.empty()) return "the win does not need its " + idle.front();
    return {};
}

Curation curateLevel(LevelRunner& runner, const nlohmann::ordered_json& doc, int t, int r, const LevelDesc& L, bool helpers) {
    Curation c;
    // A loss and a nest reached with no candy both end with no star: the flight's end tells them apart.
    RunResult untouched = playMoves(runner, doc, t, r, L, {}, c.plays, true);
    c.untouchedReachesNest = untouched.finished && (untouched.stars > 0 || (!untouched.path.empty() &&
                                                                            gen::dist(untouched.path.back(), L.goal) < 1.0f));
    // A one-stick level is left out: its solution is itself a stick moved alone.
    if (L.sticks.size() >= 2)
        for (size_t s = 0; s < L.sticks.size(); ++s)
            c.aloneWins += int(winningPoints(runner, doc, t, r, L, s, false, c.plays).size());
    // winningPoints and tolerant grow together, one entry per stick tried. They end up shorter
    // than L.sticks when a fault stops the loop, which is why fault() runs over winningPoints.
    for (size_t s = 0; s < L.sticks.size() && c.fault().empty(); ++s) {
        std::vector<Vec2> wins = winningPoints(runner, doc, t, r, L, s, true, c.plays);
        c.winningPoints.push_back(int(wins.size()));
        c.tolerant.push_back(neighbourWins(wins, L.solution[s]));
    }
    if (!helpers || !c.fault().empty()) return c;
    for (size_t p = 0; p < L.pieces.size(); ++p) {
        if (!isHelper(L.pieces[p])) continue;
        // Erasing from a copy keeps p valid in L, and the scene must be rebuilt because doc still
        // holds the piece. The name uses the 1-based place among all pieces: a magnet at index 2
        // is "magnet 3".
        LevelDesc without = L;
        without.pieces.erase(without.pieces.begin() + long(p));
        nlohmann::ordered_json d = gen::trialScene(t, r, without);
        bool wins = false;
        for (size_t s = 0; s < L.sticks.size() && !wins; ++s)
            wins = !winningPoints(runner, d, t, r, without, s, true, c.plays).empty();
        if (wins) c.idle.push_back(L.pieces[p].type + " " + std::to_string(p + 1));
    }
    return c;
}

}  // namespace levels
