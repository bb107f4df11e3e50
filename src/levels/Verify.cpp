/*
 * Verifies game levels and prints the evidence: each chosen level is played by a worker, whose
 * figures come back as one line of JSON text and are decoded into a Verdict. The whole-theme
 * routes are played next and their fault, if one falls on a chosen level, is attached to that
 * level's Verdict. With the search on, the criteria over the whole game are added to the verdicts
 * before anything is printed or counted, because the rows, the sums and the exit code all read
 * them. Theme numbers start at 1 and index the vectors directly, while roots start at 0 within
 * their theme.
 */
#include "levels/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "levels/Criteria.h"
#include "levels/LevelCheck.h"
#include "levels/LevelRunner.h"
#include "levels/Parallel.h"
#include "levels/Proof.h"
#include "levels/Solver.h"
#include "levels/ThemeRoute.h"
#include "progress/Numbering.h"

namespace levels {

namespace {

using J = nlohmann::json;

std::string themePath(const std::string& assets, int t) { return assets + "/levels/" + progress::themeSceneName(t) + ".json"; }
std::string fraction(long a, long b) { return std::to_string(a) + "/" + std::to_string(b); }

/// One verified level, as it travels from its worker to the tables.
struct Verdict {
    // The theme counts from 1 and the root from 0, so the third level of theme 2 is {2, 2}.
    // Printed level numbers come from progress::globalIndex plus 1.
    int theme = 1, root = 0;
    Proof proof;
    // Negative means that no density was sampled; the tables print "-" for it and leave it out of
    // the mean.
    double density = -1;
    bool searched = false;
    J search;  // the solver's figures
    Judgement judgement;
    // Not part of the worker's line: verifyLevels fills this and the route fault in after
    // decoding.
    bool curated = false;
    std::string themeRouteFault;  // the whole-theme route stopped at this level
    // The proof and the whole-theme route bind each level. The judgement can fail a level only
    // where its theme is curated; elsewhere it is shown but does not count.
    bool passed() const { return proof.accepted() && themeRouteFault.empty() && (!curated || judgement.passed()); }
};

// Writes the keys that proofFrom reads, with related figures packed as pairs, mostly the part won
// before the total. A field added to one function has to be added to the other in the same
// position, or figures change places without an error.
J proofJson(const Proof& p) {
    return {{"wins", p.wins}, {"placed", p.placed}, {"clear", p.sticksStartClear}, {"phases", {p.phasesWon, p.phases}},
            {"rates", {p.ratesWon, p.rates}}, {"jitter", p.jitterWon}, {"routes", {p.routesWon, p.routes}},
            {"untouchedFails", p.untouchedFails}, {"tapShifts", {p.tapShiftsWon, p.tapShifts}}, {"stars", {p.stars, p.untouchedStars}},
            {"flight", p.flightSeconds}, {"contacts", {p.stickContacts, p.pieceContacts}}, {"coverage", p.coverage},
            {"counts", {p.sticksThatCount, p.sticks}}, {"failures", p.failures}};
}

// Expects every key proofJson writes. Indexing a const json does not create a missing key, so
// decode confirms that a "proof" is present before calling this.
Proof proofFrom(const J& j) {
    Proof p;
    p.wins = j["wins"], p.placed = j["placed"], p.sticksStartClear = j["clear"];
    p.phasesWon = j["phases"][0], p.phases = j["phases"][1], p.ratesWon = j["rates"][0], p.rates = j["rates"][1];
    p.jitterWon = j["jitter"], p.routesWon = j["routes"][0], p.routes = j["routes"][1], p.untouchedFails = j["untouchedFails"];
    p.tapShiftsWon = j["tapShifts"][0], p.tapShifts = j["tapShifts"][1], p.stars = j["stars"][0], p.untouchedStars = j["stars"][1];
    p.flightSeconds = j["flight"], p.stickContacts = j["contacts"][0], p.pieceContacts = j["contacts"][1], p.coverage = j["coverage"];
    p.sticksThatCount = j["counts"][0], p.sticks = j["counts"][1];
    p.failures = j["failures"].get<std::vector<std::string>>();
    return p;
}

// Reduces a search and its piece measurements to the figures the tables print. Pairs are stored as
// part before total, so {"helpers", {2, 3}} reads as two of three helpers needed.
J searchJson(const Search& s, const PieceNeeds& needs) {
    const int single = std::accumulate(s.singleWins.begin(), s.singleWins.end(), 0);
    // The tolerance is the smallest entry of neighbourWins: {3, 1, 4} gives 1, and a single 0
    // brings it to 0. The large start value merely loses to the first entry, and an empty list is
    // set to 0 so that it cannot leak into the tables.
    int tolerance = 1 << 20;
    for (int w : s.neighbourWins) tolerance = std::min(tolerance, w);
    if (s.neighbourWins.empty()) tolerance = 0;
    const long needed = std::count(needs.needed.begin(), needs.needed.end(), true);
    const long reached = std::count(needs.inReach.begin(), needs.inReach.end(), true);
    return {{"sticks", s.sticks}, {"untouched", int(s.untouched)}, {"fewest", s.fewestMoves}, {"single", single},
            {"pairs", {s.pairWins, s.pairsTried}}, {"wins", {s.winningArrangements, s.arrangements}}, {"groups", s.winGroups},
            {"tolerance", tolerance}, {"touched", s.touched.size()}, {"fewer", s.fewerStars}, {"three", s.threeStars},
            {"helpers", {needed, long(needs.helpers.size())}}, {"hazards", {reached, long(needs.hazards.size())}},
            {"difficulty", difficulty(s)}, {"plays", s.plays}, {"inferred", s.inferred}, {"seconds", s.seconds}};
}

// Each criterion becomes a triple of name, passed and reason; judgementFrom reads them back by
// position, in the same order.
J judgementJson(const Judgement& j) {
    J out = J::array();
    for (const Criterion& c : j.criteria) out.push_back({c.name, c.passed, c.reason});
    return out;
}

Judgement judgementFrom(const J& j) {
    Judgement out;
    for (const J& c : j) out.criteria.push_back({c[0].get<std::string>(), c[1].get<bool>(), c[2].get<std::string>()});
    return out;
}

/// The worker's part: the proof, the searches and the criteria of one level, as one line.
std::string verifyOne(LevelRunner& runner, const VerifyOptions& o, int t, int r, const LevelDesc& L, const LevelDesc* before) {
    J line;
    line["proof"] = proofJson(proveLevel(runner, t, r, L, before, true, o.tapShifts));
    // The seed is computed from the level itself, not from the worker or the item's place in the
    // run, so the choice of levels or the number of jobs does not alter it.
    line["density"] = o.density > 0 ? sampledDensity(runner, t, r, L, o.density, contentSeed(L)) : -1.0;
    // "search" and "criteria" are written together or not at all: decode tests for the first and
    // then reads both.
    if (o.search) {
        Solver solver(runner);
        const Search s = solver.solve(t, r, L);
        const PieceNeeds needs = measurePieces(solver, t, r, L, s);
        line["search"] = searchJson(s, needs);
        line["criteria"] = judgementJson(judgeLevel(L, s, needs));
    }
    // dump() without an indent puts no line breaks in the text, and escapes those inside strings,
    // so the result stays one line.
    return line.dump();
}

// Turns a worker's text back into a Verdict. Parsing is asked not to throw, so empty or cut-off
// text becomes a recorded failure for this level while the other levels still get their rows.
Verdict decode(const std::string& text, int t, int r) {
    Verdict v;
    v.theme = t, v.root = r;
    J j = J::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("proof")) {
        v.proof.failures.push_back("the worker stopped without a result");
        return v;
    }
    v.proof = proofFrom(j["proof"]);
    v.density = j["density"];
    v.searched = j.contains("search");
    if (v.searched) {
        v.search = j["search"];
        v.judgement = judgementFrom(j["criteria"]);
    }
    return v;
}

}  // namespace

