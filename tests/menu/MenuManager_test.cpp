// The main menu: starting play (continue and level pick), the options, screens, links, exit.
#include <cstdlib>

#include "menu/MenuManager.h"
#include "menu/MenuWorld.h"
#include "platform/audio/SoundSource.h"
#include "platform/services/Runtime.h"
#include "platform/services/Device.h"
#include "presentation/AudioManager.h"

namespace menu_tests {
namespace {

// Drives the menu scene through its own controls and checks what each press leaves behind in the
// store, the analytics records, the log, the device and the active scene. Each test builds its own
// MenuWorld, seeds the stored values that creation has to see, calls start(), and then presses
// controls by path. A press writes to the store at once, while scene loads and refreshed labels
// need a further frame, so the calls to frames(1) are part of what is tested. Sound mutes are read
// from the shared AudioManager instance, which outlives a scene change.
nlohmann::json started(const std::string& label) { return {{"event", "level_started"}, {"label", label}}; }

// --- continue -------------------------------------------------------------------------------------

struct ContinueCase {
    const char* what;
    const char* progressedTheme;  // nullptr: absent
    // The key is written only for values of 0 and up, so a case can tell a stored level 0 from a
    // store without the key.
    int progressedLevel;          // -1: absent
    const char* scene;
    // The level is reported as text: a stored 47 gives "47", and an absent level gives "0".
    const char* label;
    // Compared with whole log lines, so the trailing space in the first-run row counts.
    const char* logLine;
};

class StartGame : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(StartGame, WritesContinueModeLoadsTheSavedThemeAndReportsTheSavedLevel) {
    const ContinueCase& c = GetParam();
    MenuWorld w;
    // Seeded with the opposite value, so the 0 expected later can only come from the press on
    // Play.
    w.prefs().setInt("StartIndex", 1);  // a level pick earlier in the run
    w.prefs().setInt("isRestarted", 1);
    if (c.progressedTheme) w.prefs().setString("ProgressedTheme", c.progressedTheme);
    if (c.progressedLevel >= 0) w.prefs().setInt("ProgressedLevel", c.progressedLevel);
    w.start();

