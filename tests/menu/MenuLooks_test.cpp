// The real main menu as a player meets it: Escape (or a phone's back button) closes whatever is in
// front; the shop shows the balance while it covers the title's and says "Not enough coins" when a
// press cannot buy; the level map marks the next level, locks the ones not reached and says why
// a press on one starts nothing. None of this writes to the store.
#include <gtest/gtest.h>

#include "menu/LevelMapMarks.h"
#include "menu/Notice.h"
#include "platform/audio/SoundSource.h"
#include "platform/host/WindowHost.h"
#include "platform/scene/Scene.h"
#include "platform/services/Runtime.h"
#include "platform/store/Preferences.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "presentation/AudioManager.h"
#include "support/GameWorld.h"

namespace {

// Starts the main menu from a cleared store. The prefs argument is script text run after the clear
// and before the scene loads, so the menu is created with those values present. It must end in a
// newline, because the scene command is appended straight after it.
struct Menu : testing_support::GameWorld {
    explicit Menu(const std::string& prefs = "") : GameWorld("../../assets") {
        // platform::ui() is reached without a runtime, so a press recorded there could outlast the
        // world of an earlier test.
        platform::ui().clearPressed();
        script("prefs clear\n" + prefs + "scene MainMenu\nframes 2");
    }
    // The path must exist, since the result is dereferenced. A test for an absent object calls
    // runner->find itself and compares with nullptr.
    platform::SceneObject& at(const std::string& path) { return *runner->find(path); }
    // An object counts as shown when its ancestors are active too, so hiding a screen hides what
    // it holds.
    bool shown(const std::string& path) { return at(path).activeInTree(); }
    std::string text(const std::string& path) { return at(path).getComponent<platform::Text>()->text; }
    /// What Escape presses, by name ("" when nothing).
    std::string back() {
        platform::SceneObject* b = platform::WindowHost::backControl(*rt);
        return b ? b->name() : "";
    }
    void escape() {
        // Presses the very control that back() names, without a key event. With nothing to close
        // it presses nothing, but the frame still runs.
        if (platform::SceneObject* b = platform::WindowHost::backControl(*rt)) platform::ui().press(*b);
        frames(1);
    }
};

// The steps build on one another: Escape has to bring the title screen back before the next panel
// can be opened from it.
TEST(MenuEscape, ClosesTheTopmostPanelWhateverItIs) {
    Menu w;
    EXPECT_EQ(w.back(), "") << "the title screen has nothing to close";

    w.script("press OptionsBtn\nframes 1");
    ASSERT_TRUE(w.shown("OptionsScreen"));
    EXPECT_EQ(w.back(), "CloseButton");
    w.escape();
    EXPECT_FALSE(w.shown("OptionsScreen"));
    EXPECT_TRUE(w.shown("StartScreen"));

    w.script("press ShopBtn\nframes 1");
    w.escape();
    EXPECT_FALSE(w.shown("ShopScreen"));
    EXPECT_TRUE(w.shown("StartScreen"));

    w.script("press LevelsBtn\nframes 1");
    w.escape();
    EXPECT_FALSE(w.shown("LevelScreen"));
    EXPECT_TRUE(w.shown("StartScreen"));
}

TEST(MenuEscape, OptionsOpenOverTheTitleLeaveOneWayOut) {
    Menu w;
    w.script("press OptionsBtn\nframes 1");
    // Only the title screen's exit control quits; the options card has none of its own, and the
    // dimmed screen around the card takes a tap aimed at the title's.
    EXPECT_EQ(w.runner->find("OptionsScreen/OptionsCard/QuitBtn"), nullptr);
    // Sent as a tap because a tap goes by screen position, so whatever lies in front of the exit
    // control can take it.
    w.script("tap ExitBtn");
    EXPECT_FALSE(w.rt->quitRequested());
    EXPECT_TRUE(w.shown("OptionsScreen"));
}

TEST(ShopLooks, TheBalanceStaysInSightAndAPressThatCannotBuySaysWhy) {
    // 120 coins pay for the 100-coin bird and leave 20, too few for the falcon tried afterwards.
    // One balance thus covers both a purchase and a refusal.
    Menu w("prefs int OwnedCoins 120\n");
    w.script("press ShopBtn\nframes 2");
    EXPECT_EQ(w.text("ShopScreen/Balance"), "120");

    w.script("tap CoolBlueJay\nframes 1");
    EXPECT_EQ(w.rt->prefs().getInt("OwnedCoins"), 120) << "a purchase asks first";
    ASSERT_TRUE(w.shown("PurchaseAsk"));
    EXPECT_EQ(w.text("PurchaseAsk/PurchaseCard/Title"), "Buy Blue Jay?");
    EXPECT_EQ(w.text("PurchaseAsk/PurchaseCard/Price"), "100");
    EXPECT_EQ(w.text("PurchaseAsk/PurchaseCard/BalanceAfter"), "20");
    w.script("tap BirdsTab\nframes 1");
    EXPECT_TRUE(w.shown("PurchaseAsk")) << "the shop under the panel is out of reach";
    w.script("tap BuyButton\nframes 1");
    EXPECT_FALSE(w.shown("PurchaseAsk"));
    EXPECT_EQ(w.rt->prefs().getInt("OwnedCoins"), 20);
    EXPECT_EQ(w.text("ShopScreen/Balance"), "20") << "the balance follows a purchase";
    EXPECT_FALSE(w.shown("BirdsList/CoolBlueJay/Lock")) << "an owned entry shows no price or lock";

    // The whole store is compared, so a write to any key would show, not just a change in coins.
    const nlohmann::json before = w.rt->prefs().dump();
    platform::SceneObject& falcon = w.at("BirdsList/RedEyedFalcon");
    // Copied before the tap, as the entry itself moves during the shake.
    const platform::Vec2 place = falcon.getComponent<platform::RectPosition>()->anchoredPosition;
    // Four frames catch the shake under way. The check below needs a frame in which the sideways
    // offset is not zero.
    w.script("tap RedEyedFalcon\nframes 4");
    EXPECT_EQ(w.rt->prefs().dump(), before) << "a press that cannot buy changes nothing";
    EXPECT_EQ(w.text("ShopNotice"), "Not enough coins");
    EXPECT_NE(falcon.getComponent<platform::RectPosition>()->anchoredPosition->x, place.x) << "the entry shakes";
    w.script("seconds 3");
    EXPECT_NE(w.text("ShopNotice"), "Not enough coins") << "the notice goes after a moment";
    // The comparison is exact: the entry has to return to its starting x, not merely close to it.
    EXPECT_EQ(falcon.getComponent<platform::RectPosition>()->anchoredPosition->x, place.x) << "and the entry is back in place";

    w.script("press ItemsTab\nframes 1");
    EXPECT_EQ(w.text("ShopScreen/Balance"), "20") << "on every page";
}

TEST(ShopLooks, EscapeCancelsAPurchaseAndEveryControlThatActsClicks) {
    Menu w("prefs int OwnedCoins 500\n");
    // Gives -1 when the manager, the entry or its source is absent. Two such readings would be
    // equal, but the later check for before + 2 would then fail.
    auto clicks = [] {
        presentation::Sound* s = presentation::AudioManager::instance ? presentation::AudioManager::instance->entry("Click") : nullptr;
        return s && s->source ? s->source->playCount() : -1;
    };
    const int before = clicks();
    // The pointer goes down on the button and is released elsewhere, which gives the press up.
    w.script("pointer down ShopBtn\npointer move 0 0\npointer up\nframes 1");
    EXPECT_EQ(clicks(), before) << "a press given up makes no sound";
    EXPECT_FALSE(w.shown("ShopScreen"));
    w.script("tap ShopBtn\nframes 1\ntap CoolBlueJay\nframes 1");
    // One click for the shop button and one for the bird that opens the purchase panel.
    EXPECT_EQ(clicks(), before + 2);
    // Taken with the panel already open, so the comparison covers what Escape does.
    const nlohmann::json stored = w.rt->prefs().dump();
    ASSERT_TRUE(w.shown("PurchaseAsk"));
    // The options card's control has the same name, so the two checks after the escape tell which
    // panel really closed.
    EXPECT_EQ(w.back(), "CloseButton") << "the panel in front closes first";
    w.escape();
    EXPECT_FALSE(w.shown("PurchaseAsk"));
    EXPECT_TRUE(w.shown("ShopScreen"));
    EXPECT_EQ(w.rt->prefs().dump(), stored) << "a purchase without Buy writes nothing";
}

TEST(ShopLooks, TheEntriesEveryPlayerStartsWithShowNoPrice) {
    Menu w;
    w.script("press ShopBtn\nframes 1");
    EXPECT_FALSE(w.shown("BirdsList/Default/Lock"));
    EXPECT_FALSE(w.shown("ItemsList/DefaultItem/Lock"));
    // A priced entry as contrast, so the checks above cannot pass merely because no lock is shown
    // at all.
    EXPECT_TRUE(w.shown("BirdsList/CoolBlueJay/Lock"));
    EXPECT_EQ(w.text("BirdsList/CoolBlueJay/Name"), "Blue Jay") << "a display name, not the entry's key";
}

TEST(LevelMapMarks, TheNextLevelIsMarkedAndTheLevelsNotReachedAreLocked) {
    // The level number follows the theme name in the key: LevelStarsTheme0111 is level 11. Level 3
    // has no star, so progress 5 alone keeps it unlocked, while level 11 lies past the next level,
    // 5 + 1 = 6, and is unlocked by its star alone.
    Menu w("prefs int ProgressedLevel 5\nprefs int LevelStarsTheme011 3\nprefs int LevelStarsTheme012 1\n"
           "prefs int LevelStarsTheme014 2\nprefs int LevelStarsTheme015 1\nprefs int LevelStarsTheme0111 2\n");
    w.script("press LevelsBtn\nframes 2");
    // Reads the mark's own flag rather than its visibility in the tree, so it also works for
    // buttons on a map page that is not in view.
    auto locked = [&](const std::string& b) { return w.at("Theme01/" + b).child(menu::LevelMapMarks::kLockChild)->activeSelf(); };
    auto next = [&](const std::string& b) { return w.at("Theme01/" + b).child(menu::LevelMapMarks::kNextChild)->activeSelf(); };
    EXPECT_TRUE(next("6"));
    EXPECT_FALSE(locked("6"));
    for (const char* b : {"1", "2", "3", "4", "5"}) EXPECT_FALSE(locked(b) || next(b)) << b;
    for (const char* b : {"7", "10", "15"}) EXPECT_TRUE(locked(b)) << b;
    EXPECT_FALSE(locked("11")) << "a level with a star can always be played again";
    EXPECT_TRUE(w.at("Theme20/15").child(menu::LevelMapMarks::kLockChild)->activeSelf());

    // A finished game: nothing is next, nothing is locked.
    w.script("prefs int isGameCompleted 1\nframes 1");
    // The flag was stored with the map already open, so the marks have to follow the store within
    // a frame, without the map being reopened.
    EXPECT_FALSE(next("6"));
    EXPECT_FALSE(locked("7"));
}

TEST(LevelMapMarks, APressThatStartsNothingSaysWhyAndWritesNothing) {
    Menu w("prefs int ProgressedLevel 5\nprefs int LevelStarsTheme011 3\n");
    w.script("press LevelsBtn\nframes 2");
    struct Case {
        const char* button;
        const char* says;
    };
    // With progress 5, level 9 is not reached, level 2 is passed but starless, and level 6 is
    // next. The cases share one open map, which works because none of the taps leaves it.
    for (Case c : {Case{"Theme01/9", "Play on to reach this level"},
                   Case{"Theme01/2", "Play on to reach this level"},  // passed, yet no star stored
                   Case{"Theme01/6", "Your next level: start it with Play"}}) {
        const nlohmann::json before = w.rt->prefs().dump();
        w.script(std::string("tap ") + c.button + "\nframes 1");
        EXPECT_EQ(w.text("LevelScreen/Hint"), c.says) << c.button;
        // A load can be requested before the active scene changes, so the scene name alone could
        // miss one.
        EXPECT_FALSE(w.rt->hasPendingLoad()) << c.button;
        EXPECT_EQ(w.rt->activeSceneName(), "MainMenu") << c.button;
        EXPECT_EQ(w.rt->prefs().dump(), before) << c.button;
    }
    // A level with a star starts, as it always did.
    w.script("tap Theme01/1\nframes 2");
    EXPECT_EQ(w.rt->activeSceneName(), "Theme01");
    EXPECT_EQ(w.rt->prefs().getString("SelectedLevel"), "1");
}

}  // namespace