// A file that cannot be opened, does not parse or holds no object counts as not curated. The
// object test has to come before value(), which throws on other kinds of JSON.
bool themeIsCurated(const std::string& themeFile) {
    std::ifstream in(themeFile);
    J j = J::parse(in, nullptr, false);
    return !j.is_discarded() && j.is_object() && j.value("curated", false) == true;
}

namespace {

// The column widths repeat those of printProofRow's format and have to change with them.
void printLevelHeader() {
    std::printf("%-6s %-5s %-9s %-6s %-5s %-6s %-6s %-9s %-5s %-7s %-8s %-5s %-6s %-7s %s\n", "level", "wins", "untouched", "phases",
                "fps", "jitter", "routes", "tap\u00b10.1s", "stars", "flight", "contacts", "cover", "counts", "density", "");
}

// Prints the proof's figures with at most one reason. The last word reflects the proof and the
// theme route alone, so a curated level that fails a puzzle criterion reads "accepted" here, shows
// its failure on the row below and is still counted as failed.
void printProofRow(const Verdict& v) {
    const Proof& p = v.proof;
    char flight[16], cover[16];
    std::snprintf(flight, sizeof flight, "%.2fs", p.flightSeconds);
    std::snprintf(cover, sizeof cover, "%.0f%%", p.coverage * 100);
    // Adding 0.5 before the cut to int rounds to the nearest percent: 0.126 becomes 13.1 and
    // prints as 13%.
    std::string d = v.density < 0 ? "-" : std::to_string(int(v.density * 100 + 0.5)) + "%";
    std::string why = p.failures.empty() ? "" : "  " + p.failures.front();
    // A route fault replaces the proof's first failure, so the row names the whole-theme fault
    // when both exist.
    if (!v.themeRouteFault.empty()) why = "  by the whole theme, " + v.themeRouteFault;
    std::printf("%-6d %-5s %-9s %-6s %-5s %-6s %-6s %-9s %-5s %-7s %-8s %-5s %-6s %-7s %s%s\n", progress::globalIndex(v.root, v.theme) + 1,
                p.wins && p.placed ? "yes" : "NO", p.untouchedFails ? "fails" : "WINS", fraction(p.phasesWon, p.phases).c_str(),
                fraction(p.ratesWon, p.rates).c_str(), p.jitterWon ? "yes" : "NO", fraction(p.routesWon, p.routes).c_str(),
                p.tapShifts ? fraction(p.tapShiftsWon, p.tapShifts).c_str() : "-",
                (std::to_string(p.stars) + "/" + std::to_string(p.untouchedStars)).c_str(), flight,
                (std::to_string(p.stickContacts) + "+" + std::to_string(p.pieceContacts)).c_str(), cover,
                fraction(p.sticksThatCount, p.sticks).c_str(), d.c_str(), p.accepted() && v.themeRouteFault.empty() ? "accepted" : "REJECTED",
                why.c_str());
}

/// The solver's figures and the criteria, on the line below the proof.
void printSearchRow(const Verdict& v) {
    if (!v.searched) return;
    const J& s = v.search;
    // snprintf cuts a longer row to fit instead of writing past the buffer.
    char row[400];
    std::snprintf(row, sizeof row,
                  "       puzzle: moves %d, wins %s in %d groups, single %d, pairs %s, tolerance %d, touched %d, helpers needed %s, "
                  "hazards in reach %s, fewer/three %ld/%ld, difficulty %.0f; %ld plays (%ld followed) %.1fs",
                  s["fewest"].get<int>(), fraction(s["wins"][0], s["wins"][1]).c_str(), s["groups"].get<int>(), s["single"].get<int>(),
                  fraction(s["pairs"][0], s["pairs"][1]).c_str(), s["tolerance"].get<int>(), s["touched"].get<int>(),
                  fraction(s["helpers"][0], s["helpers"][1]).c_str(), fraction(s["hazards"][0], s["hazards"][1]).c_str(),
                  s["fewer"].get<long>(), s["three"].get<long>(), s["difficulty"].get<double>(), s["plays"].get<long>(),
                  s["inferred"].get<long>(), s["seconds"].get<double>());
    const std::string failed = v.judgement.failures();
    // Three endings: no failed criterion makes it a puzzle, a curated level is told what it
    // failed, and an uncurated one is told what would fail if the criteria were binding.
    std::printf("%s  %s%s\n", row, failed.empty() ? "a puzzle" : v.curated ? "NOT A PUZZLE: " : "(not curated) would fail: ", failed.c_str());
}

/// Per-theme means of the proof's measures.
struct ThemeSums {
    // Plain sums and counts; the division into means and shares waits until printProofTable.
    int levels = 0, accepted = 0, counted = 0, sticks = 0, multiStick = 0, multiStickTwoContacts = 0;
    double flight = 0, contacts = 0, coverage = 0, density = 0;
    int densities = 0;
    int parked = 0, parkedLow = 0;  // sticks where they start, and those in the board's lower half
    // Counts acceptance by passed(), which includes the judgement of curated levels, so a theme's
    // total can be lower than the number of "accepted" words in its rows.
    void add(const Verdict& v, const LevelDesc& L) {
        const Proof& p = v.proof;
        ++levels;
        accepted += v.passed();
        flight += p.flightSeconds;
        contacts += p.stickContacts + p.pieceContacts;
        coverage += p.coverage;
        counted += p.sticksThatCount;
        sticks += p.sticks;
        // The share is taken over levels with at least two sticks, since a level with one stick
        // would weigh on the figure without being the case it measures.
        if (p.sticks >= 2) ++multiStick, multiStickTwoContacts += p.stickContacts >= 2;
        // Sampled levels have their own count, which keeps the -1 marker out of the sum and
        // unsampled levels out of the divisor.
        if (v.density >= 0) density += v.density, ++densities;
        for (const StickDesc& st : L.sticks) ++parked, parkedLow += st.at.y < -0.5f;
    }
};

void printProofTable(const std::vector<ThemeSums>& sums) {
    std::printf("\n%-7s %-8s %-7s %-9s %-6s %-13s %-13s %-10s %s\n", "theme", "accepted", "flight", "contacts", "cover", "sticks count",
                "2+ on sticks", "parks low", "density");
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        const ThemeSums& s = sums[size_t(t)];
        // A theme with no level in this run gets no row, which also keeps the divisions below from
        // dividing by zero.
        if (s.levels == 0) continue;
        std::string d = s.densities ? std::to_string(int(s.density / s.densities * 100 + 0.5)) + "%" : "-";
        std::printf("%-7s %-8s %-7.2f %-9.1f %-6.0f %-13s %-13s %-10s %s\n", progress::themeSceneName(t).c_str(), fraction(s.accepted, s.levels).c_str(),
                    s.flight / s.levels, s.contacts / s.levels, s.coverage / s.levels * 100, fraction(s.counted, s.sticks).c_str(),
                    fraction(s.multiStickTwoContacts, s.multiStick).c_str(), fraction(s.parkedLow, s.parked).c_str(), d.c_str());
    }
}