    ASSERT_TRUE(w.press("Play"));
    EXPECT_EQ(w.prefs().getInt("StartIndex", -1), 0);
    EXPECT_EQ(w.prefs().getInt("isRestarted"), 1) << "continue leaves isRestarted alone";
    EXPECT_TRUE(w.logged(c.logLine));
    ASSERT_EQ(w.analytics().size(), 1u);
    EXPECT_EQ(w.analytics()[0], started(c.label));
    // The press only requests the load. The menu stays the active scene until frames(1) finishes
    // the frame.
    EXPECT_EQ(w.rt->activeSceneName(), "MainMenu") << "the load waits for the end of the frame";
    w.frames(1);
    EXPECT_EQ(w.rt->activeSceneName(), c.scene);
}

// Test names come from the row index, since the texts in `what` hold spaces, which GoogleTest does
// not accept in names. A third row would repeat "SavedProgress", and names must be unique, so
// extend the naming function along with the table.
INSTANTIATE_TEST_SUITE_P(Cases, StartGame,
                         ::testing::Values(ContinueCase{"first run", nullptr, -1, "Theme01", "0", "prog "},
                                           ContinueCase{"saved progress", "Theme02", 47, "Theme02", "47",
                                                        "prog Theme02"}),
                         [](const auto& info) { return info.index == 0 ? "FirstRun" : "SavedProgress"; });

// --- level pick -----------------------------------------------------------------------------------

TEST(StartSelectedLevel, AButtonShowingAStarWritesTheHandOverKeysLoadsItsThemeAndReportsItsName) {
    MenuWorld w;
    // The key is "LevelStars", the group name and the button name run together: Theme02 and 7 give
    // LevelStarsTheme027.
    w.prefs().setInt("LevelStarsTheme027", 1);
    // Starts at 1 so that the 0 expected below proves a write; unlike a level pick, continuing
    // with Play leaves this key as it is.
    w.prefs().setInt("isRestarted", 1);
    w.start();
    // The map has to be open for a frame before the pick, because star pictures are refreshed from
    // the store only while its screen is active.
    ASSERT_TRUE(w.press("LevelsBtn"));
    w.frames(1);  // the map shows the star
    ASSERT_TRUE(w.shown("Theme02/7/Star1"));

    ASSERT_TRUE(w.press("Theme02/7"));
    EXPECT_EQ(w.prefs().getInt("StartIndex"), 1);
    EXPECT_EQ(w.prefs().getString("SelectedLevel"), "7");
    EXPECT_EQ(w.prefs().getString("SelectedTheme"), "Theme02");
    EXPECT_EQ(w.prefs().getInt("isRestarted", -1), 0);
    ASSERT_EQ(w.analytics().size(), 1u);
    EXPECT_EQ(w.analytics()[0], started("7"));
    w.frames(1);
    EXPECT_EQ(w.rt->activeSceneName(), "Theme02");
}

TEST(StartSelectedLevel, AButtonWithoutAStarIsIgnoredWithoutAnyWrite) {
    MenuWorld w;
    // A stored 0 makes the key present without earning a star, so the mere existence of the key
    // must not open the level.
    w.prefs().setInt("LevelStarsTheme013", 0);
    w.start();
    ASSERT_TRUE(w.press("LevelsBtn"));
    w.frames(1);
    nlohmann::json before = w.prefs().dump();
    // Storing a value that is already there would leave the dump equal, so the write count is
    // compared as well. Both are taken after the map has opened, which keeps writes made during
    // start() out of the comparison.
    auto writes = w.prefs().writeCount();

    ASSERT_TRUE(w.press("Theme01/3"));
    EXPECT_EQ(w.prefs().writeCount(), writes);
    EXPECT_EQ(w.prefs().dump(), before);
    EXPECT_TRUE(w.analytics().empty());
    // A load takes effect only at the end of the frame, so the pending request is checked rather
    // than the active scene.
    EXPECT_FALSE(w.rt->hasPendingLoad());
}

// --- options --------------------------------------------------------------------------------------

struct OptionCase {
    const char* control;
    // The stored sense is inverted: 1 means the option is off, and 0 or an absent key means it is
    // on.
    const char* key;
    const char* marker;
    const char* mutedWhileOff;  // per sound table entry: the music, then two sound effects
};

// Each mute pattern matches the sound table position by position. "011" leaves entry 0, the music,
// audible and mutes entries 1 and 2; vibration mutes nothing. Reordering or extending the table
// means changing these strings too.
const OptionCase kOptions[] = {
    {"MusicBtn", "SongStatusCount", "SongOff", "100"},
    {"SoundsBtn", "SoundEffectsStatusCount", "SoundsOff", "011"},
    {"VibrationBtn", "VibrationEffectsStatusCount", "VibrationsOff", "000"},
};

// Which entries of the kept sound table are muted, as "100" for the music alone.
std::string mutes() {
    // One character is added per table entry, so a fourth sound would give "0000" and fail the
    // comparisons. An entry without a source counts as not muted, and a missing table returns a
    // text that equals no pattern, so the test fails with a readable message.
    std::string muted;
    auto* table = presentation::AudioManager::instance;
    if (!table) return "(no sound table)";
    for (const presentation::Sound& s : table->sounds) muted += s.source && s.source->mute() ? '1' : '0';
    return muted;
}

class Option : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Option, FirstRunShowsNoMarkerAndEachToggleFlipsMarkerAndStoredValue) {
    const OptionCase& c = GetParam();
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.press("OptionsBtn"));
    EXPECT_FALSE(w.shown(c.marker));
    EXPECT_EQ(mutes(), "000");
    EXPECT_FALSE(w.prefs().hasKey(c.key)) << "creation only reads the options";

