/*
 * Steps the garage's vehicle selector through its trucks and checks which model, name, price and
 * buttons are on show. The selector keeps its position in TruckID, which the tests set before
 * opening the scene or read after a step. Ownership is a separate stored entry for each truck, and
 * buying goes through the wallet. Ids outside the list are brought back to its nearest end.
 */
#include "platform/kit/garage/vehicle_selector.hpp"

#include "kit_garage_fixture.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class VehicleSelectorTest : public KitGarageTest {
  protected:
    // The log is left alone here, since the message about a bad TruckID is written while this
    // runs.
    void open() {
        load("kit_selector");
        frames(1);
    }
    VehicleSelector& selector() { return *at<VehicleSelector>("/Garage"); }
    std::string onShow() {
        GameObject* m = selector().model.get();
        return m ? m->name() : "";
    }
};

TEST_F(VehicleSelectorTest, StepsWithoutPassingEitherEndAndStoresEveryStep) {
    prefs().WriteInt("Truck0", 3);
    open();
    EXPECT_EQ(onShow(), "PlainA");
    // At the first truck this does nothing. The entry is still absent, so opening the scene has
    // not stored an id either.
    selector().Previous();
    EXPECT_EQ(prefs().formatEntry("TruckID"), "TruckID=<absent>");
    selector().Next();
    EXPECT_EQ(prefs().ReadInt("TruckID"), 1); // stored at once, owned or not
    EXPECT_EQ(onShow(), "PlainB");
    EXPECT_EQ(engine.scene()->findAllWithTag("Player").size(), 1u); // the old model is gone
    selector().Next();
    // The first of these two steps goes from truck 1 to 2, the last one, and the second has to
    // stay there.
    selector().Next();
    EXPECT_EQ(prefs().ReadInt("TruckID"), 2);
    EXPECT_EQ(onShow(), "PlainC");
    // The made-up name counts from one, so truck 2 reads TRUCK 3.
    EXPECT_EQ(at<Label>("/Name")->text, "TRUCK 3"); // no name given
    const glm::vec3 p = selector().model->transform().position();
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 2.0f);
}

TEST_F(VehicleSelectorTest, ShowsLockPriceAndButtonsForTheTruckOnShow) {
    // The entry makes truck 0 an owned one; truck 1 has none and is therefore shown locked with
    // its price.
    prefs().WriteInt("Truck0", 3);
    open();
    EXPECT_EQ(at<Label>("/Price")->text, "OWNED");
    EXPECT_FALSE(shown("/Lock"));
    EXPECT_FALSE(shown("/Buy"));
    EXPECT_TRUE(shown("/Select"));
    selector().Next();
    EXPECT_EQ(at<Label>("/Name")->text, "B");
    EXPECT_EQ(at<Label>("/Price")->text, "300 $");
    EXPECT_TRUE(shown("/Lock"));
    EXPECT_TRUE(shown("/Buy"));
    EXPECT_FALSE(shown("/Select"));
}

TEST_F(VehicleSelectorTest, SellsTheTruckOnShowThroughTheWallet) {
    struct Case {
        int coins;
        bool sold;
    } cases[] = {{300, true}, {299, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Without a new store the truck bought in the first case would still be owned in the
        // second.
        PrefsStore::Install(nullptr);
        prefs().WriteInt("Coins", c.coins);
        prefs().WriteInt("TruckID", 1);
        open();
        selector().BuyTruck();
        EXPECT_EQ(selector().owns(1), c.sold);
        EXPECT_EQ(prefs().ReadInt("Coins"), c.sold ? 0 : c.coins);
        EXPECT_EQ(wallet().sounds, std::vector<int>{c.sold ? 0 : 1});
        EXPECT_EQ(shown("/Offer"), !c.sold);
        // No frame has run since the purchase, so BuyTruck() itself has to refresh the buttons.
        EXPECT_EQ(shown("/Select"), c.sold);
        selector().BuyTruck(); // owned now, or still too dear: nothing more is charged
        EXPECT_EQ(prefs().ReadInt("Coins"), c.sold ? 0 : c.coins);
    }
}

TEST_F(VehicleSelectorTest, AStoredTruckBeyondTheListShowsTheNearestAndStoresIt) {
    struct Case {
        int stored, shown;
        const char* model;
    } cases[] = {{9, 2, "PlainC"}, {-4, 0, "PlainA"}};
    // The list holds trucks 0 to 2, so 9 becomes 2 and -4 becomes 0, and the corrected id replaces
    // the stored one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().WriteInt("TruckID", c.stored);
        open();
        EXPECT_EQ(onShow(), c.model);
        EXPECT_EQ(prefs().ReadInt("TruckID"), c.shown);
        EXPECT_EQ(newLog(), std::vector<std::string>{"VehicleSelector: TruckID " + std::to_string(c.stored) +
                                                     " has no truck (3 trucks); truck " + std::to_string(c.shown) +
                                                     " is used"});
    }
}

} // namespace
} // namespace hb::test
