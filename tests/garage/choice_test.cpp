/*
 * Drives the truck carousel, the trailer buttons and the selection menu of the garage_choice scene
 * by calling their methods directly, then checks what was stored and which objects are active. A
 * test loads the scene through open, which also runs one frame, so a value that a component should
 * start from has to be stored before open is called.
 */
#include "garage/T_VehicleSelection.hpp"
#include "garage/aracsec.hpp"
#include "garage/trailersec.hpp"
#include "garage_fixture.hpp"
#include "platform/kit/garage/vehicle_selector.hpp"

namespace hb::test {
namespace {

class ChoiceTest : public GarageTest {
  protected:
    void open() {
        load("garage_choice");
        frames(1);
    }
    aracsec& carousel() { return *at<aracsec>("/Menu"); }
    // One digit per object from /Show0 to /Show4: "00010" means that only position 3 is on show.
    std::string showroom() {
        std::string s;
        for (int k = 0; k < 5; ++k) s += shown("/Show" + std::to_string(k)) ? '1' : '0';
        return s;
    }
};

TEST_F(ChoiceTest, TheCarouselStopsAtBothEndsAndStoresEveryStep) {
    open();
    EXPECT_EQ(showroom(), "10000");
    carousel().aracdegisgeri();
    EXPECT_EQ(showroom(), "10000");
    EXPECT_EQ(prefs().ReadInt("TruckBilgi"), 0);
    // The scene is opened again after this write so that the carousel starts from 3; one step
    // forward then reaches 4, the last position.
    prefs().WriteInt("TruckBilgi", 3);
    open();
    carousel().aracdegisileri();
    EXPECT_EQ(prefs().ReadInt("TruckBilgi"), 4);
    EXPECT_EQ(showroom(), "00001");
    carousel().aracdegisileri(); // at the end: nothing past the fifth is stored
    EXPECT_EQ(prefs().ReadInt("TruckBilgi"), 4);
    EXPECT_EQ(showroom(), "00001");
    carousel().aracdegisgeri();
    EXPECT_EQ(prefs().ReadInt("TruckBilgi"), 3); // back stores its position too
    EXPECT_EQ(showroom(), "00010");
}

TEST_F(ChoiceTest, AStoredPositionOutsideTheCarouselShowsTheNearest) {
    // Positions run from 0 to 4, so 5 is just past the end and shows the fifth, -3 shows the
    // first, and 2 is the case in range.
    struct Case {
        int stored;
        const char* shows;
    } cases[] = {{5, "00001"}, {-3, "10000"}, {2, "00100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().WriteInt("TruckBilgi", c.stored);
        open();
        EXPECT_EQ(showroom(), c.shows);
    }
}

TEST_F(ChoiceTest, TheCargoButtonsStoreTheTrailer) {
    open();
    auto& t = *at<trailersec>("/Menu");
    // formatEntry tells whether the key exists at all, so this proves that opening the scene
    // stores no trailer by itself.
    EXPECT_EQ(prefs().formatEntry("kargo"), "kargo=<absent>");
    t.kargouc();
    EXPECT_EQ(prefs().ReadInt("kargo"), 3);
    t.kargodort();
    EXPECT_EQ(prefs().ReadInt("kargo"), 4);
    t.kargobir();
    EXPECT_EQ(prefs().ReadInt("kargo"), 1);
}

TEST_F(ChoiceTest, SelectOpensTheModificationMenuForAnOwnedTruckOnly) {
    // The value 3 marks a truck as owned: truck 0 is owned here, while the current truck 1 has no
    // entry.
    prefs().WriteInt("Truck0", 3);
    prefs().WriteInt("TruckID", 1);
    open();
    auto& sel = *at<T_VehicleSelection>("/Menu");
    sel.Select(); // truck 1 is not owned
    EXPECT_FALSE(shown("/ModMenu"));
    EXPECT_TRUE(shown("/PanelA"));
    // Previous steps from truck 1 to the owned truck 0. The 7 is written after it, so a 0 in
    // TruckID can only come from Select.
    find<VehicleSelector>()->Previous();
    prefs().WriteInt("TruckID", 7); // whatever was stored, Select stores the truck on show
    sel.Select();
    EXPECT_EQ(prefs().ReadInt("TruckID"), 0);
    EXPECT_TRUE(shown("/ModMenu"));
    EXPECT_FALSE(shown("/PanelA"));
    EXPECT_FALSE(shown("/PanelD"));
    EXPECT_TRUE(shown("/PanelE"));
}

TEST_F(ChoiceTest, HomeGoesToTheEntranceScene) {
    open();
    at<T_VehicleSelection>("/Menu")->hoems();
    // A scene change asked for by hoems gets a frame to be carried out before the name is read.
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "giris");
}

} // namespace
} // namespace hb::test
