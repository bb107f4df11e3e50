// The shop: defaults on first run, buying and choosing birds and hats, advert birds, the ticks.
#include "menu/MenuWorld.h"
#include "menu/ShopManager.h"
#include "platform/services/Runtime.h"
#include "platform/ui/RectPosition.h"

namespace menu_tests {
namespace {

// Drives the shop through the loaded menu scene and checks the preference store, the panel, the
// labels and the ticks. Each test seeds preferences before start(), because the first frame
// already fills in defaults and places the ticks. A press on an entry that can be bought only
// opens the purchase panel, and pressing Buy then writes coins, ownership and selection. The ticks
// follow the stored selection in a later frame, so tests run a frame before asking where a tick
// hangs. Tick helpers look at the scene, not the store, to catch the two disagreeing.
std::string tickParent(MenuWorld& w, const char* tick) {
    platform::SceneObject* p = w.at(tick).parent();
    return p ? p->name() : "(none)";
}

// Offset from the tick's current parent. Zero after a move shows that the tick took the new
// entry's place and kept no offset from the old one.
platform::Vec2 tickOffset(MenuWorld& w, const char* tick) {
    return w.at(tick).getComponent<platform::RectPosition>()->anchoredPosition;
}

TEST(ShopDefaults, AnEmptyStoreGetsTheDefaultBirdAndHatAndTheTicksGoToThem) {
    MenuWorld w;
    w.start();
    EXPECT_EQ(w.prefs().getString("SelectedBird"), "Default");
    EXPECT_EQ(w.prefs().getString("SelectedItem"), "DefaultItem");
    EXPECT_EQ(tickParent(w, "GreenTick"), "Default");
    EXPECT_EQ(tickParent(w, "GreenTick2"), "DefaultItem");
    EXPECT_EQ(tickOffset(w, "GreenTick"), platform::Vec2(0, 0));
}

TEST(ShopDefaults, AStoredSelectionIsKept) {
    MenuWorld w;
    w.prefs().setString("SelectedBird", "BigBeakedParrot");
    w.prefs().setString("SelectedItem", "RapHat");
    w.start();
    EXPECT_EQ(w.prefs().getString("SelectedBird"), "BigBeakedParrot");
    EXPECT_EQ(w.prefs().getString("SelectedItem"), "RapHat");
    EXPECT_EQ(tickParent(w, "GreenTick"), "BigBeakedParrot");
    EXPECT_EQ(tickParent(w, "GreenTick2"), "RapHat");
}

// --- buying ---------------------------------------------------------------------------------------

struct BuyCase {
    // Becomes the test's name suffix through the lambda below, so it must be unique and hold only
    // letters, digits or underscores.
    const char* what;
    const char* entry;      // path of the pressed entry
    // The ownership key ends in the entry's own name, with a different prefix for birds and hats.
    const char* ownedKey;
    const char* selectedKey;
    int coins;
    int owned;              // stored ownership before the press
    int coinsAfter;
    int ownedAfter;
    bool selected;          // the entry is the selection afterwards
};

// Holds no state; each case builds its own MenuWorld, so no coins or ownership carry over between
// cases.
class Buy : public ::testing::TestWithParam<BuyCase> {};

// Runs one table row through the whole path: seed, open the right tab, press, confirm if asked,
// then compare the store and the lock. With 300 coins and a price of 250, the row expects the
// panel, then 50 coins, ownership 1 and the entry selected.
TEST_P(Buy, PressingAnEntry) {
    const BuyCase& c = GetParam();
    MenuWorld w;
    w.prefs().setInt("OwnedCoins", c.coins);
    w.prefs().setInt(c.ownedKey, c.owned);
    w.start();
    // Read after start(), when the default is already stored; a refused press must leave exactly
    // this value.
    const std::string before = w.prefs().getString(c.selectedKey);
    ASSERT_TRUE(w.press("ShopBtn"));
    // The path prefix picks the tab, so the entry's page is the open one when it is pressed.
    ASSERT_TRUE(w.press(std::string(c.entry).starts_with("Items/") ? "ItemsTab" : "BirdsTab"));
    platform::SceneObject& entry = w.at(c.entry);
    // Taken after the shop and tab presses, so that the comparison covers the entry press alone.
    const nlohmann::json stored = w.prefs().dump();
    ASSERT_TRUE(w.press(c.entry));
    // Ownership going from 0 to 1 marks a purchase. Owned entries (1 to 1) and unaffordable ones
    // (0 to 0) must not open the panel.
    const bool buys = c.ownedAfter != c.owned;
    EXPECT_EQ(w.shown("PurchaseAsk"), buys) << "only a purchase asks first";
    if (buys) {
        EXPECT_EQ(w.prefs().dump(), stored) << "nothing is written before Buy";
        ASSERT_TRUE(w.press("PurchaseAsk/Buy"));
        EXPECT_FALSE(w.shown("PurchaseAsk"));
    }

    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), c.coinsAfter);
    EXPECT_EQ(w.prefs().getInt(c.ownedKey), c.ownedAfter);
    EXPECT_EQ(w.prefs().getString(c.selectedKey), c.selected ? entry.name() : before);
    w.frames(1);
    // The lock is reached by its position among the entry's children, so reordering them in the
    // fixture breaks this check.
    EXPECT_EQ(entry.child(1)->activeSelf(), c.ownedAfter != 1) << "the lock shows until the entry is owned";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Buy,
    ::testing::Values(
        BuyCase{"ExactCoinsBuyAndSelect", "Birds/RedEyedFalcon", "isBirdOwnedRedEyedFalcon", "SelectedBird", 100, 0, 0,
                1, true},
        BuyCase{"MoreCoinsLeaveTheRest", "Birds/BigBeakedParrot", "isBirdOwnedBigBeakedParrot", "SelectedBird", 300, 0,
                50, 1, true},
        BuyCase{"TooFewCoinsChangeNothing", "Birds/RedEyedFalcon", "isBirdOwnedRedEyedFalcon", "SelectedBird", 99, 0,
                99, 0, false},
        BuyCase{"OwnedIsSelectedForFree", "Birds/BigBeakedParrot", "isBirdOwnedBigBeakedParrot", "SelectedBird", 0, 1,
                0, 1, true},
        BuyCase{"OwnedTakesNoCoinsEvenWhenAffordable", "Birds/RedEyedFalcon", "isBirdOwnedRedEyedFalcon",
                "SelectedBird", 500, 1, 500, 1, true},
        BuyCase{"HatExactCoins", "Items/RapHat", "isItemOwnedRapHat", "SelectedItem", 50, 0, 0, 1, true},
        BuyCase{"HatTooFewCoins", "Items/Crown", "isItemOwnedCrown", "SelectedItem", 119, 0, 119, 0, false},
        BuyCase{"HatOwned", "Items/Crown", "isItemOwnedCrown", "SelectedItem", 10, 1, 10, 1, true}),
    [](const auto& info) { return std::string(info.param.what); });