    ASSERT_TRUE(w.press(c.control));
    EXPECT_TRUE(w.shown(c.marker));
    EXPECT_EQ(mutes(), c.mutedWhileOff);
    EXPECT_EQ(w.prefs().getInt(c.key), 1);
    ASSERT_TRUE(w.press(c.control));
    EXPECT_FALSE(w.shown(c.marker));
    EXPECT_EQ(mutes(), "000");
    // The fallback of -1 separates a stored 0 from a key that was removed, which would otherwise
    // also read as 0.
    EXPECT_EQ(w.prefs().getInt(c.key, -1), 0);
}

TEST_P(Option, AStoredOffIsAppliedOnCreationAndTheNextToggleTurnsItOn) {
    const OptionCase& c = GetParam();
    MenuWorld w;
    w.prefs().setInt(c.key, 1);
    w.start();
    // The options panel is still closed here. shown() asks only for the object's own active flag,
    // so the marker can be checked before its panel is opened.
    EXPECT_TRUE(w.shown(c.marker));
    EXPECT_EQ(mutes(), c.mutedWhileOff);
    ASSERT_TRUE(w.press("OptionsBtn"));
    ASSERT_TRUE(w.press(c.control));
    EXPECT_FALSE(w.shown(c.marker));
    EXPECT_EQ(mutes(), "000");
    EXPECT_EQ(w.prefs().getInt(c.key, -1), 0);
}

TEST_P(Option, AStoredValueOtherThanOneReadsAsOnAndTheToggleStillStoresOnlyZeroOrOne) {
    const OptionCase& c = GetParam();
    MenuWorld w;
    w.prefs().setInt(c.key, 7);  // never written by the game
    w.start();
    EXPECT_FALSE(w.shown(c.marker));
    EXPECT_EQ(mutes(), "000");
    ASSERT_TRUE(w.press("OptionsBtn"));
    // Starting from 7, the press stores 0 and the marker stays hidden, so only the store changes.
    // Starting from 0, the same press would store 1 and show the marker.
    ASSERT_TRUE(w.press(c.control));  // a state that is not 0 turns the option on
    EXPECT_FALSE(w.shown(c.marker));
    EXPECT_EQ(w.prefs().getInt(c.key, -1), 0);
}

TEST(OptionMutes, StayOnTheKeptSoundTableThroughAThemeSceneAndBackToTheMenu) {
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.press("OptionsBtn"));
    ASSERT_TRUE(w.press("SoundsBtn"));
    // Kept to compare identity after the return to the menu: equal mutes alone would not show that
    // the first table is the one still in use.
    auto* kept = presentation::AudioManager::instance;
    ASSERT_TRUE(w.press("Play"));
    w.frames(1);
    ASSERT_EQ(w.rt->activeSceneName(), "Theme01");
    EXPECT_EQ(mutes(), "011");

    w.load("MainMenu");  // a second table comes with the menu and removes itself
    w.frames(1);
    EXPECT_EQ(presentation::AudioManager::instance, kept);
    EXPECT_EQ(mutes(), "011");
    ASSERT_TRUE(w.press("OptionsBtn"));
    EXPECT_TRUE(w.shown("SoundsOff"));
    ASSERT_TRUE(w.press("SoundsBtn"));
    EXPECT_EQ(mutes(), "000") << "the toggle reaches the table that plays";
}

// The control name becomes the test name, so it has to stay unique in the table and use only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Each, Option, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.control); });

// --- screens --------------------------------------------------------------------------------------

TEST(Screens, BackLeavesTheLevelMapForTheTitleAndOnlyClosesTheShop) {
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.press("LevelsBtn"));
    // The map replaces the title screen, so leaving it has to bring the title back. The shop
    // leaves the title active underneath and only has to hide itself.
    EXPECT_FALSE(w.shown("StartScreen"));
    EXPECT_TRUE(w.shown("LevelScreen"));
    ASSERT_TRUE(w.press("BackFromMap"));
    EXPECT_TRUE(w.shown("StartScreen"));
    EXPECT_FALSE(w.shown("LevelScreen"));

    ASSERT_TRUE(w.press("ShopBtn"));
    EXPECT_TRUE(w.shown("ShopScreen"));
    EXPECT_TRUE(w.shown("StartScreen")) << "the shop opens over the title screen";
    ASSERT_TRUE(w.press("BackFromShop"));
    EXPECT_FALSE(w.shown("ShopScreen"));
    EXPECT_TRUE(w.shown("StartScreen"));
}