// Sorts its own copy, so the caller's order stays as it was. With an even count it takes the upper
// of the two middle values: {1, 2, 3, 10} gives 3, not 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// Per theme: the solver's figures and how many levels meet every criterion.
void printPuzzleTable(const std::vector<Verdict>& verdicts) {
    std::printf("\n%-7s %-8s %-7s %-11s %-10s %-10s %-9s %-8s %-8s %-10s %s\n", "puzzles", "curated", "moves", "single wins", "win pts", "tolerance",
                "touched", "helpers", "hazards", "difficulty", "criteria met");
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        int n = 0, met = 0, single = 0, tolerance = 0;
        long helpers = 0, needed = 0, hazards = 0, reached = 0;
        double moves = 0, touched = 0;
        std::vector<double> wins, diffs;
        bool curated = false;
        for (const Verdict& v : verdicts) {
            // Levels without a search have no figures to read, and indexing their empty json would
            // fail.
            if (v.theme != t || !v.searched) continue;
            const J& s = v.search;
            ++n, met += v.judgement.passed(), curated = v.curated;
            // Counts levels, not winning moves: a level with two or more sticks adds 1 if a single
            // placement wins it, however many such placements there are. One-stick levels are left
            // out of this count but remain in the total n.
            moves += s["fewest"].get<int>(), single += s["single"].get<int>() > 0 && s["sticks"].get<int>() >= 2;
            // Likewise a count of levels, those whose smallest neighbour figure is above zero; the
            // touched pieces are summed for a mean.
            tolerance += s["tolerance"].get<int>() > 0, touched += s["touched"].get<int>();
            needed += s["helpers"][0].get<long>(), helpers += s["helpers"][1].get<long>();
            reached += s["hazards"][0].get<long>(), hazards += s["hazards"][1].get<long>();
            // Winning arrangements and difficulty are collected for a median, so that one extreme
            // level does not set the theme's figure as it would in a mean.
            wins.push_back(s["wins"][0].get<double>()), diffs.push_back(s["difficulty"].get<double>());
        }
        if (n == 0) continue;
        std::printf("%-7s %-8s %-7.2f %-11s %-10.0f %-10s %-9.1f %-8s %-8s %-10.0f %s\n", progress::themeSceneName(t).c_str(), curated ? "yes" : "no",
                    moves / n, fraction(single, n).c_str(), median(wins), fraction(tolerance, n).c_str(), touched / n, fraction(needed, helpers).c_str(),
                    fraction(reached, hazards).c_str(), median(diffs), fraction(met, n).c_str());
    }
}

