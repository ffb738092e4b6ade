/*
 * Checks the exhausts, guards and horns of the garage_parts scene: what is fitted, what is locked
 * and what is stored. Selecting an owned item stores it at once, while an unowned one is only
 * fitted as a preview and opens a window, from which Shop::Buy completes or refuses the sale. Keys
 * begin with the truck's number: 2Horn3 holds 3 once truck 2 owns horn 3, and 2HornID holds the
 * horn chosen for it.
 */
#include "garage/T_ExhaustSelection.hpp"
#include "garage/T_GuardSelection.hpp"
#include "garage/T_HornSelection.hpp"
#include "garage_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/kit/core/horn.hpp"
#include "platform/kit/garage/shop.hpp"
#include "platform/kit/garage/vehicle_selector.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class PartFamiliesTest : public GarageTest {
  protected:
    // The first-run defaults go in before the coins and the truck, so the test's own values win.
    // Choices that a test stored before open survive the defaults. The final newLog drops the
    // messages of the load.
    void open(int coins, int truck = 0) {
        writeFirstRunDefaults(prefs(), 0);
        prefs().WriteInt("Coins", coins);
        prefs().WriteInt("TruckID", truck);
        load("garage_parts");
        frames(1);
        newLog();
    }
    // Read from the store at each call, so after the selector moves from truck 0 to truck 1,
    // fitted looks under /Truck1.
    std::string truck() { return "/Truck" + std::to_string(prefs().ReadInt("TruckID")); }
    // Which items of a family are shown on the truck, e.g. "0100".
    std::string fitted(const std::string& family, int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += shown(truck() + "/" + family + std::to_string(i)) ? '1' : '0';
        return s;
    }
    // A "1" is a visible lock, so "011" means that only item 0 is owned.
    std::string locks(const std::string& family, int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += shown("/" + family + "Items/Lock" + std::to_string(i)) ? '1' : '0';
        return s;
    }
    T_HornSelection& horns() { return *at<T_HornSelection>("/Menu"); }
    T_ExhaustSelection& exhausts() { return *at<T_ExhaustSelection>("/Menu"); }
};

TEST_F(PartFamiliesTest, AFreshInstallFitsAndOwnsItemZeroOfEveryFamily) {
    open(0);
    EXPECT_EQ(fitted("Exhaust", 3), "100");
    EXPECT_EQ(fitted("Guard", 4), "1000");
    EXPECT_EQ(fitted("Horn", 4), "1000");
    EXPECT_EQ(locks("Exhaust", 3), "011");
    EXPECT_EQ(locks("Guard", 4), "0111");
    EXPECT_EQ(locks("Horn", 4), "0111");
    EXPECT_EQ(at<Label>("/HornItems/Price2")->text, "250");
}

TEST_F(PartFamiliesTest, ATruckBeyondTheFirstRunTrucksOwnsNothing) {
    open(0);
    // The horn components are given truck number 10 in place while TruckID stays 0, so they look
    // for keys that nobody stored. UpdateLocks then refreshes the locks without a new load.
    for (T_Horn* h : engine.scene()->findObjectsOfType<T_Horn>()) h->carID = 10;
    horns().UpdateLocks();
    EXPECT_EQ(locks("Horn", 4), "1111");
    EXPECT_EQ(fitted("Horn", 4), "1000"); // nothing stored: item 0, locked
}

TEST_F(PartFamiliesTest, AnOwnedItemIsFittedAndStoredWithoutTheShop) {
    open(0);
    prefs().WriteInt("0Exhaust2", 3);
    // Opened by hand, so that the check below proves SelectExhaust closes the window and not
    // merely that it never opened.
    path("/Window")->setActive(true);
    exhausts().SelectExhaust(2);
    EXPECT_EQ(fitted("Exhaust", 3), "001");
    EXPECT_EQ(prefs().ReadInt("0ExhaustID"), 2);
    EXPECT_FALSE(shown("/Window"));
    exhausts().SelectExhaust(2);
    EXPECT_EQ(fitted("Exhaust", 3), "001");
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
}

