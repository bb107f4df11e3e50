// The rewarded-advert offers of the end-of-level screen, with the stand-in advert in front of
// their rewards.
#include "level/GameManager.h"
#include "level/Score.h"
#include "menu/AdManager.h"
#include "menu/MenuWorld.h"
#include "platform/services/Runtime.h"
#include "platform/services/AdvertService.h"
#include "platform/ui/Button.h"

namespace menu_tests {
namespace {

constexpr int kAdvertFrames = 300;  // the stand-in's 5 s at 60 frames a second

// "Theme01" of the menu fixture played in level-map mode on its first level, so that finishing
// it leaves "ProgressedLevel" as the test set it (replaying an earlier level moves no progress).
struct ThemeWorld : MenuWorld {
    explicit ThemeWorld(int progressedLevel, int adBirdIndex = -1) {
        prefs().setInt("StartIndex", 1);
        prefs().setString("SelectedLevel", "1");
        prefs().setInt("ProgressedLevel", progressedLevel);
        if (adBirdIndex >= 0) prefs().setInt("AdBirdIndex", adBirdIndex);
        load("Theme01");
        frames(1);
    }
    level::GameManager& game() { return *scene().findComponent<level::GameManager>(); }
    menu::AdManager& ads() { return *scene().findComponent<menu::AdManager>(); }
    /// Ends the level with `stars` candies (as the bird's contacts would) and runs a frame.
    void finish(int stars) {
        scene().findComponent<level::Score>()->starCount = stars;
        game().isLevelFinished = true;
        frames(1);
    }
    bool pressable(const std::string& path) { return at(path).getComponent<platform::Button>()->interactable; }
    bool advertShowing() { return rt->adverts().isShowing(); }
};

// --- which offer ----------------------------------------------------------------------------------

struct OfferCase {
    const char* what;
    int progressedLevel;
    int adBirdIndex;  // -1: absent
    int stars;
    const char* picture;  // the advert bird picture shown; nullptr: the coin offer
};

class Offer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(Offer, TheBirdOfferOnEveryFifthLevelWhileAdvertBirdsRemainElseTheCoins) {
    const OfferCase& c = GetParam();
    ThemeWorld w(c.progressedLevel, c.adBirdIndex);
    w.finish(c.stars);
    w.frames(1);  // the picture follows the offer on the frame after it is chosen
    EXPECT_EQ(w.prefs().getInt("ProgressedLevel"), c.progressedLevel) << "the fixture moves no progress";
    const bool bird = c.picture != nullptr;
    EXPECT_EQ(w.shown("BirdOffer"), bird);
    EXPECT_EQ(w.shown("CoinOffer"), !bird);
    if (bird) {
        for (const char* name : {"GoldenFinch", "NightOwl"})
            EXPECT_EQ(w.shown(std::string("AdBirdPictures/") + name), std::string(name) == c.picture) << name;
        EXPECT_TRUE(w.pressable("BirdAdBtn"));
        EXPECT_FALSE(w.shown("NextTime"));
    } else {
        EXPECT_TRUE(w.pressable("CoinAdBtn"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Offer,
    ::testing::Values(OfferCase{"TenthLevelFirstBird", 10, -1, 3, "GoldenFinch"},
                      OfferCase{"TwelfthLevelCoins", 12, -1, 3, nullptr},
                      OfferCase{"NothingPassedYetAndALostLevel", 0, -1, 0, "GoldenFinch"},
                      OfferCase{"SecondBird", 5, 1, 2, "NightOwl"},
                      OfferCase{"EveryBirdEarnedCoins", 10, 2, 1, nullptr},
                      OfferCase{"IndexBeyondTheBirdsCoins", 15, 7, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Offers, BeforeTheLevelIsFinishedTheOffersAreLeftAsTheyAre) {
    ThemeWorld w(12);
    w.at("CoinOffer").setActive(false);
    w.at("BirdOffer").setActive(true);  // as the scene might author it
    w.at("CoinAdBtn").getComponent<platform::Button>()->interactable = false;
    w.frames(3);
    EXPECT_FALSE(w.shown("CoinOffer"));
    EXPECT_TRUE(w.shown("BirdOffer"));
    EXPECT_FALSE(w.pressable("CoinAdBtn"));
}

// --- bird reward ----------------------------------------------------------------------------------

TEST(BirdReward, AWatchedAdvertOwnsAndSelectsTheBirdOnOfferAndOffersTheNextOneAsTaken) {
    ThemeWorld w(10);
    w.finish(3);
    w.frames(1);
    ASSERT_TRUE(w.press("BirdAdBtn"));
    ASSERT_TRUE(w.advertShowing());
    w.frames(kAdvertFrames);
    EXPECT_FALSE(w.advertShowing());

    EXPECT_EQ(w.prefs().getInt("isAdBirdOwnedGoldenFinch"), 1);
    EXPECT_EQ(w.prefs().getString("SelectedBird"), "GoldenFinch");
    EXPECT_EQ(w.prefs().getInt("AdBirdIndex"), 1);
    EXPECT_TRUE(w.ads().isAdWatched);
    w.frames(1);
    EXPECT_TRUE(w.shown("BirdOffer"));
    EXPECT_FALSE(w.shown("AdBirdPictures/GoldenFinch"));
    EXPECT_TRUE(w.shown("AdBirdPictures/NightOwl"));
    EXPECT_FALSE(w.pressable("BirdAdBtn"));
    EXPECT_FALSE(w.shown("BirdAdBtn")) << "its place goes to the bird earned";
    EXPECT_TRUE(w.shown("NextTime"));
    // The bird earned is shown beside the note; the offer's own picture is the one to come.
    EXPECT_TRUE(w.shown("NextTime/Earned/GoldenFinch"));
    EXPECT_FALSE(w.shown("NextTime/Earned/NightOwl"));
    w.game().openNextLevel();
    w.finish(1);
    w.frames(1);
    EXPECT_FALSE(w.shown("NextTime/Earned/GoldenFinch")) << "the next level's offer is a new one";
}

TEST(BirdReward, TheLastBirdTakenLeavesTheCoinOfferNotPressable) {
    ThemeWorld w(10, 1);
    w.finish(2);
    w.frames(1);
    ASSERT_TRUE(w.press("BirdAdBtn"));
    w.frames(kAdvertFrames);
    EXPECT_EQ(w.prefs().getInt("isAdBirdOwnedNightOwl"), 1);
    EXPECT_EQ(w.prefs().getInt("AdBirdIndex"), 2);
    w.frames(1);
    EXPECT_FALSE(w.shown("BirdOffer"));
    EXPECT_TRUE(w.shown("CoinOffer"));
    EXPECT_FALSE(w.pressable("CoinAdBtn"));
}

TEST(BirdReward, WithNoAdvertBirdPictureShownNothingIsWritten) {
    ThemeWorld w(10, 2);  // every bird earned: the bird offer would show no picture
    w.at("BirdOffer").setActive(true);
    w.frames(1);
    for (const char* name : {"GoldenFinch", "NightOwl"}) ASSERT_FALSE(w.shown(std::string("AdBirdPictures/") + name));
    nlohmann::json before = w.prefs().dump();
    w.ads().watchAdForNewBird();
    EXPECT_EQ(w.prefs().dump(), before);
    EXPECT_FALSE(w.prefs().hasKey("isAdBirdOwned"));
    EXPECT_FALSE(w.ads().isAdWatched);
}

// --- coin reward ----------------------------------------------------------------------------------

struct CoinCase {
    int stars;
    int paidByLevel;
};

class CoinReward : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinReward, AWatchedAdvertPaysTheLevelsCoinsTwiceMore) {
    const CoinCase& c = GetParam();
    ThemeWorld w(12);
    w.prefs().setInt("OwnedCoins", 40);
    w.finish(c.stars);
    w.frames(1);
    ASSERT_EQ(w.prefs().getInt("OwnedCoins"), 40 + c.paidByLevel) << "the level result pays once";
    ASSERT_TRUE(w.pressable("CoinAdBtn"));
    ASSERT_TRUE(w.press("CoinAdBtn"));
    w.frames(kAdvertFrames);

    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 40 + 3 * c.paidByLevel);
    EXPECT_TRUE(w.ads().isAdWatched);
    w.frames(1);
    EXPECT_TRUE(w.shown("CoinOffer"));
    EXPECT_FALSE(w.pressable("CoinAdBtn"));
    EXPECT_FALSE(w.press("CoinAdBtn")) << "no second advert for the same level";
    w.frames(kAdvertFrames);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 40 + 3 * c.paidByLevel);
}

INSTANTIATE_TEST_SUITE_P(ByStars, CoinReward,
                         ::testing::Values(CoinCase{1, 10}, CoinCase{2, 25}, CoinCase{3, 50}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST(CoinReward, ALevelThatPaidNothingOffersNoAdvertAndSaysWhy) {
    ThemeWorld w(12);
    w.prefs().setInt("OwnedCoins", 40);
    w.finish(0);
    w.frames(1);
    EXPECT_TRUE(w.shown("CoinOffer")) << "shown, so the player reads why";
    EXPECT_FALSE(w.pressable("CoinAdBtn"));
    EXPECT_EQ(w.text("CoinOffer/CoinNote"), w.ads().noCoinsNote);
    // Even pressed (a control the scene left pressable), no advert plays for nothing.
    w.at("CoinAdBtn").getComponent<platform::Button>()->interactable = true;
    w.press("CoinAdBtn");
    EXPECT_FALSE(w.advertShowing());
    w.frames(kAdvertFrames);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 40);
    EXPECT_FALSE(w.ads().isAdWatched);
    // A won level's offer reads as an offer again.
    w.game().openNextLevel();
    w.finish(2);
    EXPECT_TRUE(w.pressable("CoinAdBtn")) << "pressable on the level's first finished frame";
    EXPECT_EQ(w.text("CoinOffer/CoinNote"), w.ads().coinNote);
}

TEST(CoinRewardNextLevel, NextLevelMakesTheOfferPressableAgain) {
    ThemeWorld w(12);
    w.finish(1);
    ASSERT_TRUE(w.press("CoinAdBtn"));
    w.frames(kAdvertFrames + 1);
    ASSERT_FALSE(w.pressable("CoinAdBtn"));
    w.game().openNextLevel();
    EXPECT_FALSE(w.ads().isAdWatched);
    w.finish(1);
    EXPECT_TRUE(w.pressable("CoinAdBtn"));
}

// --- the advert in front of the rewards -----------------------------------------------------------

TEST(Advert, ClosedEarlyGrantsNothingAndTheOfferCanBeWatchedAgain) {
    ThemeWorld w(12);
    w.finish(3);
    const int paid = w.prefs().getInt("OwnedCoins");
    ASSERT_TRUE(w.press("CoinAdBtn"));
    w.frames(kAdvertFrames - 1);
    ASSERT_TRUE(w.press(platform::kAdvertCloseName));
    w.frames(kAdvertFrames);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), paid);
    EXPECT_FALSE(w.ads().isAdWatched);
    EXPECT_TRUE(w.pressable("CoinAdBtn"));

    ASSERT_TRUE(w.press("CoinAdBtn"));
    w.frames(kAdvertFrames - 1);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), paid) << "not before its end";
    w.frames(1);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), paid + 100);
}