/// The difficulty of each level in its theme's order, and a bar of its size (tenfold per step
/// of three marks): the curve the game climbs.
void printDifficultyCurve(const std::vector<Verdict>& verdicts) {
    std::printf("\ndifficulty (legal arrangements per winning one), level by level\n");
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        std::string row;
        for (const Verdict& v : verdicts) {
            if (v.theme != t || !v.searched) continue;
            const double d = v.search["difficulty"].get<double>();
            // Three marks per factor of ten, rounded and capped at 12: 2 gives 1 mark, 10 gives 3,
            // 100 gives 6 and 10000 reaches the cap. Values of 1 or less get no mark, which also
            // keeps zero away from the logarithm.
            const int marks = d > 1 ? std::min(12, int(std::log10(d) * 3 + 0.5)) : 0;
            char cell[24];
            std::snprintf(cell, sizeof cell, " %5.0f %-12s", d, std::string(size_t(marks), '#').c_str());
            row += cell;
        }
        if (!row.empty()) std::printf("%-7s%s\n", progress::themeSceneName(t).c_str(), row.c_str());
    }
}

/// What the searches cost: plays through the game, placements decided by following the flight,
/// the workers' seconds, and the median of the levels' time per play.
void printSearchCost(const std::vector<Verdict>& verdicts) {
    long plays = 0, followed = 0;
    double seconds = 0;
    std::vector<double> perPlay;
    for (const Verdict& v : verdicts) {
        if (!v.searched) continue;
        const long n = v.search["plays"].get<long>();
        plays += n, followed += v.search["inferred"].get<long>(), seconds += v.search["seconds"].get<double>();
        // Microseconds per play: 2 seconds over 40000 plays is 50. A level with no plays is left
        // out, as it would divide by zero.
        if (n > 0) perPlay.push_back(v.search["seconds"].get<double>() * 1e6 / double(n));
    }
    // The seconds are summed over the levels, so with several jobs they can exceed the time the
    // run took.
    std::printf("\nsearches: %ld plays through the game, %ld placements decided by following the flight, %.0f s of work, "
                "median %.0f us per play\n", plays, followed, seconds, median(perPlay));
}