TEST_F(PartFamiliesTest, AnUnownedItemIsPreviewedAndTooFewCoinsLeaveTheStoredChoice) {
    open(99);
    exhausts().SelectExhaust(1);
    EXPECT_EQ(fitted("Exhaust", 3), "010"); // the preview
    EXPECT_TRUE(shown("/Window"));
    find<Shop>()->Buy();
    EXPECT_FALSE(shown("/Window"));
    EXPECT_TRUE(shown("/Offer"));
    EXPECT_EQ(prefs().ReadInt("Coins"), 99);
    EXPECT_EQ(prefs().formatEntry("0Exhaust1"), "0Exhaust1=<absent>");
    EXPECT_EQ(fitted("Exhaust", 3), "010"); // the preview stays until the garage is loaded again
    // The refused sale stored nothing, so a new load fits item 0 again.
    load("garage_parts");
    frames(1);
    EXPECT_EQ(fitted("Exhaust", 3), "100");
}

TEST_F(PartFamiliesTest, BuyingAHornStoresItForThatTruckAndTheRoadHornSoundsIt) {
    open(400, 2);
    horns().SelectHorn(3);
    find<Shop>()->Buy();
    EXPECT_EQ(prefs().ReadInt("2Horn3"), 3);
    EXPECT_EQ(prefs().ReadInt("2HornID"), 3);
    EXPECT_EQ(prefs().ReadInt("Coins"), 0); // the exact price
    // Item 0 is owned from the first run and item 3 was just bought, which leaves the locks on 1
    // and 2.
    EXPECT_EQ(locks("Horn", 4), "0110");
    EXPECT_EQ(fitted("Horn", 4), "0001");
    // The horn on /Rig is a component apart from the menu; its clip name shows that it sounds the
    // stored choice, number 3.
    at<Horn>("/Rig")->play();
    EXPECT_EQ(at<AudioSource>("/Rig")->clip.name, "horn3");
}

TEST_F(PartFamiliesTest, TwoTrucksKeepSeparateChoices) {
    prefs().WriteInt("0HornID", 2);
    prefs().WriteInt("1HornID", 1);
    open(0, 0);
    EXPECT_EQ(fitted("Horn", 4), "0010");
    // No frame follows, so Next itself has to bring truck 1 on show with its stored horn fitted.
    find<VehicleSelector>()->Next();
    EXPECT_EQ(fitted("Horn", 4), "0100");
}

TEST_F(PartFamiliesTest, TheChoiceIsStoredForTheTruckItWasTriedOn) {
    // Only truck 1 owns guard 3. A menu that still worked for truck 0 would treat the guard as
    // unowned and open the window.
    prefs().WriteInt("1Guard3", 3);
    open(0, 0);
    // The truck on show changes after the menu last looked: ownership and the stored choice
    // both follow the truck now on show.
    find<VehicleSelector>()->Next();
    at<T_GuardSelection>("/Menu")->SelectGuard(3);
    EXPECT_EQ(prefs().ReadInt("1GuardID"), 3);
    EXPECT_EQ(prefs().formatEntry("0GuardID"), "0GuardID=<absent>");
    EXPECT_FALSE(shown("/Window"));
}

TEST_F(PartFamiliesTest, AStoredItemOutsideTheListFitsTheNearestOne) {
    prefs().WriteInt("0ExhaustID", 7);
    prefs().WriteInt("0GuardID", -2);
    open(0);
    EXPECT_EQ(fitted("Exhaust", 3), "001");
    EXPECT_EQ(fitted("Guard", 4), "1000");
    // open has thrown away the messages of its own load, so the scene is loaded once more to
    // collect them. They are written during the load itself, without a frame.
    load("garage_parts");
    EXPECT_EQ(newLog(), (std::vector<std::string>{"0ExhaustID 7 is not an item (0 to 2); item 2 is fitted",
                                                  "0GuardID -2 is not an item (0 to 3); item 0 is fitted"}));
}

} // namespace
} // namespace hb::test