// No coins are seeded, so the bird is read as an owned entry and the hat as an unaffordable one.
// Bird and hat prices are remembered separately.
TEST(Buying, ThePriceIsReadOnEveryPressOwnedOrNot) {
    MenuWorld w;
    w.prefs().setInt("isBirdOwnedBigBeakedParrot", 1);
    w.start();
    ASSERT_TRUE(w.press("ShopBtn"));
    ASSERT_TRUE(w.press("Birds/BigBeakedParrot"));
    EXPECT_EQ(w.scene().findComponent<menu::ShopManager>()->lastBirdPrice(), 250);
    ASSERT_TRUE(w.press("ItemsTab"));
    ASSERT_TRUE(w.press("Items/Crown"));  // too few coins: still read
    EXPECT_EQ(w.scene().findComponent<menu::ShopManager>()->lastItemPrice(), 120);
}

TEST(Buying, APurchaseMovesTheTickToTheBoughtEntryOnTheNextFrame) {
    MenuWorld w;
    w.prefs().setInt("OwnedCoins", 120);
    w.start();
    ASSERT_TRUE(w.press("ShopBtn"));
    ASSERT_TRUE(w.press("Birds/RedEyedFalcon"));
    ASSERT_TRUE(w.press("PurchaseAsk/Buy"));
    // Buy has already written the selection, but the tick stays put until the next per-frame pass.
    EXPECT_EQ(tickParent(w, "GreenTick"), "Default");
    w.frames(1);
    EXPECT_EQ(tickParent(w, "GreenTick"), "RedEyedFalcon");
    // 120 coins less the price of 100.
    EXPECT_EQ(w.text("OwnedCoins"), "20");
}

