// The shipped levels as content: three candies in every level, counting those hidden inside
// pieces; every stick of a stored solution really moves to its place when a player drags it
// (bent sticks are pressed on their outline, not at their origin, which lies outside it); each
// theme that brings a mechanic teaches it alone in its first level, with a tip in its opening.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "levels/Generator.h"
#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "levels/SheetMarks.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "levels/ThemeScene.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "progress/Numbering.h"

namespace {

std::string assets() { return std::string(PERCH_FIXTURES_DIR) + "/../../assets"; }

// Reads the description of theme `t`, counted from 1. A failed read is recorded with EXPECT,
// because ASSERT cannot be used in a function that returns a value; the caller then goes on with
// whatever `d` holds.
levels::ThemeDesc theme(int t) {
    levels::ThemeDesc d;
    std::string err;
    EXPECT_TRUE(levels::readTheme(assets() + "/levels/" + progress::themeSceneName(t) + ".json", d, err)) << err;
    return d;
}

// Counts the object itself (the comparison gives 0 or 1) and then everything below it at any
// depth, which is how a candy nested inside a piece is found. An object without a tag reads as ""
// and adds nothing.
int countTagged(const nlohmann::ordered_json& o, const std::string& tag) {
    int n = o.value("tag", "") == tag;
    if (o.contains("children"))
        for (const auto& c : o["children"]) n += countTagged(c, tag);
    return n;
}

TEST(Content, EveryLevelHoldsExactlyThreeCandiesCountingThoseInsidePieces) {
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        levels::ThemeDesc d = theme(t);
        for (size_t r = 0; r < d.levels.size(); ++r) {
            // The builder takes the level number counted from 1 through the whole game: theme 2, r
            // = 0 gives 15 * 1 + 0 + 1 = 16.
            const auto root = levels::buildLevelRoot(d.levels[r], progress::globalIndex(int(r), t) + 1);
            EXPECT_EQ(countTagged(root, "Candy"), 3) << progress::themeSceneName(t) << " level " << r + 1;
        }
    }
}

TEST(Content, EachThemeThatBringsAMechanicTeachesItAloneInItsFirstLevelWithATip) {
    // The pieces (and stick kinds) each mechanic may show; a teaching level shows nothing else.
    struct Lesson {
        int theme;
        std::vector<std::string> pieces;
        std::string stickKind;
        bool cap;
    };
    // Themes 11 and 13 list no pieces because their lesson is in the stick itself: its kind in
    // one, its unbreakable cap in the other.
    const Lesson lessons[] = {{3, {"stone"}, "Stick", false},
                              {4, {"wormhole"}, "Stick", false},      {5, {"magnet"}, "Stick", false},
                              {6, {"rope"}, "Stick", false},          {7, {"rope"}, "Stick", false},
                              {8, {"key", "tnt"}, "Stick", false},    {9, {"switch", "gate"}, "Stick", false},
                              {10, {"mover"}, "Stick", false},        {11, {}, "Bump", false},
                              {13, {}, "Stick", true}};
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(progress::themeSceneName(lesson.theme));
        // The first level is copied out of the temporary description, so it stays valid after this
        // statement.
        const levels::LevelDesc first = theme(lesson.theme).levels.front();
        EXPECT_EQ(first.tip, levels::teachingTip(lesson.theme));
        EXPECT_FALSE(first.tip.empty());
        // Stops the test here if the count is wrong, since the next lines read element 0.
        ASSERT_EQ(first.sticks.size(), 1u);
        EXPECT_EQ(first.sticks[0].kind, lesson.stickKind);
        EXPECT_EQ(first.sticks[0].unbreakableCap, lesson.cap);
        // With an empty list in the lesson nothing is allowed, so for themes 11 and 13 a single
        // piece on the board fails.
        for (const levels::PieceDesc& p : first.pieces) {
            bool allowed = false;
            for (const std::string& kind : lesson.pieces) allowed |= p.type == kind;
            EXPECT_TRUE(allowed) << p.type << " in a level that teaches something else";
        }
        if (!lesson.pieces.empty()) {
            EXPECT_FALSE(first.pieces.empty()) << "the mechanic is on the board";
        }
        // The level's tip card carries the tip, in its lines, and the level's root names the card.
        const auto scene = levels::buildThemeScene(theme(lesson.theme), {});
        // The card's id ends in the level number: for theme 3 that is 30 + 1, so "tip31".
        const std::string card = "tip" + std::to_string(progress::globalIndex(0, lesson.theme) + 1);
        std::string lines;
        bool named = false;
        // Walks the object tree depth first. `inCard` is passed by value, so once the card is met
        // the flag holds for everything under it but not for its siblings. It is a std::function
        // so that the lambda can call itself by name.
        std::function<void(const nlohmann::ordered_json&, bool)> walk = [&](const nlohmann::ordered_json& o, bool inCard) {
            inCard |= o.value("id", "") == card;
            for (const auto& c : o.value("components", nlohmann::ordered_json::array())) {
                named |= c.value("type", "") == "LevelTip" && c.value("card", "") == card;
                // rfind with position 0 tests for the prefix "Line". The texts are joined by
                // single spaces in the order they are met, so a tip broken over several lines must
                // read as the original sentence again.
                if (inCard && c.value("type", "") == "Text" && o.value("name", "").rfind("Line", 0) == 0)
                    lines += (lines.empty() ? "" : " ") + c.value("text", "");
            }
            for (const auto& k : o.value("children", nlohmann::ordered_json::array())) walk(k, inCard);
        };
        for (const auto& o : scene["objects"]) walk(o, false);
        EXPECT_EQ(lines, first.tip);
        EXPECT_TRUE(named) << "the level's root names its card";
    }
    for (int t : {12, 14, 20}) EXPECT_TRUE(theme(t).levels.front().tip.empty()) << "theme " << t << " brings nothing new";
}

