/*
 * Drives the garage shop through its calls for offering, buying and closing, and checks the stored
 * coins and items, the windows, the sounds and the log. A purchase takes two steps: offer() puts
 * an item up, and Buy() settles whatever is then on offer. Most checks follow these calls
 * directly, with no frame in between, so the shop has to update the scene within the call.
 */
#include "platform/kit/garage/shop.hpp"

#include "kit_garage_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

constexpr int kHorn = 1;

class ShopTest : public KitGarageTest {
  protected:
    // Coins are stored before the load because the wallet copies them when it awakes. The log is
    // emptied last, which leaves only lines caused by the test itself.
    void open(int coins) {
        prefs().WriteInt("Coins", coins);
        load("kit_shop");
        frames(1);
        newLog();
    }
    Shop& shop() { return *at<Shop>("/Shop"); }
};

TEST_F(ShopTest, TheExactPriceBuysTheItemAndOneCoinLessDoesNot) {
    struct Case {
        int coins;
        bool sold;
    } cases[] = {{250, true}, {249, false}, {1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // A fresh store for each case keeps the item sold at 250 coins from showing up as stored
        // in the 249 case.
        PrefsStore::Install(nullptr);
        open(c.coins);
        shop().offer(2, 2, kHorn);
        EXPECT_TRUE(shown("/Window"));
        EXPECT_EQ(at<Label>("/Price2")->text, "250 $");
        shop().Buy();
        EXPECT_FALSE(shown("/Window"));
        EXPECT_EQ(prefs().ReadInt("Coins"), c.sold ? c.coins - 250 : c.coins);
        // formatEntry tells a missing entry from a stored zero, so a refusal must write neither
        // key.
        EXPECT_EQ(prefs().formatEntry("2Horn2"), c.sold ? "2Horn2=3" : "2Horn2=<absent>");
        EXPECT_EQ(prefs().formatEntry("2HornID"), c.sold ? "2HornID=2" : "2HornID=<absent>");
        EXPECT_EQ(shown("/Locks/L2"), !c.sold);
        EXPECT_EQ(shown("/Offer"), !c.sold);
        EXPECT_EQ(wallet().sounds, std::vector<int>{c.sold ? 0 : 1});
        EXPECT_EQ(at<AudioSource>("/Shop")->isPlaying(), c.sold);
        EXPECT_EQ(wallet().balance(), prefs().ReadInt("Coins"));
        EXPECT_EQ(shop().offeredFamily, -1);
    }
}

TEST_F(ShopTest, ChargesTheBalanceAsStoredNotTheWalletsCopy) {
    open(100);
    // A credit written this frame, after the wallet took its copy.
    prefs().WriteInt("Coins", 600);
    shop().offer(0, 2, kHorn);
    shop().Buy();
    EXPECT_EQ(prefs().ReadInt("Coins"), 350);
    // The wallet's copy was 100, so the changes passed to it must add up to +250 to reach 350.
    // Passing just the price, -250, would store -150.
    EXPECT_EQ(wallet().balance(), 350);
}

TEST_F(ShopTest, NothingOnOfferOrNoPriceSellsNothing) {
    open(1000);
    shop().Buy();
    shop().offer(0, 3, kHorn); // beyond the price list
    EXPECT_FALSE(shown("/Window"));
    shop().offer(0, 0, 0); // a family without prices
    shop().offer(0, 1, 7); // no such family
    shop().Buy();
    EXPECT_EQ(prefs().ReadInt("Coins"), 1000);
    EXPECT_TRUE(wallet().sounds.empty());
    // Five calls give five lines. The last one shows that a refused offer leaves nothing behind
    // for Buy() to sell.
    EXPECT_EQ(newLog(), (std::vector<std::string>{"Shop: nothing is on offer",
                                                  "Shop: no price for item 3 of family 1",
                                                  "Shop: no price for item 0 of family 0",
                                                  "Shop: no price for item 1 of family 7",
                                                  "Shop: nothing is on offer"}));
}

TEST_F(ShopTest, CloseForgetsTheOffer) {
    open(1000);
    shop().offer(0, 1, kHorn);
    shop().Close();
    EXPECT_FALSE(shown("/Window"));
    shop().Buy();
    EXPECT_EQ(prefs().ReadInt("Coins"), 1000);
}

} // namespace
} // namespace hb::test