TEST(Advert, ASecondPressWhileItShowsAsksForNothingMore) {
    ThemeWorld w(12);
    w.finish(3);
    ASSERT_TRUE(w.press("CoinAdBtn"));
    ASSERT_TRUE(w.press("CoinAdBtn"));  // a second press asks for nothing more
    w.frames(kAdvertFrames);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 150) << "one advert, one reward";
}

TEST(Advert, NoSecondAdvertStartsInTheFrameAfterTheReward) {
    // Pointer presses come before the per-frame steps: the frame right after the reward must
    // already find the offer not pressable, or one tap there pays the level twice more again.
    for (const char* offer : {"CoinAdBtn", "BirdAdBtn"}) {
        const bool bird = std::string(offer) == "BirdAdBtn";
        ThemeWorld w(bird ? 10 : 12);
        w.finish(3);
        w.frames(1);
        ASSERT_TRUE(w.press(offer));
        w.frames(kAdvertFrames);
        ASSERT_TRUE(w.ads().isAdWatched) << offer;
        const nlohmann::json rewarded = w.prefs().dump();
        EXPECT_FALSE(w.pressable(offer)) << offer << ": pressable in the frame after the reward";
        EXPECT_FALSE(w.press(offer));
        // Even a control the scene left shown and pressable starts no second advert for this level.
        w.at(offer).setActive(true);
        w.at(offer).getComponent<platform::Button>()->interactable = true;
        EXPECT_TRUE(w.press(offer));
        EXPECT_FALSE(w.advertShowing()) << offer;
        w.frames(kAdvertFrames);
        EXPECT_EQ(w.prefs().dump(), rewarded) << offer;
    }
}

TEST(Advert, AnAdvertThatEndsAfterItsOfferLeftTheScreenGrantsNothing) {
    ThemeWorld w(10);
    w.finish(3);
    w.frames(1);
    ASSERT_TRUE(w.press("BirdAdBtn"));
    w.game().openNextLevel();  // the end screen goes; the next level starts
    w.frames(kAdvertFrames);
    EXPECT_FALSE(w.prefs().hasKey("isAdBirdOwnedGoldenFinch"));
    EXPECT_FALSE(w.ads().isAdWatched);
}

TEST(Advert, ARetryDuringTheAdvertEndsItWithTheScene) {
    ThemeWorld w(12);
    w.finish(3);
    const int paid = w.prefs().getInt("OwnedCoins");
    ASSERT_TRUE(w.press("CoinAdBtn"));
    w.game().tryAgain();
    w.frames(kAdvertFrames);
    EXPECT_FALSE(w.advertShowing());
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), paid);
}

}  // namespace
}  // namespace menu_tests
