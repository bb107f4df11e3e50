#include "levels/Solver.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <cmath>
#include <map>
#include <unordered_map>

#include "content/Contract.h"
#include "levels/LevelCheck.h"
#include "levels/LevelRunner.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"

namespace levels {

namespace {

/// The board's frame: bounces off it are not strikes on a piece.
bool isBoardFrame(const std::string& name) {
    return name == "WallLeft" || name == "WallRight" || name == "Ceiling" || name == "Spikes";
}

std::string stickName(const LevelDesc& L, size_t s) { return (L.sticks[s].kind == "Bump" ? "BumpStick" : "Stick") + std::to_string(s + 1); }

Outcome outcomeOf(const RunResult& r) {
    if (!r.finished || !r.error.empty() || r.stars == 0) return Outcome::Lost;
    return r.stars == 3 ? Outcome::Won : Outcome::Passed;
}

/// A play's outcome and where its moving bodies went.
struct Played {
    Outcome outcome = Outcome::Lost;
    bool legal = true;  // every moved stick came to rest at its place
    ReachMask reach;
    RunResult run;
};

/// One solve: the level, its variants with sticks deleted (prepared once each) and the tally.
class Run {
public:
    Run(LevelRunner& runner, int theme, int root, const LevelDesc& level, const SolveOptions& options, Search& out, bool firstWin)
        : runner_(runner), theme_(theme), root_(root), L_(level), opt_(options), s_(out), firstWin_(firstWin) {}

    bool all();

private:
    using Arrangement = std::vector<Vec2>;  // every stick's place

    const PreparedLevel& variant(uint32_t deleted);
    Played play(uint32_t deleted, std::vector<Move> moves);
    bool findLegalPoints();
    bool overlapsOthers(int stick, Vec2 at, const Arrangement& others, uint32_t ignore) const;
    void tally(Outcome o, const Arrangement& a, int moved);
    bool done() const { return (firstWin_ && won_) || !s_.error.empty(); }
    bool untouchedAndSolution();
    bool neighbours();
    bool singles();
    bool flightsWithout(int stick, int gone, std::vector<Played>& out, std::vector<bool>& usable);
    bool pairs(int a, int b);
    void groups();
    void fewestMoves();