// Reads a theme and then checks it, the check being skipped if the reading failed. Whichever step
// fails, its message goes to the error stream and the caller gets false.
bool readChecked(const std::string& assets, int t, ThemeDesc& theme) {
    std::string err, path = themePath(assets, t);
    if (readTheme(path, theme, err) && checkTheme(theme, t, path, err)) return true;
    std::cerr << err << "\n";
    return false;
}

/// The game's own criteria over the levels read, charged to curated levels.
void judgeTheGame(const std::vector<ThemeDesc>& themes, std::vector<Verdict>& verdicts, const std::vector<bool>& curated) {
    // Takes in the levels of all themes, whatever was chosen for this run, because near-copies can
    // lie in different themes. The entries point into themes, which therefore must not be resized
    // while they are in use.
    std::vector<PlacedLevel> all;
    for (int t = 1; t <= progress::kThemeCount; ++t)
        for (size_t r = 0; r < themes[size_t(t)].levels.size(); ++r) all.push_back({t, int(r), &themes[size_t(t)].levels[r]});
    // Starts at entry 1: entry 0 stands for no theme and stays false, so including it would make
    // this false for good.
    const bool allCurated = std::all_of(curated.begin() + 1, curated.end(), [](bool c) { return c; });
    std::printf("\n%d distinct openings over %zu levels\n", distinctOpenings(all), all.size());
    std::vector<RatedLevel> rated;
    for (const Verdict& v : verdicts)
        if (v.searched) rated.push_back({{v.theme, v.root, &themes[size_t(v.theme)].levels[size_t(v.root)]}, v.search["difficulty"].get<double>()});
    // The openings and copies are judged over all levels, the order over the levels this run
    // searched.
    std::vector<GameFault> faults = judgeGame(all), order = judgeOrder(rated);
    faults.insert(faults.end(), order.begin(), order.end());
    for (const GameFault& f : faults) {
        // A negative global index marks a fault of the game as a whole, with no level to charge.
        if (f.global < 0) {
            std::printf("the game: %s: %s%s\n", f.criterion.name.c_str(), f.criterion.reason.c_str(), allCurated ? "" : " (not enforced until every theme is curated)");
            // The first verdict carries the fault so that the run fails. This works because all
            // themes are curated here, so passed() takes that verdict's judgement into account.
            if (allCurated && !verdicts.empty()) verdicts.front().judgement.criteria.push_back(f.criterion);
            continue;
        }
        std::printf("level %d: %s: %s\n", f.global + 1, f.criterion.name.c_str(), f.criterion.reason.c_str());
        // A fault on a level outside this run is printed but charged to nobody, and on an
        // uncurated level the added criterion is shown without failing it.
        for (Verdict& v : verdicts)
            if (progress::globalIndex(v.root, v.theme) == f.global && v.searched) v.judgement.criteria.push_back(f.criterion);
    }
}

}  // namespace

