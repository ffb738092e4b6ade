// Fuel sales, the out-of-fuel stop, the toll gate and the random bonus, with real
// bodies driving through real trigger zones.
#include "ads_fixture.hpp"
#include "economy/DailyBonus.hpp"
#include "economy/FuelStation.hpp"
#include "economy/fueloyun.hpp"
#include "economy/rastgele.hpp"
#include "economy/saturating_coins.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

#include <climits>

namespace hb::test {
namespace {

// Places bodies straight into the trigger zones of one scene and reads the outcome from the stored
// "Coins" balance, the truck's fuel and which menus are shown.
class RoadsideTest : public AdsTest {
  protected:
    void SetUp() override {
        registerVehicleTypes(TypeRegistry::instance());
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/economy";
        load("roadside");
        frames(1);
        // With consumption off the tank changes only through sales, so fuel can be compared
        // exactly. The running-dry test turns it back on.
        truck()->useFuel = false;
    }
    VehicleController* truck() { return at<VehicleController>("/Truck"); }
    FuelStation* station() { return at<FuelStation>("/Station"); }
    fueloyun* pump() { return object("/OutOfFuel")->getComponent<fueloyun>(); }
    // The two frames after the move give physics the steps in which the zones notice who entered
    // or left. Without them a check would still see the state from before the move.
    void place(const std::string& body, glm::vec3 at) {
        object(body)->getComponent<Rigidbody>()->placeAtRest(at, glm::quat(1, 0, 0, 0));
        frames(2);
    }
    // Overwrites the balance rather than adding to it, so each case starts from a known amount.
    void setCoins(int c) { PrefsStore::Get().WriteInt("Coins", c); }
};

TEST_F(RoadsideTest, PackagesAtTheExactPriceAndOneBelow) {
    struct Case {
        const char* seller;
        int package; // 1 bir, 2 iki, 3 uc
        int price;
        float fuel;
    };
    // The two sellers share prices but not amounts: 200 coins bring the tank to 100 at the station
    // and to 50 at the pump.
    const Case cases[] = {
        {"station", 1, 100, 20.0f}, {"station", 2, 200, 100.0f}, {"station", 3, 400, 100.0f},
        {"pump", 1, 100, 20.0f},    {"pump", 2, 200, 50.0f},     {"pump", 3, 400, 100.0f},
    };
    // The station serves only a truck standing in its zone, so the truck has to be there before
    // the first sale.
    place("/Truck", {0, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seller) + " package " + std::to_string(c.package));
        FuelSeller* seller = std::string(c.seller) == "station"
                                 ? static_cast<FuelSeller*>(station())
                                 : static_cast<FuelSeller*>(pump());
        auto buy = [&] {
            if (c.package == 1) seller->bir();
            else if (c.package == 2) seller->iki();
            else seller->uc();
        };
        // Starting from an empty tank makes the level after the sale the package's own effect. For
        // station package 1, 99 coins leave both balance and fuel untouched, while 100 coins leave
        // 0 and 20 fuel.
        truck()->fuel = 0.0f;
        setCoins(c.price - 1);
        buy();
        EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), c.price - 1);
        EXPECT_EQ(truck()->fuel, 0.0f);
        setCoins(c.price);
        buy();
        EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 0);
        EXPECT_EQ(truck()->fuel, c.fuel);
    }
}

TEST_F(RoadsideTest, TheTruckStaysServedUntilItsLastColliderHasLeft) {
    setCoins(1000);
    EXPECT_FALSE(shown("/StationMenu"));
    place("/Truck", {0, 1, 0}); // both colliders inside
    EXPECT_TRUE(shown("/StationMenu"));
    EXPECT_EQ(station()->targetVehicle.get(), truck());
    // The zone has to keep count of the truck's colliders: closing the menu on the first exit
    // would fail here, with one of the two still inside.
    place("/Truck", {0, 1, 8.5f}); // the cab is out, the box still in
    EXPECT_TRUE(shown("/StationMenu"));
    EXPECT_EQ(station()->targetVehicle.get(), truck());
    place("/Truck", {0, 1, 60});
    EXPECT_FALSE(shown("/StationMenu"));
    EXPECT_EQ(station()->targetVehicle.get(), nullptr);

    // With nobody at the pump a sale takes nothing.
    station()->bir();
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 1000);
    // A trailer on its own shows the menu but is nobody to serve.
    place("/Trailer", {0, 1, 0});
    EXPECT_TRUE(shown("/StationMenu"));
    station()->uc();
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 1000);
}

TEST_F(RoadsideTest, RunningDryShowsTheMenuAndASaleRestartsTheEngineOneSecondLater) {
    setCoins(150);
    // Both settings are needed: an empty tank stops the engine here only while fuel use is on.
    truck()->useFuel = true;
    truck()->fuel = 0.0f;
    frames(2);
    EXPECT_TRUE(shown("/OutOfFuel"));
    EXPECT_FALSE(truck()->engineRunning);
    pump()->bir();
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 50);
    EXPECT_FALSE(truck()->engineRunning);
    // 0.9 s is just short of the one-second delay, and the further 0.2 s brings the total to 1.1
    // s, just past it. The two checks together pin the restart between those times.
    seconds(0.9);
    EXPECT_FALSE(truck()->engineRunning);
    seconds(0.2);
    EXPECT_TRUE(truck()->engineRunning);
    // 20 units were bought, and with fuel use on a little may already have burned, hence a lower
    // bound instead of equality.
    EXPECT_GT(truck()->fuel, 19.0f);
    EXPECT_TRUE(shown("/OutOfFuel")) << "scene data closes it";
}