    LevelRunner& runner_;
    int theme_, root_;
    const LevelDesc& L_;
    SolveOptions opt_;
    Search& s_;
    bool firstWin_;
    bool won_ = false;
    std::map<uint32_t, PreparedLevel> variants_;
    std::vector<std::vector<Vec2>> legal_;  // per stick: its legal points, its start left out
    Arrangement start_;
    std::vector<Arrangement> winners_;      // full arrangements that win three stars
    bool singleWon_ = false, pairWon_ = false, neighbourWon_ = false;
};

const PreparedLevel& Run::variant(uint32_t deleted) {
    auto it = variants_.find(deleted);
    if (it != variants_.end()) return it->second;
    LevelDesc v = L_;
    for (int s = int(L_.sticks.size()) - 1; s >= 0; --s)
        if (deleted & (1u << s)) {
            v.sticks.erase(v.sticks.begin() + s);
            v.solution.erase(v.solution.begin() + s);
        }
    return variants_.emplace(deleted, prepareLevel(theme_, root_, v)).first->second;
}

Played Run::play(uint32_t deleted, std::vector<Move> moves) {
    Played p;
    if (++s_.plays > opt_.maxPlays) {
        s_.error = "the search reached its bound of " + std::to_string(opt_.maxPlays) + " plays";
        return p;
    }
    Plan plan = untouchedPlan(L_);
    plan.stopIfMisplaced = true;
    plan.reach = &p.reach;
    for (const Move& m : moves) {
        int index = m.stick;  // among the sticks left in the variant
        for (int s = 0; s < m.stick; ++s) index -= (deleted >> s) & 1u;
        plan.moves.push_back({index, m.to});
    }
    p.run = runner_.play(variant(deleted), plan, true);
    if (!p.run.error.empty()) {
        s_.error = p.run.error;
        return p;
    }
    p.legal = !p.run.misplaced;
    p.outcome = outcomeOf(p.run);
    for (Vec2 at : p.run.path) s_.birdReach.mark(at, kBirdReach + kReachMargin);
    won_ |= p.legal && p.outcome == Outcome::Won;
    return p;
}

/// The points where each stick may come to rest, asked of the game's own physics on the level as
/// it opens: the drop rule refuses a point where the stick would overlap a no-drop piece. Other
/// sticks are left to each arrangement (they move).
bool Run::findLegalPoints() {
    std::string error;
    if (!runner_.open(variant(0), error)) return s_.error = error, false;
    platform::Runtime& rt = runner_.runtime();
    platform::PhysicsSystem* physics = platform::PhysicsSystem::of(rt);
    // The level's own sticks come first in scene order (a hanging stick may carry the tag too).
    std::vector<platform::SceneObject*> sticks = rt.scene().findAllByTag(content::tags::Stick);
    if (!physics || sticks.size() < L_.sticks.size()) return s_.error = "the level's sticks are not on the board", false;
    sticks.resize(L_.sticks.size());
    physics->sync();
    legal_.assign(sticks.size(), {});
    for (size_t s = 0; s < sticks.size(); ++s) {
        start_.push_back(sticks[s]->position().xy());
        for (int y = kGridBottom; y <= kGridTop; ++y)
            for (int x = kGridLeft; x <= kGridRight; ++x) {
                const Vec2 at{float(x), float(y)};
                if (at == start_[s]) continue;
                bool refused = false;
                for (platform::SceneObject* o : physics->overlapsIfMoved(*sticks[s], at - start_[s]))
                    refused |= content::tags::isNoDrop(o->tag());
                if (!refused) legal_[s].push_back(at);
            }
        s_.legalPoints.push_back(int(legal_[s].size()));
    }
    return true;
}

bool Run::overlapsOthers(int stick, Vec2 at, const Arrangement& others, uint32_t ignore) const {
    for (size_t o = 0; o < others.size(); ++o)
        if (int(o) != stick && !(ignore & (1u << o)) && sticksOverlap(L_.sticks[size_t(stick)], at, L_.sticks[o], others[o])) return true;
    return false;
}

void Run::tally(Outcome o, const Arrangement& a, int moved) {
    if (o == Outcome::Won) {
        ++s_.threeStars;
        if (moved == int(L_.sticks.size())) winners_.push_back(a);
    } else if (o == Outcome::Passed) {
        ++s_.fewerStars;
    }
}

bool Run::untouchedAndSolution() {
    Played u = play(0, {});
    if (done() && !s_.error.empty()) return false;
    s_.untouched = u.outcome;
    s_.untouchedStars = u.run.stars;
    std::vector<Move> all;
    for (size_t s = 0; s < L_.sticks.size(); ++s) all.push_back({int(s), L_.solution[s]});
    Played w = play(0, all);
    if (!s_.error.empty()) return false;
    s_.solutionWins = w.legal && w.outcome == Outcome::Won;
    s_.stickStruck.assign(L_.sticks.size(), false);
    for (const Contact& c : w.run.contacts) {
        if (w.run.endTime >= 0 && c.time > w.run.endTime - w.run.tapTime + 1e-3f) break;  // after the nest
        for (size_t s = 0; s < L_.sticks.size(); ++s)
            if (c.tag == "Stick" && c.name == stickName(L_, s)) s_.stickStruck[s] = true;
        if (c.tag != "Stick" && !isBoardFrame(c.name) && std::find(s_.touched.begin(), s_.touched.end(), c.name) == s_.touched.end())
            s_.touched.push_back(c.name);
    }
    return !done();
}

/// Each solution stick one grid step away, the others at their solution places.
bool Run::neighbours() {
    const size_t n = L_.sticks.size();
    s_.neighbourLegal.assign(n, 0);
    s_.neighbourWins.assign(n, 0);
    const Arrangement solved(L_.solution.begin(), L_.solution.end());
    for (size_t s = 0; s < n; ++s)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Vec2 at = L_.solution[s] + Vec2{float(dx), float(dy)};
                if ((dx == 0 && dy == 0) || std::find(legal_[s].begin(), legal_[s].end(), at) == legal_[s].end()) continue;
                if (overlapsOthers(int(s), at, solved, 0)) continue;
                std::vector<Move> moves;
                for (size_t o = 0; o < n; ++o) moves.push_back({int(o), o == s ? at : L_.solution[o]});
                Played p = play(0, moves);
                if (done()) return false;
                if (!p.legal) continue;
                ++s_.neighbourLegal[s];
                s_.neighbourWins[s] += p.outcome == Outcome::Won;
                neighbourWon_ |= p.outcome == Outcome::Won;
                Arrangement a = solved;
                a[s] = at;
                tally(p.outcome, a, int(n));
            }
    return true;
}

/// Each stick alone at each legal point. With the stick deleted the flight shows where the
/// stick can matter; elsewhere the play ends as that flight does.
bool Run::singles() {
    const size_t n = L_.sticks.size();
    s_.singleWins.assign(n, 0);
    for (size_t s = 0; s < n; ++s) {
        Played base = play(1u << s, {});
        if (done()) return false;
        for (Vec2 at : legal_[s]) {
            if (overlapsOthers(int(s), at, start_, 0)) continue;
            Outcome o = base.outcome;
            if (!opt_.followFlight || base.reach.touches(L_.sticks[s], at)) {
                Played p = play(0, {{int(s), at}});
                if (done()) return false;
                if (!p.legal) continue;
                o = p.outcome;
            } else {
                ++s_.inferred;
            }
            s_.singleWins[s] += o == Outcome::Won;
            s_.singlePasses += o == Outcome::Passed;
            singleWon_ |= o == Outcome::Won;
            Arrangement a = start_;
            a[s] = at;
            tally(o, a, 1);
        }
    }
    return true;
}

/// The flights with one stick placed at each of its legal points and `gone` deleted (the other
/// sticks where they start): where that stick at that point lets the deleted one matter.
bool Run::flightsWithout(int stick, int gone, std::vector<Played>& out, std::vector<bool>& usable) {
    const uint32_t both = (1u << stick) | (1u << gone);
    Played none = play(both, {});
    if (done()) return false;
    out.assign(legal_[size_t(stick)].size(), none);
    usable.assign(out.size(), false);
    for (size_t i = 0; i < out.size(); ++i) {
        const Vec2 p = legal_[size_t(stick)][i];
        if (overlapsOthers(stick, p, start_, both)) continue;
        if (!opt_.followFlight || none.reach.touches(L_.sticks[size_t(stick)], p)) {
            out[i] = play(1u << gone, {{stick, p}});
            if (done()) return false;
            if (!out[i].legal) continue;
        } else {
            ++s_.inferred;
        }
        usable[i] = true;
    }
    return true;
}

/// Sticks `a` and `b` moved together, the rest where they start. A pair is played only where
/// each stick lies in the flight of the other placed alone; otherwise it ends as that flight.
bool Run::pairs(int a, int b) {
    std::vector<Played> withA, withB;  // a placed and b deleted; b placed and a deleted
    std::vector<bool> aUsable, bUsable;
    if (!flightsWithout(a, b, withA, aUsable) || !flightsWithout(b, a, withB, bUsable)) return false;
    const std::vector<Vec2>& pointsA = legal_[size_t(a)];
    const std::vector<Vec2>& pointsB = legal_[size_t(b)];
    for (size_t i = 0; i < pointsA.size(); ++i) {
        if (!aUsable[i]) continue;
        for (size_t j = 0; j < pointsB.size(); ++j) {
            const Vec2 p = pointsA[i], q = pointsB[j];
            Arrangement arr = start_;
            arr[size_t(a)] = p;
            arr[size_t(b)] = q;
            if (!bUsable[j] || q == p || overlapsOthers(b, q, arr, 0)) continue;
            Outcome o;
            if (opt_.followFlight && !withA[i].reach.touches(L_.sticks[size_t(b)], q)) {
                o = withA[i].outcome, ++s_.inferred;
            } else if (opt_.followFlight && !withB[j].reach.touches(L_.sticks[size_t(a)], p)) {
                o = withB[j].outcome, ++s_.inferred;
            } else {
                // A drop on a stick still at its start would swap: the stick there goes first.
                const bool bFirst = sticksOverlap(L_.sticks[size_t(a)], p, L_.sticks[size_t(b)], start_[size_t(b)]);
                std::vector<Move> moves = bFirst ? std::vector<Move>{{b, q}, {a, p}} : std::vector<Move>{{a, p}, {b, q}};
                Played r = play(0, moves);
                if (done()) return false;
                if (!r.legal) continue;
                o = r.outcome;
            }
            ++s_.pairsTried;
            s_.pairWins += o == Outcome::Won;
            s_.pairPasses += o == Outcome::Passed;
            pairWon_ |= o == Outcome::Won;
            tally(o, arr, 2);
        }
    }
    return true;
}

/// Groups of winning arrangements: two are neighbours when one stick lies one grid step apart.
void Run::groups() {
    auto key = [](const Arrangement& a) {
        std::string k;
        for (Vec2 p : a) k += std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))) + ";";
        return k;
    };
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < winners_.size(); ++i) index.emplace(key(winners_[i]), i);
    std::vector<size_t> parent(winners_.size());
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
    std::function<size_t(size_t)> findRoot = [&](size_t i) { return parent[i] == i ? i : parent[i] = findRoot(parent[i]); };
    int groups = int(winners_.size());
    for (size_t i = 0; i < winners_.size(); ++i)
        for (size_t s = 0; s < winners_[i].size(); ++s)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    Arrangement n = winners_[i];
                    n[s] = n[s] + Vec2{float(dx), float(dy)};
                    auto it = index.find(key(n));
                    if (it == index.end()) continue;
                    size_t x = findRoot(i), y = findRoot(it->second);
                    if (x != y) parent[x] = y, --groups;
                }
    s_.winGroups = groups;
}