int verifyLevels(const VerifyOptions& o) {
    // One entry more than there are themes, so that a theme's number is its index; entry 0 stays
    // empty.
    std::vector<ThemeDesc> themes(size_t(progress::kThemeCount + 1));
    std::vector<bool> curated(themes.size(), false);
    // Every theme is read: its last level leads into the next theme, and near-copies are looked
    // for over the whole game.
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        // One theme that cannot be read or fails its check ends the run with 1, even if another
        // theme was chosen.
        if (!readChecked(o.assetsDir, t, themes[size_t(t)])) return 1;
        curated[size_t(t)] = themeIsCurated(themePath(o.assetsDir, t));
    }
    // Theme and root of each chosen level, in playing order. The option's level counts from 1,
    // hence r + 1. The same order carries through to the verdicts, and the difficulty curve relies
    // on it to run level by level.
    std::vector<std::pair<int, int>> items;
    for (int t = 1; t <= progress::kThemeCount; ++t)
        for (int r = 0; r < int(themes[size_t(t)].levels.size()); ++r)
            if ((o.theme == 0 || o.theme == t) && (o.level == 0 || o.level == r + 1)) items.push_back({t, r});
    auto results = inParallel(int(items.size()), o.jobs, [&](int i) {
        // Static, so that one runner is built on the first item and reused for later ones in the
        // same process, instead of being built again for each level.
        static LevelRunner* runner = nullptr;
        if (!runner) runner = new LevelRunner(o.assetsDir);
        auto [t, r] = items[size_t(i)];
        // The level played before this one: the previous root, or for a theme's first level the
        // last level of the theme before. Theme 2, root 0 follows the last level of theme 1; theme
        // 1, root 0 follows nothing and gets null.
        const LevelDesc* before = r > 0 ? &themes[size_t(t)].levels[size_t(r - 1)] : t > 1 ? &themes[size_t(t - 1)].levels.back() : nullptr;
        return verifyOne(*runner, o, t, r, themes[size_t(t)].levels[size_t(r)], before);
    }, progressBar);
    // Each chosen theme played through in one scene, level after level by Next.
    std::vector<int> chosen;
    // Goes by theme alone: choosing a single level still plays its theme's whole route.
    for (int t = 1; t <= progress::kThemeCount; ++t)
        if (o.theme == 0 || o.theme == t) chosen.push_back(t);
    // The callback lends the route player the same worker pool and job count, without a progress
    // bar. The results are indexed by theme number, as the lookup below shows.
    const std::vector<ThemeRouteResult> routes = playThemeRoutes(
        o.assetsDir, themes, chosen, [&](int n, const std::function<std::string(int)>& work) { return inParallel(n, o.jobs, work, nullptr); });
    std::vector<Verdict> verdicts;
    for (size_t i = 0; i < items.size(); ++i) {
        // results[i] belongs to items[i]; the worker's text does not name its level, so this
        // pairing is what identifies it.
        verdicts.push_back(decode(results[i], items[i].first, items[i].second));
        verdicts.back().curated = curated[size_t(items[i].first)];
        const ThemeRouteResult& route = routes[size_t(items[i].first)];
        if (route.failedRoot == items[i].second) verdicts.back().themeRouteFault = route.why;
    }
    // Has to come before the printing and counting below, since it adds criteria that
    // printSearchRow and passed() read.
    if (o.search) judgeTheGame(themes, verdicts, curated);
    printLevelHeader();
    std::vector<ThemeSums> sums(themes.size());
    int passed = 0;
    for (const Verdict& v : verdicts) {
        printProofRow(v);
        printSearchRow(v);
        sums[size_t(v.theme)].add(v, themes[size_t(v.theme)].levels[size_t(v.root)]);
        passed += v.passed();
    }
    printProofTable(sums);
    if (o.search) printPuzzleTable(verdicts), printDifficultyCurve(verdicts), printSearchCost(verdicts);
    // Called outside the return expression, where a failed level would short-circuit the && and
    // leave the routes unprinted.
    const bool themesThrough = printThemeRoutes(routes, chosen);
    std::printf("%d passed, %d failed\n", passed, int(verdicts.size()) - passed);
    // Success needs both: each chosen level passed, and the whole-theme routes reported as played
    // through.
    return passed == int(verdicts.size()) && themesThrough ? 0 : 1;
}

}  // namespace levels
