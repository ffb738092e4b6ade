/*
 * Checks the upgrade shop, which sells levels of engine, speed and brake for the truck named by
 * TruckID. Levels are stored under the part's name followed by the truck number, such as Engine2.
 * The tests buy levels and compare the store with the price labels, the coloured bars and the
 * wallet's sounds. They also cover a change of truck while the scene runs and stored levels out of
 * range.
 */
#include "platform/kit/garage/upgrade_shop.hpp"

#include "kit_garage_fixture.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class UpgradeShopTest : public KitGarageTest {
  protected:
    void open(int coins, int truck) {
        prefs().WriteInt("Coins", coins);
        prefs().WriteInt("TruckID", truck);
        load("kit_upgrades");
        frames(1);
        newLog();
    }
    UpgradeShop& shop() { return *at<UpgradeShop>("/Upgrades"); }
    // Only exact opaque green counts as filled; bars are numbered from 0, so E1 stands for level
    // 2.
    bool barFilled(const std::string& p) { return at<Image>(p)->color == glm::vec4(0, 1, 0, 1); }
};

TEST_F(UpgradeShopTest, EachLevelCostsMoreUpToTheTop) {
    // 350 is the sum of the two prices, 100 and 250, so the second purchase must bring the coins
    // to exactly 0.
    open(350, 2);
    EXPECT_EQ(at<Label>("/EnginePrice")->text, "100 $");
    shop().UpgradeEngine();
    EXPECT_EQ(prefs().ReadInt("Engine2"), 1);
    EXPECT_EQ(prefs().ReadInt("Coins"), 250);
    EXPECT_TRUE(barFilled("/E0"));
    EXPECT_FALSE(barFilled("/E1"));
    EXPECT_EQ(at<Label>("/EnginePrice")->text, "250 $");
    shop().UpgradeEngine(); // exactly the price of level 2
    EXPECT_EQ(prefs().ReadInt("Engine2"), 2);
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
    EXPECT_TRUE(barFilled("/E1"));
    EXPECT_EQ(at<Label>("/EnginePrice")->text, "MAX");
    // With ample coins the refusal can only come from the level, not from the price.
    prefs().WriteInt("Coins", 5000);
    shop().UpgradeEngine(); // at the top: refused, and no offer of coins
    EXPECT_EQ(prefs().ReadInt("Engine2"), 2);
    EXPECT_EQ(prefs().ReadInt("Coins"), 5000);
    EXPECT_EQ(wallet().sounds, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(shown("/Offer"));
}

TEST_F(UpgradeShopTest, TooFewCoinsAreRefusedWithTheOfferWindow) {
    open(99, 0);
    shop().UpgradeSpeed();
    EXPECT_EQ(prefs().formatEntry("Speed0"), "Speed0=<absent>");
    EXPECT_EQ(prefs().ReadInt("Coins"), 99);
    EXPECT_EQ(wallet().sounds, std::vector<int>{1});
    EXPECT_TRUE(shown("/Offer"));
}

TEST_F(UpgradeShopTest, LevelsArePerTruckAndFollowTheTruckOnShow) {
    // Stored ahead of open(), which writes only Coins and TruckID itself.
    prefs().WriteInt("Engine1", 2);
    open(1000, 0);
    EXPECT_FALSE(barFilled("/E0"));
    prefs().WriteInt("TruckID", 1); // the vehicle selector stepped on
    // The shop picks up the new TruckID while a frame runs, so the bars are checked after one.
    frames(1);
    EXPECT_TRUE(barFilled("/E1"));
    shop().UpgradeBrake();
    EXPECT_EQ(prefs().ReadInt("Brake1"), 1);
    EXPECT_EQ(prefs().formatEntry("Brake0"), "Brake0=<absent>");
}

TEST_F(UpgradeShopTest, AStoredLevelBeyondTheTopIsShownAsTheTop) {
    prefs().WriteInt("Speed3", 9);
    prefs().WriteInt("Engine3", -2);
    prefs().WriteInt("Coins", 1000);
    prefs().WriteInt("TruckID", 3);
    // Loaded directly because open() would discard the log lines compared below.
    load("kit_upgrades");
    frames(1);
    EXPECT_EQ(shop().level("Speed"), 2);
    EXPECT_EQ(shop().level("Engine"), 0);
    // Engine comes first although level() was asked for Speed first, so these lines stem from the
    // load and the first frame, and the later calls add none.
    EXPECT_EQ(newLog(), (std::vector<std::string>{
                            "UpgradeShop: Engine3 -2 is beyond the levels 0 to 2; shown as 0",
                            "UpgradeShop: Speed3 9 is beyond the levels 0 to 2; shown as 2"}));
    shop().UpgradeSpeed();
    EXPECT_EQ(prefs().ReadInt("Speed3"), 9); // nothing sold past the top
    EXPECT_EQ(prefs().ReadInt("Coins"), 1000);
}

} // namespace
} // namespace hb::test