// --- asking first ---------------------------------------------------------------------------------

TEST(PurchaseAsk, ThePanelShowsTheEntryItsPriceAndTheBalanceAfterAndCancelWritesNothing) {
    // One balance serves both halves: 300 - 250 = 50 for the canceled bird, then 300 - 100 = 200
    // for the next, which also shows that canceling took nothing.
    MenuWorld w;
    w.prefs().setInt("OwnedCoins", 300);
    w.start();
    ASSERT_TRUE(w.press("ShopBtn"));
    const nlohmann::json stored = w.prefs().dump();
    ASSERT_TRUE(w.press("Birds/BigBeakedParrot"));
    ASSERT_TRUE(w.shown("PurchaseAsk"));
    EXPECT_EQ(w.text("PurchaseAsk/Title"), "Buy BigBeakedParrot?") << "an entry without a shown name goes by its own";
    EXPECT_EQ(w.text("PurchaseAsk/Price"), "250");
    EXPECT_EQ(w.text("PurchaseAsk/BalanceAfter"), "50");
    EXPECT_EQ(w.at("PurchaseAsk/Picture").childCount(), 1u) << "a copy of the entry's picture";
    w.frames(3);
    EXPECT_EQ(w.prefs().dump(), stored) << "waiting writes nothing";

    ASSERT_TRUE(w.press("PurchaseAsk/CancelPurchase"));
    EXPECT_FALSE(w.shown("PurchaseAsk"));
    w.frames(2);
    EXPECT_EQ(w.prefs().dump(), stored) << "a purchase without Buy writes nothing";
    EXPECT_FALSE(w.press("PurchaseAsk/Buy")) << "Buy is gone with its panel";

    // Asked again, about another entry: Buy buys that one, once.
    ASSERT_TRUE(w.press("Birds/RedEyedFalcon"));
    EXPECT_EQ(w.text("PurchaseAsk/BalanceAfter"), "200");
    ASSERT_TRUE(w.press("PurchaseAsk/Buy"));
    // The first Buy closed the panel, so a second press finds nothing to press and cannot charge
    // again.
    EXPECT_FALSE(w.press("PurchaseAsk/Buy"));
    w.frames(1);
    EXPECT_EQ(w.prefs().getInt("OwnedCoins"), 200);
    EXPECT_EQ(w.prefs().getInt("isBirdOwnedRedEyedFalcon"), 1);
    // The canceled entry must not linger as the pending purchase.
    EXPECT_EQ(w.prefs().getInt("isBirdOwnedBigBeakedParrot"), 0);
    EXPECT_EQ(w.prefs().getString("SelectedBird"), "RedEyedFalcon");
}

TEST(PurchaseAsk, WithoutAPanelNothingIsBoughtAndTheLogSaysWhy) {
    MenuWorld w;
    w.prefs().setInt("OwnedCoins", 300);
    w.start();
    // Cleared after start(), so the reference is empty only when the entry is pressed.
    w.scene().findComponent<menu::ShopManager>()->PurchaseAsk = {};
    ASSERT_TRUE(w.press("ShopBtn"));
    const nlohmann::json stored = w.prefs().dump();
    // A true result means only that the control took the press, not that anything was bought.
    ASSERT_TRUE(w.press("Birds/RedEyedFalcon"));
    w.frames(1);
    EXPECT_EQ(w.prefs().dump(), stored);
    EXPECT_TRUE(w.logged("warning: shop: MainMenu: no purchase panel (PurchaseAsk names no object with a PurchasePanel); "
                         "\"ShopScreen/BirdsPage/Birds/RedEyedFalcon\" is not bought"));
}

class BadPrice : public ::testing::TestWithParam<const char*> {};