TEST_F(RoadsideTest, TheTollIsChargedOncePerPassAt150AndNotAt149) {
    struct Case {
        int coins, after;
    };
    // The toll is 150, so 150 pays down to 0, 149 is left alone and 1000 drops to 850. A charge
    // for each collider would leave 700 in the last case.
    for (const Case& c : {Case{150, 0}, Case{149, 149}, Case{1000, 850}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        place("/Truck", {60, 1, 0}); // two "Player" colliders enter
        EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), c.after);
        place("/Truck", {60, 1, 3.5f}); // half out, half in: still the same pass
        EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), c.after);
        // Leaves the gate completely, so that the next case counts as a new pass.
        place("/Truck", {60, 1, -60});
    }
    setCoins(1000);
    place("/Trailer", {60, 1, 0});
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 1000) << "only the truck pays";
}

TEST_F(RoadsideTest, TheBonusIsInRangeTheLabelKeepsTheStartingBalanceAndNothingWraps) {
    setCoins(300);
    object("/Bonus")->setActive(true);
    frames(2);
    const int after = PrefsStore::Get().ReadInt("Coins");
    // A draw of 1000 to 1999 on top of 300 gives 1300 to 2299.
    EXPECT_GE(after, 1300);
    EXPECT_LE(after, 2299);
    EXPECT_EQ(at<Label>("/BonusLabel")->text, "300");
    // A second draw raises the balance again, yet the label must go on showing the 300 from before
    // the first one.
    at<rastgele>("/Bonus")->rastgeles();
    frames(1);
    EXPECT_GE(PrefsStore::Get().ReadInt("Coins"), after + 1000);
    EXPECT_EQ(at<Label>("/BonusLabel")->text, "300");

    // Even the smallest draw of 1000 would overflow from here, so the sum has to stop at INT_MAX.
    // Adding 500 to a balance already at the limit leaves it there too.
    setCoins(INT_MAX - 10);
    at<rastgele>("/Bonus")->rastgeles();
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), INT_MAX);
    EXPECT_EQ(addCoins("Coins", 500), INT_MAX);
}

TEST_F(RoadsideTest, EveryBonusDrawLiesIn1000To1999) {
    int low = INT_MAX, high = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        // From a zero balance, the amount read back is the draw itself.
        setCoins(0);
        at<rastgele>("/Bonus")->rastgeles();
        const int got = PrefsStore::Get().ReadInt("Coins");
        low = std::min(low, got);
        high = std::max(high, got);
    }
    EXPECT_GE(low, 1000);
    EXPECT_LE(high, 1999);
    // The ten lowest values are 1% of the range. With even draws, 2000 tries miss them all with a
    // chance of about 2 in a billion, and the same holds for the ten highest, so these checks
    // practically never fail by luck.
    EXPECT_LT(low, 1010);
    EXPECT_GT(high, 1989);
}

} // namespace
} // namespace hb::test

namespace hb::test {
namespace {

// The day the bonus code sees in these tests; raising it by one stands for the next day without
// waiting on the real clock.
int g_day = 20000;
int fixedDay() {
    return g_day;
}

// Swaps the static DailyBonus::today hook for the fixed day. The hook outlives the fixture, so the
// destructor has to clear it or later tests would keep the fake date.
class DailyBonusTest : public AdsTest {
  protected:
    DailyBonusTest() {
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/economy";
        DailyBonus::today = fixedDay;
    }
    ~DailyBonusTest() override { DailyBonus::today = nullptr; }
    // Loads the scene afresh, as when the player comes back; what carries over between visits is
    // the preference store.
    void visit() {
        load("daily");
        frames(2);
    }
};

TEST_F(DailyBonusTest, OncePerDayAndNotBeforeThePlayerHasRegistered) {
    PrefsStore::Get().WriteInt("Coins", 300);
    visit();
    EXPECT_FALSE(shown("/Bonus")) << "the welcome comes first";
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 300);

    // The day has not moved since the unpaid visit, so this also shows that being turned away does
    // not use up that day's bonus.
    PrefsStore::Get().WriteInt("kayit", 1);
    visit();
    EXPECT_TRUE(shown("/Bonus"));
    const int paid = PrefsStore::Get().ReadInt("Coins");
    EXPECT_GE(paid, 1300);
    EXPECT_LE(paid, 2299);
    EXPECT_EQ(at<Label>("/Before")->text, "300");

    visit();
    EXPECT_FALSE(shown("/Bonus")) << "the same day again";
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), paid);
    ++g_day;
    visit();
    EXPECT_TRUE(shown("/Bonus"));
    // Only a lower bound, as the second day's draw adds at least 1000 to what was already paid.
    EXPECT_GE(PrefsStore::Get().ReadInt("Coins"), paid + 1000);
}

} // namespace
} // namespace hb::test
