// The solver and the criteria on small fixture levels (tests/fixtures/solver/levels.json, each
// named by what it shows): a shortcut, a passenger piece, a fussy solution, an untouched pass, a
// near-copy, and a level that is a puzzle; and the quick player, which must end every play as
// the built theme scene does.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "levels/Criteria.h"
#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "levels/Solver.h"
#include "levels/ThemeScene.h"

namespace {

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

/// The fixture levels, by their place in the theme they were taken from (theme 3).
enum Fixture { Passenger, Fussy, Shortcut, UntouchedPass, Puzzle };
// Indexed by Fixture, giving the root counted from 0. The enum, this table and the levels in the
// fixture file must keep one order: Puzzle is entry 4 of the file and root 13 of theme 3.
const int kRoot[] = {1, 5, 7, 8, 13};

// Uses EXPECT because ASSERT cannot return from a function with a result. If the file was not
// read, at() throws instead of reading past an empty list.
levels::LevelDesc fixture(Fixture f) {
    levels::ThemeDesc d;
    std::string err;
    EXPECT_TRUE(levels::readTheme(std::string(PERCH_FIXTURES_DIR) + "/solver/levels.json", d, err)) << err;
    return d.levels.at(size_t(f));
}

// The result refers into j, so the judgement must outlive it.
const levels::Criterion& criterion(const levels::Judgement& j, const std::string& name) {
    for (const levels::Criterion& c : j.criteria)
        if (c.name == name) return c;
    // Static, so that the reference returned stays valid. It counts as not passed and its reason
    // tells which name was asked for.
    static levels::Criterion none{"(none)", false, "no criterion " + name};
    return none;
}

// Members are built in the order they are declared, so runner has to stay above solver, which is
// built from it.
struct SolverTest : ::testing::Test {
    levels::LevelRunner runner{assets()};
    levels::Solver solver{runner};
    // Searches the level, measures its pieces with the same options, then judges both results
    // together. The search goes out through s so that a test can check the counts behind a
    // verdict.
    levels::Judgement judge(Fixture f, levels::Search& s, const levels::SolveOptions& o = {}) {
        const levels::LevelDesc L = fixture(f);
        s = solver.solve(3, kRoot[f], L, o);
        EXPECT_EQ(s.error, "");
        return levels::judgeLevel(L, s, levels::measurePieces(solver, 3, kRoot[f], L, s, o));
    }
};

// Searching pairs is switched off, since a win with one stick already shows the shortcut and
// fewestMoves is then 1.
TEST_F(SolverTest, RefusesALevelWonByMovingOneStickAlone) {
    levels::SolveOptions singlesOnly;
    singlesOnly.pairs = false;
    levels::Search s;
    levels::Judgement j = judge(Shortcut, s, singlesOnly);
    // Guards the two reads of singleWins below.
    ASSERT_EQ(s.sticks, 2);
    EXPECT_GT(s.singleWins[0], 0);
    EXPECT_GT(s.singleWins[1], 0);
    EXPECT_EQ(s.fewestMoves, 1);
    const levels::Criterion& c = criterion(j, "no shortcut");
    EXPECT_FALSE(c.passed);
    EXPECT_NE(c.reason.find("one stick moved alone wins three stars (stick 1 at"), std::string::npos) << c.reason;
    EXPECT_NE(c.reason.find("stick 2 at"), std::string::npos) << c.reason;
}

// The reason names the piece, so the test fails if the level is refused for a different one.
TEST_F(SolverTest, RefusesAPieceTheLevelIsWonWithout) {
    levels::Search s;
    levels::Judgement j = judge(Passenger, s);
    const levels::Criterion& c = criterion(j, "helpers needed");
    EXPECT_FALSE(c.passed);
    EXPECT_EQ(c.reason, "won with three stars without wood 1");
}

// At least one neighbour must be legal; with none, zero wins would say nothing about how tolerant
// the solution is.
TEST_F(SolverTest, RefusesASolutionWhoseEveryNeighbourLoses) {
    levels::Search s;
    levels::Judgement j = judge(Fussy, s);
    ASSERT_EQ(s.neighbourLegal.size(), 1u);
    EXPECT_GT(s.neighbourLegal[0], 0);
    EXPECT_EQ(s.neighbourWins[0], 0);
    const levels::Criterion& c = criterion(j, "tolerant");
    EXPECT_FALSE(c.passed);
    EXPECT_EQ(c.reason, "every legal neighbour of stick 1's place loses (" + std::to_string(s.neighbourLegal[0]) + " legal)");
}

TEST_F(SolverTest, RefusesABoardPassedUntouched) {
    levels::Search s;
    // Two stars are enough here: reaching the nest untouched fails the criterion even without all
    // three. The stored solution still wins, so the level is not refused for being unsolvable.
    levels::Judgement j = judge(UntouchedPass, s);
    EXPECT_EQ(s.untouched, levels::Outcome::Passed);
    EXPECT_FALSE(criterion(j, "untouched fails").passed);
    EXPECT_EQ(criterion(j, "untouched fails").reason, "the untouched board reaches the nest with 2 stars");
    EXPECT_TRUE(s.solutionWins);
}

TEST_F(SolverTest, FollowingTheFlightFindsWhatPlayingEveryPointFinds) {
    // One stick, every grid point played through the game, against the solver's count.
    const levels::LevelDesc L = fixture(Fussy);
    // Prepared once and used again for each of the plays in the loop.
    levels::PreparedLevel p = levels::prepareLevel(3, kRoot[Fussy], L);
    int wins = 0;
    // Sixteen rows by nine columns make 144 points.
    for (int y = -8; y <= 7; ++y)
        for (int x = -4; x <= 4; ++x) {
            levels::Plan plan = levels::untouchedPlan(L);
            plan.stopIfMisplaced = true;
            plan.moves = {{0, {float(x), float(y)}}};
            // A move to the stick's own place is no move but the untouched board, so it is left
            // out of the count.
            if (plan.moves[0].to == L.sticks[0].at) continue;
            wins += runner.play(p, plan).wonThreeStars();
        }
    levels::SolveOptions o;
    levels::Search s = solver.solve(3, kRoot[Fussy], L, o);
    EXPECT_EQ(s.singleWins.at(0), wins);
    // With a single stick each winning arrangement is one winning place, so both counts must
    // agree.
    EXPECT_EQ(s.winningArrangements, wins);
    EXPECT_GT(s.inferred, 0) << "most points lie away from the flight";
    // Playing each point would take up to 144 plays, so staying below 100 shows that the solver
    // settles the others without playing them.
    EXPECT_LT(s.plays, 100);
}

#ifndef PERCH_SANITIZED
// Every pair of a two-stick level: a few seconds in the normal build.
TEST_F(SolverTest, APuzzleMeetsEveryCriterion) {
    levels::Search s;
    levels::Judgement j = judge(Puzzle, s);
    EXPECT_TRUE(j.passed()) << j.failures();
    EXPECT_EQ(s.fewestMoves, 2);
    // Two sticks on a grid of 144 points can stand in 144 * 143 = 20592 ordered ways before
    // illegal ones are dropped, so a search of single moves alone could not reach this bound.
    EXPECT_GT(s.pairsTried, 10000) << "every legal pair";
    EXPECT_GT(s.winningArrangements, 0);
    // At most one pair in 200 may win: 20000 pairs tried would allow 100 winning arrangements.
    EXPECT_LE(double(s.winningArrangements), 0.005 * double(s.pairsTried));
}
#endif

TEST(Criteria, ANearCopyIsChargedToTheLaterLevelAndOpeningsAreCounted) {
    const levels::LevelDesc a = fixture(Puzzle);
    levels::LevelDesc copy = a, moved = a;
    // The bird and the goal shift a little while the sticks and solution stay, which still counts
    // as a near-copy. In moved one solution place shifts by 2, which is enough to make it a
    // different level.
    copy.bird = copy.bird + levels::Vec2{0.6f, 0.5f};
    copy.goal = copy.goal + levels::Vec2{1.0f, -1.0f};
    moved.solution[1] = moved.solution[1] + levels::Vec2{2, 0};
    // Entries hold theme, root and a pointer to the level, so the three levels must outlive the
    // list. The first is level 2 * 15 + 0 + 1 = 31.
    std::vector<levels::PlacedLevel> game = {{3, 0, &a}, {5, 4, &moved}, {7, 2, &copy}};
    std::vector<levels::GameFault> faults = levels::judgeGame(game);
    ASSERT_EQ(faults.size(), 1u);
    // The global index counts from 0, so 92 here is level 93.
    EXPECT_EQ(faults[0].global, 6 * 15 + 2) << "the later level, level 93";
    EXPECT_EQ(faults[0].criterion.reason, "a near-copy of level 31");
    // The first two levels differ in their solution alone and so open alike; the copy, with its
    // bird and goal moved, is the second opening.
    EXPECT_EQ(levels::distinctOpenings(game), 2);
}

TEST(Player, APreparedLevelEndsEveryPlayAsTheBuiltThemeSceneDoes) {
    levels::LevelRunner runner(assets());
    for (Fixture f : {Passenger, Fussy, Shortcut, UntouchedPass, Puzzle}) {
        SCOPED_TRACE(fixture(f).title);
        const levels::LevelDesc L = fixture(f);
        levels::ThemeDesc theme;
        theme.index = 3;
        // A theme scene has fifteen roots, so the level fills them all and kRoot[f] finds it at
        // whichever root it belongs to.
        theme.levels.assign(15, L);
        const auto full = levels::buildThemeScene(theme, {});
        levels::PreparedLevel quick = levels::prepareLevel(3, kRoot[f], L);
        for (const levels::Plan& plan : {levels::solutionPlan(L), levels::untouchedPlan(L)}) {
            levels::RunResult a = runner.play(full, 3, kRoot[f], plan, true), b = runner.play(quick, plan, true);
            EXPECT_EQ(a.finished, b.finished);
            EXPECT_EQ(a.stars, b.stars);
            // Compared exactly, without a tolerance: the quick player has to take the same steps
            // as the full scene, not merely come close.
            EXPECT_EQ(a.endTime, b.endTime);
            EXPECT_EQ(a.path, b.path) << "the same flight, frame by frame";
        }
    }
}

}  // namespace