void Run::fewestMoves() {
    const int n = int(L_.sticks.size());
    if (s_.untouched == Outcome::Won)
        s_.fewestMoves = 0;
    else if (singleWon_)
        s_.fewestMoves = 1;
    else if (pairWon_)
        s_.fewestMoves = 2;
    else if (s_.solutionWins || neighbourWon_)
        s_.fewestMoves = n;
}

bool Run::all() {
    const auto began = std::chrono::steady_clock::now();
    const int n = int(L_.sticks.size());
    s_.sticks = n;
    if (n > 30) return s_.error = "too many sticks to search", false;
    bool ok = findLegalPoints() && untouchedAndSolution() && neighbours() && singles();
    for (int a = 0; ok && opt_.pairs && a < n; ++a)
        for (int b = a + 1; ok && b < n; ++b) ok = pairs(a, b);
    if (s_.solutionWins) winners_.push_back(Arrangement(L_.solution.begin(), L_.solution.end()));
    // The solution and its neighbours may also be among the pairs: count each arrangement once.
    std::sort(winners_.begin(), winners_.end(), [](const Arrangement& x, const Arrangement& y) {
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].x != y[i].x || x[i].y != y[i].y) return x[i].x != y[i].x ? x[i].x < y[i].x : x[i].y < y[i].y;
        return false;
    });
    winners_.erase(std::unique(winners_.begin(), winners_.end()), winners_.end());
    s_.winningArrangements = long(winners_.size());
    if (!ok) return false;
    s_.arrangements = n == 1 ? s_.legalPoints[0] : s_.pairsTried + long(std::accumulate(s_.neighbourLegal.begin(), s_.neighbourLegal.end(), 0)) * (n > 2);
    groups();
    fewestMoves();
    s_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return ok;
}

}  // namespace

