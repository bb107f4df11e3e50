// A first run from the main menu through a won level and back, driven by script lines as
// `perch script` would run them. The win itself is set on the level's components: the bird and
// the board that win it for real belong to the theme scenes' content, not to this fixture.
#include "level/GameManager.h"
#include "level/Score.h"
#include "menu/MenuWorld.h"
#include "platform/services/Runtime.h"
#include "platform/services/AdvertService.h"

namespace menu_tests {
namespace {

void winWithThreeCandies(MenuWorld& w) {
    w.scene().findComponent<level::Score>()->starCount = 3;
    w.scene().findComponent<level::GameManager>()->isLevelFinished = true;
}

TEST(MenuJourney, FirstRunContinueWinAdvertShopAndALevelPickedOnTheMap) {
    MenuWorld w;
    platform::addAdvertScriptCommands(*w.runner, *w.rt);

    // First run: defaults stored, nothing passed, no coins.
    w.script("scene MainMenu\nframes 1\npress LevelsBtn\nframes 1");
    EXPECT_EQ(w.prefs().getString("SelectedBird"), "Default");
    EXPECT_EQ(w.prefs().getString("SelectedItem"), "DefaultItem");
    EXPECT_EQ(w.text("LevelText"), "0/30");
    EXPECT_EQ(w.text("OwnedCoinsOnMap"), "0");
    EXPECT_FALSE(w.shown("Theme01/1/Star1"));

    // Continue into the first theme and win its first level.
    w.script("press BackFromMap\npress Play\nframes 2");  // the load, then the theme's creation steps
    ASSERT_EQ(w.rt->activeSceneName(), "Theme01");
    winWithThreeCandies(w);
    w.script("frames 2");
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 50);
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), 1);

    // Watch the coin offer's advert to its end (shortened by the script), then back to the menu.
    w.script("advert seconds 1\npress CoinAdBtn\nseconds 1\nframes 1");
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 150);
    w.script("press BackToMenu\nframes 1\npress LevelsBtn\nframes 1");
    ASSERT_EQ(w.rt->activeSceneName(), "MainMenu");
    EXPECT_TRUE(w.shown("Theme01/1/Star3"));
    EXPECT_EQ(w.text("LevelText"), "1/30");
    EXPECT_EQ(w.text("OwnedCoinsOnMap"), "150");

    // Buy a hat, then pick the won level on the map.
    w.script("press BackFromMap\npress ShopBtn\npress ItemsTab\npress Items/RapHat\npress PurchaseAsk/Buy\nframes 1");
    EXPECT_EQ(w.prefs().getString("SelectedItem"), "RapHat");
    EXPECT_EQ(w.text("OwnedCoins"), "100");
    EXPECT_EQ(w.at("GreenTick2").parent()->name(), "RapHat");
    w.script("press BackFromShop\npress LevelsBtn\nframes 1\npress Theme01/1\nframes 2");
    EXPECT_EQ(w.rt->activeSceneName(), "Theme01");
    EXPECT_EQ(w.prefs().getInt("StartIndex"), 1);
    EXPECT_EQ(w.prefs().getString("SelectedLevel"), "1");
    EXPECT_TRUE(w.at("1").activeSelf()) << "the picked level's root is the one in play";
    EXPECT_EQ(w.analytics().back(), (nlohmann::json{{"event", "level_started"}, {"label", "1"}}));
}

}  // namespace
}  // namespace menu_tests
