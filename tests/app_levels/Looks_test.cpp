// What a player sees in the shipped game, beyond the rules: the title shows the chosen bird with
// its hat, bobbing and blinking under drifting clouds while most frames draw nothing new; no sun
// sits behind a level's bird, candies or nest; the bird faces the way its arrows send it; the top
// bar's tally fills with the candies collected; the level map's page controls are disabled at
// the ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bird/BirdMovement.h"
#include "level/Score.h"
#include "levels/LevelDesc.h"
#include "levels/ThemeScene.h"
#include "menu/TitleBird.h"
#include "platform/scene/Marked.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pager.h"
#include "platform/ui/RectPosition.h"
#include "progress/Numbering.h"
#include "support/GameWorld.h"

namespace {

using platform::SceneObject;
using platform::Vec2;

// The game's world on its real assets. The name given to at() must exist in the scene now loaded,
// since the result is dereferenced, and the reference should not be kept across a scene load.
struct Game : testing_support::GameWorld {
    Game() : GameWorld("../../assets") {}
    SceneObject& at(const std::string& name) {
        SceneObject* o = runner->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST(Title, ShowsTheChosenBirdAndHatAndFollowsANewChoice) {
    Game w;
    w.script("prefs clear\nprefs text SelectedBird HootyOwl\nprefs text SelectedItem TopHat\nscene MainMenu\nframes 2");
    auto* hero = w.scene().findComponent<menu::TitleBird>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->birdShown(), "HootyOwl");
    EXPECT_EQ(hero->hatShown(), "TopHat");
    ASSERT_NE(hero->figure(), nullptr);
    const size_t owlParts = hero->figure()->childCount();
    EXPECT_GT(owlParts, 5u);
    // No scene is loaded here: the choice changes under an open title, which has two frames to
    // follow it. That is also why the hero pointer found earlier still serves.
    w.script("prefs text SelectedBird Default\nprefs text SelectedItem RoyalCrown\nframes 2");
    EXPECT_EQ(hero->birdShown(), "Default");
    EXPECT_EQ(hero->hatShown(), "RoyalCrown");
    // A stored name that names no bird shows the default one; nothing fails.
    w.script("prefs text SelectedBird NoSuchBird\nframes 2");
    // The figure is asked for again rather than kept from before, so the check holds even if a new
    // choice builds a new figure.
    ASSERT_NE(hero->figure(), nullptr);
    EXPECT_GT(hero->figure()->childCount(), 5u);
}

TEST(Title, BobsBlinksAndDriftsWhileMostFramesDrawNothingNew) {
    Game w;
    w.script("prefs clear\nscene MainMenu\nframes 2");
    auto* hero = w.scene().findComponent<menu::TitleBird>();
    ASSERT_NE(hero, nullptr);
    SceneObject& cloud = *w.at("Clouds").child(0);
    const float cloudX = cloud.position().x;
    int changed = 0, closed = 0;
    // The extremes start the wrong way round so that the first height read replaces both.
    float lowest = 1e9f, highest = -1e9f;
    const int frames = 60 * 8;
    for (int i = 0; i < frames; ++i) {
        // The revision is read on both sides of a single frame, so a frame counts once however
        // many changes it makes.
        const uint64_t before = platform::lookRevision();
        w.frames(1);
        changed += platform::lookRevision() != before;
        closed += hero->eyesClosed();
        const float y = hero->figure()->getComponent<platform::RectPosition>()->anchoredPosition->y;
        lowest = std::min(lowest, y), highest = std::max(highest, y);
    }
    EXPECT_GT(closed, 0) << "it blinks";
    // Of 480 frames, fewer than 48 may have the eyes closed, and below, fewer than 240 may change
    // the look.
    EXPECT_LT(closed, frames / 10) << "briefly";
    // A full bob runs from one height below the middle to one above, hence twice the height, less
    // one unit of slack.
    EXPECT_GE(highest - lowest, 2 * menu::TitleBird::kBobHeight - 1) << "it bobs";
    EXPECT_NE(cloud.position().x, cloudX) << "the clouds drift";
    EXPECT_LT(changed, frames / 2) << "most frames of a still title draw nothing new";

    // Under the shop the sky rests.
    w.script("press ShopBtn\nframes 2");
    // Read only after the shop has had two frames to open. The later comparison is exact, so even
    // one small step of drift in the 120 frames would fail.
    const float covered = cloud.position().x;
    w.frames(120);
    EXPECT_EQ(cloud.position().x, covered);
}

TEST(Scenery, NoLevelsSunSitsBehindItsBirdACandyOrTheNest) {
    const std::string assets = std::string(PERCH_FIXTURES_DIR) + "/../../assets";
    for (int t = 1; t <= progress::kThemeCount; ++t) {
        levels::ThemeDesc d;
        std::string err;
        ASSERT_TRUE(levels::readTheme(assets + "/levels/" + progress::themeSceneName(t) + ".json", d, err)) << err;
        levels::SceneOptions opt;
        opt.assetsDir = assets;
        const auto scene = levels::buildThemeScene(d, opt);
        int level = 0, suns = 0;
        for (const auto& root : scene["objects"]) {
            // Only objects whose id begins with "root" are levels. The others are skipped before
            // the counter moves, which keeps the nth root paired with the nth level description;
            // the roots must therefore stand in level order.
            if (!root.contains("id") || root["id"].get<std::string>().rfind("root", 0) != 0) continue;
            const levels::LevelDesc& l = d.levels[size_t(level++)];
            // A level may have no sun. The far-away start then lets all its distance checks pass.
            Vec2 sun{1e9f, 1e9f};
            for (const auto& k : root["children"])
                if (k.value("name", "") == "Sun") sun = {k["position"][0].get<float>(), k["position"][1].get<float>()}, ++suns;
            // The sun is given 0.9 around its centre and each thing its own reach: 1.4 for the
            // bird, 1.7 for the nest, 1.25 for a candy. A sun one unit across and one up is 1.41
            // away, which clears a bird but not a nest.
            auto clear = [&](Vec2 p, float reach) { return (p - sun).length() >= 0.9f + reach; };
            // The counter has already moved on, so the message numbers levels from 1.
            const std::string where = progress::themeSceneName(t) + " level " + std::to_string(level);
            EXPECT_TRUE(clear(l.bird, 0.5f)) << where << ": the bird";
            EXPECT_TRUE(clear(l.goal, 0.8f)) << where << ": the nest";
            for (Vec2 c : l.candies) EXPECT_TRUE(clear(c, 0.35f)) << where << ": a candy";
        }
        // Without this count the test would also pass on scenes holding no sun at all.
        EXPECT_GE(suns, 12) << progress::themeSceneName(t) << ": a board too full for a sun is rare";
    }
}

// The bird of Theme13's third level starts with an arrow up and to the left; Theme01's second
// level sends it to the right (its first sends it left).
TEST(Bird, FacesTheWayItsArrowsSendIt) {
    // Facing left is a half turn about the vertical axis, compared exactly rather than within a
    // tolerance.
    const platform::Quat left = platform::Quat::fromEuler({0, 180, 0});
    Game w;
    // StartIndex 1 opens the level picked on the map, with SelectedLevel counted from 1.
    w.script("prefs clear\nprefs int StartIndex 1\nprefs int ProgressedLevel 299\nprefs text SelectedLevel 3\n"
             "prefs text SelectedTheme Theme13\nscene Theme13\nframes 2");
    auto* bird = w.scene().findComponent<bird::BirdMovement>();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->object().rotation(), left);
    // Clearing the store drops the map choice, so progress decides: ProgressedLevel 1 opens the
    // second level, and an empty store, below, opens the first. Each load needs the bird looked up
    // anew.
    w.script("prefs clear\nprefs int ProgressedLevel 1\nscene Theme01\nframes 2");
    bird = w.scene().findComponent<bird::BirdMovement>();
    ASSERT_NE(bird, nullptr);
    EXPECT_FALSE(bird->object().rotation() == left);
    w.script("prefs clear\nscene Theme01\nframes 2");
    bird = w.scene().findComponent<bird::BirdMovement>();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->object().rotation(), left);
}