Search Solver::solve(int theme, int root, const LevelDesc& level, const SolveOptions& options) {
    Search s;
    Run(runner_, theme, root, level, options, s, false).all();
    return s;
}

bool Solver::anyWin(int theme, int root, const LevelDesc& level, const SolveOptions& options) {
    Search s;
    Run(runner_, theme, root, level, options, s, true).all();
    return s.threeStars > 0 || s.solutionWins || s.untouched == Outcome::Won;
}

bool Solver::pieceNeeded(int theme, int root, const LevelDesc& level, size_t piece, const SolveOptions& options) {
    return !anyWin(theme, root, withoutPiece(level, piece), options);
}

bool isHelperPiece(const PieceDesc& p) {
    static const char* helpers[] = {"ice", "wood", "wormhole", "magnet", "rope", "key", "switch", "plank", "wall"};
    for (const char* h : helpers)
        if (p.type == h) return true;
    return false;
}

bool isHazardPiece(const PieceDesc& p) {
    return p.type == "stone" || p.type == "icestone" || p.type == "mover" || p.type == "tnt" || p.type == "gate";
}

LevelDesc withoutPiece(const LevelDesc& level, size_t piece) {
    LevelDesc v = level;
    if (piece >= v.pieces.size()) return v;
    const std::string type = v.pieces[piece].type;
    if (type == "wormhole") {
        std::erase_if(v.pieces, [](const PieceDesc& p) { return p.type == "wormhole"; });
    } else {
        v.pieces.erase(v.pieces.begin() + long(piece));
    }
    return v;
}

}  // namespace levels
