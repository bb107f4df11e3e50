// The stand-in advert on the real game's end-of-level panel, played through pointer input: it
// covers the whole screen above every layer, nothing beneath it takes a tap while it shows, and
// a second tap on the offer (a double tap) neither closes it nor throws the reward away.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/GameManager.h"
#include "level/Score.h"
#include "platform/input/Input.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/SceneDrawing.h"
#include "platform/services/AdvertService.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Ui.h"
#include "support/GameWorld.h"

namespace {

struct EndPanel : testing_support::GameWorld {
    EndPanel() : GameWorld("../../assets") {
        platform::ui().clearPressed();
        script("prefs clear\nprefs text SelectedBird Default\nprefs text SelectedItem DefaultItem\nprefs int OwnedCoins 40\n"
               "scene Theme01\nframes 2");
    }
    level::GameManager& game() { return *scene().findComponent<level::GameManager>(); }
    platform::Input& input() { return *platform::Input::of(*rt); }
    int coins() { return rt->prefs().getInt("OwnedCoins"); }
    /// Ends level 1 with three candies, as the bird's contacts would, and lets the end panel settle.
    void win() {
        scene().findComponent<level::Score>()->starCount = 3;
        game().isLevelFinished = true;
        script("seconds 2");
    }
    platform::SceneObject* advert() { return scene().findByName(platform::kAdvertPanelName); }
};

TEST(AdvertOverTheEndPanel, ItCoversTheWholeScreenAboveTheEndPanelWhateverItsShape) {
    EndPanel w;
    w.win();
    w.script("tap AdCoinButton");
    ASSERT_NE(w.advert(), nullptr);
    for (platform::Vec2 screen : {platform::Vec2{720, 1280}, platform::Vec2{1600, 900}, platform::Vec2{450, 1000}}) {
        w.rt->setScreenSize(screen);
        w.frames(1);
        platform::ScreenBox box;
        ASSERT_TRUE(platform::screenBoxOf(*w.advert(), screen, box));
        EXPECT_LE(box.x, 0.5f);
        EXPECT_LE(box.y, 0.5f);
        EXPECT_GE(box.x + box.w, screen.x - 0.5f) << screen.x << " x " << screen.y;
        EXPECT_GE(box.y + box.h, screen.y - 0.5f) << screen.x << " x " << screen.y;
    }
    w.rt->setScreenSize({720, 1280});

    // Drawn after everything of the end panel: its backdrop comes after the panel's own labels.
    platform::ImageLibrary images(w.rt->assetsDir());
    platform::SceneDrawing drawing(images, [](const std::string&) {});
    platform::SceneFrame frame;
    drawing.build(w.scene(), {720, 1280}, w.scene().clock().time, frame);
    const auto& ui = frame.list.ui();
    auto indexOf = [&](auto matches) {
        for (size_t i = 0; i < ui.size(); ++i)
            if (matches(ui[i])) return int(i);
        return -1;
    };
    const int backdrop = indexOf([&](const platform::DrawList::UiEntry& e) {
        if (e.kind != platform::UiKind::Panel) return false;
        const platform::ScreenRect& r = frame.list.panels()[e.index].rect;
        return r.x <= 0 && r.y <= 0 && r.width >= 720 && r.height >= 1280;
    });
    const int nextLabel = indexOf([&](const platform::DrawList::UiEntry& e) {
        return e.kind == platform::UiKind::Text && frame.list.texts()[e.index].text == "Next";
    });
    ASSERT_GE(backdrop, 0) << "no full-screen panel drawn";
    ASSERT_GE(nextLabel, 0);
    EXPECT_GT(backdrop, nextLabel);
}

TEST(AdvertOverTheEndPanel, NothingBeneathTakesATapWhileItShows) {
    EndPanel w;
    w.win();
    const int level = w.game().currentLevelIndexDefault;
    const int paid = w.coins();
    w.script("tap AdCoinButton");
    ASSERT_TRUE(w.rt->adverts().isShowing());
    const int colliderPresses = w.input().colliderPresses();
    // The end panel's controls, the top bar's menu control and the board beneath (the top bar's
    // restart control lies under the advert's own close control).
    w.script("tap NextButton\ntap RetryButton\ntap EndMenuButton\ntap MenuButton\ntap 0 5\ntap -3 -6\ntap 3 3");
    EXPECT_TRUE(w.rt->adverts().isShowing());
    EXPECT_FALSE(w.rt->hasPendingLoad());
    EXPECT_EQ(w.rt->activeSceneName(), "Theme01");
    EXPECT_EQ(w.game().currentLevelIndexDefault, level);
    EXPECT_TRUE(w.game().isLevelFinished);
    EXPECT_EQ(w.input().colliderPresses(), colliderPresses) << "no press reached the board";
    EXPECT_EQ(w.coins(), paid);

    // Its close control, in its top corner, ends it early: nothing is paid.
    w.script("tap AdvertStandInClose\nseconds 6");
    EXPECT_FALSE(w.rt->adverts().isShowing());
    EXPECT_EQ(w.coins(), paid);
}

TEST(AdvertOverTheEndPanel, ADoubleTapOnTheOfferStillPays) {
    EndPanel w;
    w.win();
    const int paid = w.coins();
    ASSERT_EQ(paid, 40 + 50);
    // Two taps in quick succession, as an impatient player makes them.
    w.script("tap AdCoinButton\ntap AdCoinButton\nframes 1\ntap AdCoinButton");
    EXPECT_TRUE(w.rt->adverts().isShowing()) << "the second tap closed the advert";
    w.script("seconds 5");
    EXPECT_FALSE(w.rt->adverts().isShowing());
    EXPECT_EQ(w.coins(), paid + 100);
    w.script("tap AdCoinButton\nseconds 6");
    EXPECT_FALSE(w.rt->adverts().isShowing()) << "no second advert for the same level";
    EXPECT_EQ(w.coins(), paid + 100);
}

}  // namespace