TEST(Content, ALaidOutThemeBringsSomethingNewEveryFewLevelsEachWithItsTipAndIsMarkedCurated) {
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        if (!levels::themeIsPaced(t)) continue;
        SCOPED_TRACE(progress::themeSceneName(t));
        const levels::ThemeDesc d = theme(t);
        EXPECT_TRUE(d.curated);
        // Starts one before the first level, so the first new thing must come by r = 4: 4 - (-1) =
        // 5. After one at r = 2, the next may come no later than r = 7. Only theme 1 is held to
        // this spacing; the tip and stick counts are checked in each paced theme.
        int last = -1;
        for (int r = 0; r < progress::kLevelsPerTheme; ++r) {
            const levels::Mechanics m = levels::mechanicsFor(t, r);
            EXPECT_EQ(d.levels[size_t(r)].tip, m.tip) << "level " << r + 1;
            EXPECT_EQ(int(d.levels[size_t(r)].sticks.size()), m.sticks) << "level " << r + 1;
            if (m.introduces.empty()) continue;
            EXPECT_TRUE(t != 1 || r - last <= 5) << "level " << r + 1 << " is the first new thing since level " << last + 1;
            last = r;
        }
        if (t != 1) continue;
        // The game opens with the controls (the hand hints show the first two, a tip the hint),
        // and brings its first piece by the sixth level.
        EXPECT_FALSE(levels::mechanicsFor(t, 0).introduces.empty());
        EXPECT_FALSE(levels::mechanicsFor(t, 2).tip.empty());
        bool piece = false;
        for (int r = 0; r < 6; ++r) piece |= !d.levels[size_t(r)].pieces.empty();
        EXPECT_TRUE(piece) << "the first theme brings its first piece by level 6";
    }
}

TEST(Content, AHangingBlockHoldsRubbleUnlessTheLevelPutsACandyInIt) {
    // The same level is built twice and only `inside` differs, so the candy counted the second
    // time can come from nothing but the hanging block.
    levels::LevelDesc l;
    levels::PieceDesc rope;
    rope.type = "rope";
    rope.links = 3;
    rope.weight = "Block";
    l.pieces = {rope};
    EXPECT_EQ(countTagged(levels::buildLevelRoot(l, 1), "Candy"), 0);
    l.pieces[0].inside = "candy";
    EXPECT_EQ(countTagged(levels::buildLevelRoot(l, 1), "Candy"), 1);
}