// 1000 coins cover both birds, so only the label can stop the press. The owned bird shows that a
// bad label blocks free selection too.
TEST_P(BadPrice, APriceLabelThatIsNotAWholeNumberChangesNothing) {
    MenuWorld w;
    w.prefs().setInt("OwnedCoins", 1000);
    w.prefs().setInt("isBirdOwnedBigBeakedParrot", 1);
    w.start();
    for (const char* entry : {"Birds/RedEyedFalcon", "Birds/BigBeakedParrot"})  // unowned and owned
        w.at(std::string(entry) + "/Lock/Price").getComponent<platform::Text>()->text = GetParam();
    nlohmann::json before = w.prefs().dump();
    ASSERT_TRUE(w.press("ShopBtn"));
    ASSERT_TRUE(w.press("Birds/RedEyedFalcon"));
    ASSERT_TRUE(w.press("Birds/BigBeakedParrot"));
    EXPECT_EQ(w.prefs().dump(), before);
    EXPECT_TRUE(w.logged("warning: shop: MainMenu: entry \"ShopScreen/BirdsPage/Birds/RedEyedFalcon\" has the price "
                         "label \"" + std::string(GetParam()) +
                         "\", which is not a whole number of coins; the press changes nothing"));
}

// "12 coins" and "1.5" start with valid digits, so the whole label must be a number, not just its
// start. 99999999999 is all digits but exceeds a 32-bit int. With no name function, the cases are
// numbered, which suits labels that could not be test names.
INSTANTIATE_TEST_SUITE_P(Labels, BadPrice, ::testing::Values("", "abc", "12 coins", "1.5", "-5", "99999999999"));

TEST(MissingPrice, AnEntryWithoutAPriceLabelChangesNothing) {
    MenuWorld w;
    w.prefs().setInt("OwnedCoins", 1000);
    w.start();
    w.at("Birds/RedEyedFalcon/Lock/Price").destroy();
    // Runs a per-frame pass over the entry with its label gone, before the press is tried.
    w.frames(1);
    nlohmann::json before = w.prefs().dump();
    ASSERT_TRUE(w.press("ShopBtn"));
    ASSERT_TRUE(w.press("Birds/RedEyedFalcon"));
    EXPECT_EQ(w.prefs().dump(), before);
}

// --- advert birds ---------------------------------------------------------------------------------

TEST(AdBirds, AnEarnedAdvertBirdAppearsAndChoosingItMovesTheBirdTickToItsList) {
    MenuWorld w;
    w.prefs().setInt("isAdBirdOwnedGoldenFinch", 1);
    w.start();
    ASSERT_TRUE(w.press("ShopBtn"));
    ASSERT_TRUE(w.press("AdBirdsTab"));
    EXPECT_TRUE(w.shown("AdBirds/GoldenFinch"));
    EXPECT_FALSE(w.shown("AdBirds/NightOwl"));
    EXPECT_FALSE(w.press("AdBirds/NightOwl")) << "a bird not yet earned cannot be pressed";

    ASSERT_TRUE(w.press("AdBirds/GoldenFinch"));
    // Choosing an earned advert bird writes the selection at once, under the same key as the bird
    // list, with no Buy step.
    EXPECT_EQ(w.prefs().getString("SelectedBird"), "GoldenFinch");
    w.frames(1);
    EXPECT_EQ(tickParent(w, "GreenTick"), "GoldenFinch");
    EXPECT_EQ(tickOffset(w, "GreenTick"), platform::Vec2(0, 0));

    // Back to a bird of the bird list: the same tick returns there.
    ASSERT_TRUE(w.press("BirdsTab"));
    // No Buy follows, so the tick's return depends on the default bird counting as owned.
    ASSERT_TRUE(w.press("Birds/Default"));
    w.frames(1);
    EXPECT_EQ(tickParent(w, "GreenTick"), "Default");
    EXPECT_EQ(tickParent(w, "GreenTick2"), "DefaultItem") << "the hat tick is its own";
}

TEST(AdBirds, ASelectionInNeitherListLeavesTheTickWhereItWas) {
    MenuWorld w;
    w.start();
    EXPECT_EQ(tickParent(w, "GreenTick"), "Default");
    // Written straight to the store, since no press could select a name that has no entry. Finding
    // no match must leave the tick's parent alone.
    w.prefs().setString("SelectedBird", "NoSuchBird");
    w.frames(2);
    EXPECT_EQ(tickParent(w, "GreenTick"), "Default");
}

}  // namespace
}  // namespace menu_tests