TEST(TopBar, TheTallyFillsWithTheCandiesCollected) {
    Game w;
    w.script("prefs clear\nprefs int ProgressedLevel 5\nscene Theme01\nframes 2");
    SceneObject& tally = w.at("Hud/BadGuy");
    // A place counts as filled when its last child is active, so each place needs at least one
    // child and the filled picture must stay last among them.
    auto filled = [&] {
        int n = 0;
        for (size_t i = 0; i < tally.childCount(); ++i) {
            const SceneObject* place = tally.child(i);
            n += place->child(place->childCount() - 1)->activeSelf();
        }
        return n;
    };
    EXPECT_EQ(tally.childCount(), 3u);
    EXPECT_EQ(filled(), 0);
    // The count is set directly, with no candy collected in play; one frame is enough for the
    // tally to follow it.
    w.scene().findComponent<level::Score>()->starCount = 2;
    w.frames(1);
    EXPECT_EQ(filled(), 2);
}

TEST(LevelMap, ThePageControlsAreDisabledAtTheEnds) {
    Game w;
    w.script("prefs clear\nscene MainMenu\nframes 2\npress LevelsBtn\nframes 2");
    auto* pager = w.scene().findComponent<platform::Pager>();
    ASSERT_NE(pager, nullptr);
    platform::Button* previous = w.at("Pager/Previous").getComponent<platform::Button>();
    platform::Button* next = w.at("Pager/Next").getComponent<platform::Button>();
    // The map may open on another page, so the test goes to the first itself. No frame runs
    // between a page change and the checks, so the pager has to update both buttons within the
    // call.
    pager->show(0);
    EXPECT_FALSE(previous->interactable);
    EXPECT_TRUE(next->interactable);
    pager->next();
    EXPECT_TRUE(previous->interactable);
    // Pages count from 0 and there is one per theme, so the last is one less than the theme count.
    pager->show(progress::kThemeCount - 1);
    EXPECT_FALSE(next->interactable);
    EXPECT_TRUE(previous->interactable);
}

}  // namespace