TEST(Content, EveryStickOfEveryStoredSolutionReachesItsPlace) {
    // The themes with bent sticks; the play stops at the tap.
    levels::LevelRunner runner(assets());
    int bent = 0;
    for (int t = 11; t <= progress::kThemeCount; ++t) {
        levels::ThemeDesc d = theme(t);
        for (size_t r = 0; r < d.levels.size(); ++r) {
            const levels::LevelDesc& L = d.levels[r];
            levels::Plan p = levels::solutionPlan(L);
            // The positions are recorded at the tap, so the run needs to last only just beyond it;
            // the flight that follows does not matter here.
            p.maxFrames = p.tapFrame + 2;  // stop at the tap
            levels::RunResult res = runner.play(levels::Route::LevelMap, t, int(r), p);
            ASSERT_TRUE(res.error.empty()) << res.error;
            // Must hold before the loop below, which uses one index for the stick, its recorded
            // position and its place in the solution.
            ASSERT_EQ(res.sticksAtTap.size(), L.sticks.size()) << progress::themeSceneName(t) << " level " << r + 1;
            for (size_t s = 0; s < L.sticks.size(); ++s) {
                EXPECT_EQ(res.sticksAtTap[s], L.solution[s]) << progress::themeSceneName(t) << " level " << r + 1 << " stick " << s + 1;
                bent += L.sticks[s].kind == "Bump";
            }
        }
    }
    // Keeps the test from passing without having tried the bent sticks it is meant for.
    EXPECT_GT(bent, 10) << "the themes tried hold bent sticks";
}

TEST(LevelSheet, GhostSticksLieAtTheSolutionsPlacesOverTheBoardAndTheFlightReachesTheNest) {
    levels::LevelRunner runner(assets());
    // Index 4 is the theme's fifth level; the same 4 is passed as the root index to the flight and
    // to open below.
    const levels::LevelDesc L = theme(13).levels[4];
    std::vector<levels::Vec2> flight = levels::solutionFlight(runner, 13, 4, L);
    // Also makes sure the line is not empty before its last point is read.
    ASSERT_GT(flight.size(), 30u);
    EXPECT_LT((flight.back() - L.goal).length(), 1.5f) << "the line ends at the nest";
    std::string err;
    ASSERT_TRUE(runner.open("Theme13", 4, err)) << err;
    platform::Scene& scene = runner.runtime().scene();
    // Collected before the ghosts are added, so the list holds the level's own sticks alone, in
    // the order in which they are matched with the solution.
    const auto sticks = scene.findAllByTag("Stick");
    levels::addSolutionGhosts(scene, L);
    ASSERT_EQ(sticks.size(), L.solution.size());
    for (size_t s = 0; s < sticks.size(); ++s) {
        platform::SceneObject* ghost = nullptr;
        // More than one object may answer to the name, so the one without a parent is taken: the
        // ghost is expected at the top of the scene, not under the level.
        for (platform::SceneObject* o : scene.allNamed("Ghost" + sticks[s]->name()))
            if (!o->parent()) ghost = o;
        ASSERT_NE(ghost, nullptr) << sticks[s]->name();
        EXPECT_EQ(ghost->position().xy(), L.solution[s]);
        EXPECT_FLOAT_EQ(ghost->rotationZ(), sticks[s]->rotationZ()) << "turned as the stick is";
        const auto* sprite = ghost->getComponent<platform::Sprite>();
        ASSERT_NE(sprite, nullptr);
        // Nine characters make "#" and eight hex digits, so the colour carries an alpha pair.
        EXPECT_EQ(sprite->colour.size(), 9u) << "translucent: " << sprite->colour;
        // Adding ghosts must leave the board as it was: the sticks are still at their starting
        // points, not at the solution's.
        EXPECT_EQ(sticks[s]->position().xy(), L.sticks[s].at) << "the stick itself stays where it starts";
    }
}

}  // namespace