TEST(Screens, EachShopTabShowsItsPageOnly) {
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.press("ShopBtn"));
    struct Tab {
        const char* tab;
        bool birds, items, adBirds;
    };
    // All rows run in one world, so each press starts from the page the previous row opened.
    // BirdsTab comes last so that its press has another page to hide.
    for (Tab t : {Tab{"ItemsTab", false, true, false}, Tab{"AdBirdsTab", false, false, true},
                  Tab{"BirdsTab", true, false, false}}) {
        ASSERT_TRUE(w.press(t.tab));
        EXPECT_EQ(w.shown("BirdsPage"), t.birds) << t.tab;
        EXPECT_EQ(w.shown("ItemsPage"), t.items) << t.tab;
        EXPECT_EQ(w.shown("AdBirdsPage"), t.adBirds) << t.tab;
    }
}

TEST(Screens, BothCoinLabelsFollowTheStoredBalanceEveryFrame) {
    MenuWorld w;
    w.start();
    EXPECT_EQ(w.text("OwnedCoins"), "0");
    EXPECT_EQ(w.text("OwnedCoinsOnMap"), "0");
    // The balance is changed directly in the store, with no menu action to announce it, so only
    // the per-frame refresh can bring it to the labels.
    w.prefs().setInt("OwnedCoins", 125);
    w.frames(1);
    EXPECT_EQ(w.text("OwnedCoins"), "125");
    EXPECT_EQ(w.text("OwnedCoinsOnMap"), "125");
}

// --- links and exit -------------------------------------------------------------------------------

TEST(Links, TheFiveLinkControlsOpenTheOneAddressAndOtherNamesNothing) {
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.press("OptionsBtn"));
    platform::Device& device = w.rt->device();
    const std::string address = w.scene().findComponent<menu::MenuManager>()->linkAddress();
    EXPECT_FALSE(address.empty());
    int opened = 0;
    for (const char* name : {"WebsiteBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn", "FacebookBtn"}) {
        ASSERT_TRUE(w.press(name));
        // All five controls open the same address, so from the second one on lastUrl() would match
        // even if the press did nothing. The count, rising from 1 to 5, shows that each press
        // opened something.
        EXPECT_EQ(device.urlCount(), ++opened) << name;
        EXPECT_EQ(device.lastUrl(), address) << name;
    }
    ASSERT_TRUE(w.press("NewsBtn"));
    EXPECT_EQ(device.urlCount(), opened);
}

TEST(Links, TheAddressIsASettingTheEnvironmentCanOverride) {
    MenuWorld w;
    w.start();
    auto* menu = w.scene().findComponent<menu::MenuManager>();
    EXPECT_EQ(menu->linkAddress(), menu::kDefaultWebsiteUrl);
    // The scene's setting replaces the built-in default, and the environment variable below wins
    // over both.
    menu->websiteUrl = "https://scene.example/";
    EXPECT_EQ(menu->linkAddress(), "https://scene.example/");

    // Set after the menu was created, so the test also shows that the variable is read when the
    // link is pressed, not once at creation. The final 1 lets setenv replace an existing value.
    setenv(menu::kWebsiteUrlVariable, "https://override.example/", 1);
    ASSERT_TRUE(w.press("OptionsBtn"));
    ASSERT_TRUE(w.press("WebsiteBtn"));
    // The environment belongs to the process, not to this world, so a value left set would reach
    // later tests.
    unsetenv(menu::kWebsiteUrlVariable);
    EXPECT_EQ(w.rt->device().lastUrl(), "https://override.example/");
}

TEST(Exit, TheExitControlQuitsTheApplication) {
    MenuWorld w;
    w.start();
    // The request is recorded on the device, where the test can read it.
    ASSERT_TRUE(w.press("ExitBtn"));
    EXPECT_TRUE(w.rt->device().quitRequested());
}

}  // namespace
}  // namespace menu_tests
