// The board's frame that every level of a theme scene shares: its spikes stay whole when a
// falling axe lands on them, and a bird that flies out of it ends the level as a loss at once.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/LevelEnd.h"
#include "level/Score.h"
#include "levels/LevelRunner.h"
#include "levels/ThemeScene.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "progress/Numbering.h"
#include "support/GameWorld.h"
#include "level_ends/LevelEndsWorld.h"

namespace {

using level_ends::assets;
using level_ends::theme;

struct AxeLevel {
    int theme, root;
};

class AxeOnTheSpikes : public ::testing::TestWithParam<AxeLevel> {};

// The five levels whose axe, cut down on the winning flight, falls to the floor.
TEST_P(AxeOnTheSpikes, TheSpikesStayWholeAndTheAxeLiesOnThem) {
    const AxeLevel c = GetParam();
    const levels::LevelDesc L = theme(c.theme).levels[size_t(c.root)];
    levels::LevelRunner runner(assets());
    const levels::RunResult won = runner.play(levels::Route::LevelMap, c.theme, c.root, levels::solutionPlan(L));
    ASSERT_TRUE(won.wonThreeStars()) << won.error;
    platform::Runtime& rt = runner.runtime();
    for (int i = 0; i < 240; ++i) rt.frame(1.0f / 60);
    const platform::SceneObject* axe = rt.scene().findByName("AxeHanging");
    ASSERT_NE(axe, nullptr) << "the axe is not broken by the floor";
    EXPECT_LT(axe->position().y, -8.0f) << "the axe has come down onto the spikes";
    const platform::SceneObject* spikes = rt.scene().findByName("Spikes");
    ASSERT_NE(spikes, nullptr) << "the floor was broken open";
    EXPECT_TRUE(spikes->activeInTree());
    const platform::SceneObject* root = rt.scene().findByName(std::to_string(progress::globalIndex(c.root, c.theme) + 1));
    ASSERT_NE(root, nullptr);
    for (size_t i = 0; i < root->childCount(); ++i)
        EXPECT_NE(root->child(i)->name(), "Spike") << "a tooth broken out of the floor lies in the level";
}

INSTANTIATE_TEST_SUITE_P(FiveAxeLevels, AxeOnTheSpikes,
                         ::testing::Values(AxeLevel{13, 8}, AxeLevel{15, 5}, AxeLevel{16, 2}, AxeLevel{17, 13},
                                           AxeLevel{18, 1}));

struct Outside {
    const char* where;
    platform::Vec2 at;
    bool leaves;
};

class LeavingTheFrame : public ::testing::TestWithParam<Outside> {};

// The bird of level 1, in flight with two candies, is put at a point: beyond the frame's outer
// edges it has left the board; on an edge it is still inside.
TEST_P(LeavingTheFrame, EndsTheLevelAsALossAtOnce) {
    const Outside c = GetParam();
    testing_support::GameWorld w("../../assets");
    w.script("level 1\nframes 30\ntap Default\nframes 5");
    auto* game = w.scene().findComponent<level::GameManager>();
    auto* score = w.scene().findComponent<level::Score>();
    platform::SceneObject* bird = w.runner->find("Default");
    ASSERT_TRUE(game && score && bird);
    ASSERT_TRUE(game->levelEnd.empty());
    score->starCount = 2;
    bird->setPosition({c.at.x, c.at.y, 0});
    const int frame = game->levelFrame() + 1;
    w.frames(1);
    if (!c.leaves) {
        EXPECT_FALSE(game->isLevelFinished);
        EXPECT_EQ(score->starCount, 2);
        return;
    }
    EXPECT_TRUE(game->isLevelFinished);
    EXPECT_EQ(score->starCount, 0) << "a loss, whatever was collected";
    EXPECT_EQ(game->levelEnd, level::ends::LeftBoard);
    EXPECT_EQ(game->levelEndFrame, frame) << "in the frame it left";
    auto* body = bird->getComponent<platform::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isFrozen()) << "held where it left, not falling for ever";
}

INSTANTIATE_TEST_SUITE_P(Edges, LeavingTheFrame,
                         ::testing::Values(Outside{"below the spikes", {0, -9.8f}, true},
                                           Outside{"past the left wall", {-5.6f, 0}, true},
                                           Outside{"past the right wall", {5.6f, 2}, true},
                                           Outside{"over the ceiling", {1, 9.9f}, true},
                                           Outside{"on the right wall's outer edge", {5.5f, 2}, false}),
                         [](const auto& info) {
                             std::string name = info.param.where;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(LeavingTheFrame, AfterTheNestChangesNothing) {
    testing_support::GameWorld w("../../assets");
    w.script("level 1\nframes 30\ntap Default\nframes 5");
    auto* game = w.scene().findComponent<level::GameManager>();
    auto* score = w.scene().findComponent<level::Score>();
    ASSERT_TRUE(game && score);
    game->recordLevelEnd(level::ends::Nest);
    game->isLevelFinished = true;
    score->starCount = 3;
    w.runner->find("Default")->setPosition({0, -12, 0});
    w.frames(2);
    EXPECT_EQ(game->levelEnd, level::ends::Nest);
    EXPECT_EQ(score->starCount, 3);
}

// With the floor gone (as an axe once left it), level 1's untouched bird falls out of the board
// where it died on the spikes before, and the level ends instead of running on for ever.
TEST(LeavingTheFrame, ABirdFallingThroughAMissingFloorEndsTheLevel) {
    nlohmann::ordered_json doc = levels::buildThemeScene(theme(1), {});
    nlohmann::ordered_json& children = (*level_ends::boardFrame(doc))["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"] == "Spikes") children.erase(i--);
    ASSERT_EQ(level_ends::spikes(doc), nullptr);
    levels::LevelRunner runner(assets());
    const levels::RunResult fell = runner.play(doc, 1, 0, levels::untouchedPlan(theme(1).levels[0]));
    ASSERT_TRUE(fell.error.empty()) << fell.error;
    EXPECT_TRUE(fell.finished);
    EXPECT_EQ(fell.stars, 0);
    EXPECT_EQ(fell.end, level::ends::LeftBoard);
    const levels::RunResult onTheSpikes = runner.play(levels::Route::LevelMap, 1, 0, levels::untouchedPlan(theme(1).levels[0]));
    EXPECT_EQ(onTheSpikes.end, level::ends::Died) << "where the floor is whole";
    EXPECT_EQ(onTheSpikes.endOn, "Spikes");
}

}  // namespace
