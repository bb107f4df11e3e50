// The level map: star pictures from the stored best stars, and the progress text.
#include "menu/MenuWorld.h"
#include "menu/StarManager.h"
#include "platform/services/Runtime.h"

namespace menu_tests {
namespace {

// A level map built in code: `groups` theme groups of `buttons` level buttons (the last group
// may have another count), each button with a frame and three hidden star pictures.
struct BuiltMap {
    // Both pointers refer to objects held by the world's scene, so a BuiltMap is usable only while
    // that scene is loaded.
    platform::SceneObject* map = nullptr;
    platform::Text* progress = nullptr;

    // Works on the scene a fresh world already has, so these tests run frames without calling
    // start(). A lastGroupButtons of -1 gives the last group the same count as the others.
    BuiltMap(MenuWorld& w, int groups, int buttons, int lastGroupButtons = -1) {
        platform::Scene& s = w.scene();
        auto& label = s.createObject("Progress");
        progress = &label.addComponent<platform::Text>();
        map = &s.createObject("Map");
        for (int t = 0; t < groups; ++t) {
            // Group numbers are padded to two digits: index 8 becomes Theme09 and index 9 becomes
            // Theme10. The star keys contain these names, so the padding has to match them.
            auto& group = s.createObject(t < 9 ? "Theme0" + std::to_string(t + 1) : "Theme" + std::to_string(t + 1), map);
            int count = t == groups - 1 && lastGroupButtons >= 0 ? lastGroupButtons : buttons;
            for (int l = 0; l < count; ++l) {
                auto& button = s.createObject(std::to_string(l + 1), &group);
                // The frame takes child 0, which puts the stars at children 1 to 3, where stars()
                // looks for them.
                s.createObject("Frame", &button);
                for (int i = 1; i <= 3; ++i) s.createObject("Star" + std::to_string(i), &button).setActive(false);
            }
        }
        map->addComponent<menu::StarManager>().LevelText = progress;
    }
    // Both indexes count from zero, while names count from one: button(0, 4) is Theme01/5.
    platform::SceneObject& button(int group, int button) const { return *map->child(group)->child(button); }
    /// Which of the button's star pictures show, as "110" for the first two.
    std::string stars(int group, int b) const {
        std::string shown;
        for (int i = 1; i <= 3; ++i) shown += button(group, b).child(i)->activeSelf() ? '1' : '0';
        return shown;
    }
};

struct KeyCase {
    int group, button;
    const char* key;
};

class StarKey : public ::testing::TestWithParam<KeyCase> {};

// One key is stored and all 300 buttons are checked, so a key that matches the wrong button, or
// two buttons at once, fails as well.
TEST_P(StarKey, EachButtonReadsTheKeyTheBestStarRecordWritesForItsLevel) {
    const KeyCase& c = GetParam();
    MenuWorld w;
    BuiltMap m(w, 20, 15);
    w.prefs().setInt(c.key, 2);
    w.frames(1);
    for (int t = 0; t < 20; ++t)
        for (int l = 0; l < 15; ++l)
            EXPECT_EQ(m.stars(t, l), t == c.group && l == c.button ? "110" : "000") << "group " << t << " button " << l;
}

// Group and level are joined without a separator, so the two-digit group keeps keys apart:
// LevelStarsTheme0111 is level 11 of Theme01, and LevelStarsTheme111 is level 1 of Theme11.
INSTANTIATE_TEST_SUITE_P(BelowAndAboveTheTenthGroup, StarKey,
                         ::testing::Values(KeyCase{0, 4, "LevelStarsTheme015"}, KeyCase{0, 10, "LevelStarsTheme0111"},
                                           KeyCase{8, 14, "LevelStarsTheme0915"}, KeyCase{9, 0, "LevelStarsTheme101"},
                                           KeyCase{10, 0, "LevelStarsTheme111"}, KeyCase{19, 14, "LevelStarsTheme2015"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(Stars, ThePicturesShownMatchTheStoredCountAndFollowItFromFrameToFrame) {
    MenuWorld w;
    BuiltMap m(w, 2, 15);
    w.frames(1);
    EXPECT_EQ(m.stars(1, 2), "000");
    // Both counts run in the same world, so the second pass shows that pictures already on screen
    // are updated from 1 star to 3.
    for (auto [count, shown] : {std::pair{1, "100"}, {3, "111"}}) {
        w.prefs().setInt("LevelStarsTheme023", count);
        w.frames(1);
        EXPECT_EQ(m.stars(1, 2), shown) << count;
    }
}

TEST(Stars, ADamagedCountAboveThreeShowsThreeStarsAndTouchesNoOtherChild) {
    MenuWorld w;
    BuiltMap m(w, 1, 15);
    // The badge becomes child 4, the place right after the third star. With a stored count of 9, a
    // loop without an upper limit would switch it on.
    platform::SceneObject& extra = w.scene().createObject("Badge", &m.button(0, 0));
    extra.setActive(false);
    w.prefs().setInt("LevelStarsTheme011", 9);
    w.frames(1);
    EXPECT_EQ(m.stars(0, 0), "111");
    EXPECT_FALSE(extra.activeSelf());
}

TEST(Stars, TheFixtureMapShowsStarsOnlyWhileItsScreenIsActive) {
    MenuWorld w;
    w.prefs().setInt("LevelStarsTheme015", 2);
    w.start();
    EXPECT_FALSE(w.at("Theme01/5/Star1").activeSelf()) << "the map is hidden: no per-frame step";
    ASSERT_TRUE(w.press("LevelsBtn"));
    w.frames(1);
    EXPECT_TRUE(w.at("Theme01/5/Star1").activeSelf());
    EXPECT_TRUE(w.at("Theme01/5/Star2").activeSelf());
    EXPECT_FALSE(w.at("Theme01/5/Star3").activeSelf());
    // Two stars are stored, yet the count stays 0, because the text follows ProgressedLevel and
    // not the stars.
    EXPECT_EQ(w.text("LevelText"), "0/30");
}

// --- progress text --------------------------------------------------------------------------------

struct ProgressCase {
    const char* what;
    int progressedLevel;  // -1: absent
    int gameCompleted;    // -1: absent
    const char* text;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, ShowsLevelsPassedOverLevelsOnTheMap) {
    const ProgressCase& c = GetParam();
    MenuWorld w;
    BuiltMap m(w, 20, 15);
    if (c.progressedLevel >= 0) w.prefs().setInt("ProgressedLevel", c.progressedLevel);
    if (c.gameCompleted >= 0) w.prefs().setInt("isGameCompleted", c.gameCompleted);
    w.frames(1);
    EXPECT_EQ(m.progress->text, c.text);
}

// The completed flag overrides the stored level: both 299 and 12 show as 300 once it is 1. A
// stored 0 counts the same as an absent flag.
INSTANTIATE_TEST_SUITE_P(Cases, Progress,
                         ::testing::Values(ProgressCase{"EmptyStore", -1, -1, "0/300"},
                                           ProgressCase{"InProgress", 47, -1, "47/300"},
                                           ProgressCase{"NotCompleted", 47, 0, "47/300"},
                                           ProgressCase{"CompletedGame", 299, 1, "300/300"},
                                           ProgressCase{"CompletedWhateverTheLevel", 12, 1, "300/300"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ProgressTotal, TheTotalIsTakenFromTheLastGroupOnly) {
    MenuWorld w;
    // There are 19 groups of 15 and a last one of 10, which makes 295 buttons, but the total is 20
    // groups times the last group's 10, so 200.
    BuiltMap m(w, 20, 15, 10);
    w.frames(1);
    EXPECT_EQ(m.progress->text, "0/200");
    EXPECT_EQ(m.map->getComponent<menu::StarManager>()->levelTotal(), 200);
}

TEST(ProgressTotal, AMapWithoutGroupsKeepsTheTotalAtZero) {
    MenuWorld w;
    // With no groups there is no last group to count, so the total stays 0 while the stored level
    // is still shown.
    BuiltMap m(w, 0, 15);
    w.prefs().setInt("ProgressedLevel", 3);
    w.frames(1);
    EXPECT_EQ(m.progress->text, "3/0");
}

}  // namespace
}  // namespace menu_tests
