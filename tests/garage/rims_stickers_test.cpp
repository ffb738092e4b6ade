/*
 * Checks the rims and stickers of the garage_parts scene, eleven items to a family, from preview
 * through purchase to the next load. The two menus have the same SelectRing method but keep their
 * choices under separate keys, RingIDteker and RingIDsticker, after the truck's number. A new
 * truck shows item 0 of both families without owning it, so here being fitted does not mean being
 * owned.
 */
#include "garage/T_StickerSelection.hpp"
#include "garage/T_TekerSelection.hpp"
#include "garage_fixture.hpp"
#include "platform/kit/garage/shop.hpp"

namespace hb::test {
namespace {

class RimsStickersTest : public GarageTest {
  protected:
    // The defaults are written first so that the coins and the truck given here win; a choice
    // stored before the call, such as 0RingIDsticker, stays.
    void open(int coins, int truck = 0) {
        writeFirstRunDefaults(prefs(), 0);
        prefs().WriteInt("Coins", coins);
        prefs().WriteInt("TruckID", truck);
        load("garage_parts");
        frames(1);
        newLog();
    }
    std::string truck() { return "/Truck" + std::to_string(prefs().ReadInt("TruckID")); }
    // Which rim items show on both wheels ("1" both, "0" neither, "?" one of them); item 3
    // has no objects and always reads "-".
    std::string rims() {
        std::string s;
        for (int k = 0; k < 11; ++k) {
            // Item 3 is passed over because shown needs a path that exists; the dash keeps the
            // later items at their own positions.
            if (k == 3) {
                s += '-';
                continue;
            }
            const bool l = shown(truck() + "/Rim" + std::to_string(k) + "L");
            const bool r = shown(truck() + "/Rim" + std::to_string(k) + "R");
            s += l && r ? '1' : (!l && !r ? '0' : '?');
        }
        return s;
    }
    std::string stickers() {
        std::string s;
        for (int k = 0; k < 11; ++k) s += shown(truck() + "/Sticker" + std::to_string(k)) ? '1' : '0';
        return s;
    }
    std::string locks(const std::string& family) {
        std::string s;
        for (int i = 0; i < 11; ++i) s += shown("/" + family + "Items/Lock" + std::to_string(i)) ? '1' : '0';
        return s;
    }
};

TEST_F(RimsStickersTest, ANewTruckShowsItemZeroAndOwnsNone) {
    open(0);
    EXPECT_EQ(rims(), "100-0000000");
    EXPECT_EQ(stickers(), "10000000000");
    EXPECT_EQ(locks("Teker"), "11111111111");
    EXPECT_EQ(locks("Sticker"), "11111111111");
}

TEST_F(RimsStickersTest, ABoughtRimIsFittedAfterAReloadAndFreeFromThenOn) {
    open(50, 1);
    at<T_TekerSelection>("/Menu")->SelectRing(4);
    find<Shop>()->Buy();
    EXPECT_EQ(prefs().ReadInt("1Rings4"), 3);
    EXPECT_EQ(prefs().ReadInt("1RingIDteker"), 4);
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
    // The preview had already fitted rim 4, so only a new load proves that it now comes from the
    // stored 1RingIDteker.
    load("garage_parts");
    frames(1);
    EXPECT_EQ(rims(), "000-1000000");
    EXPECT_EQ(locks("Teker"), "11110111111");
    // Owned by now, so the choice opens no window and works with 0 coins.
    at<T_TekerSelection>("/Menu")->SelectRing(4);
    EXPECT_FALSE(shown("/Window"));
    EXPECT_EQ(prefs().ReadInt("Coins"), 0);
}

TEST_F(RimsStickersTest, APreviewedStickerIsGoneAfterLeavingWithoutBuying) {
    // Item 2 is the stored choice. Previewing item 6 replaces it on the truck but not in the
    // store, so the reload brings back the third digit.
    prefs().WriteInt("0RingIDsticker", 2);
    open(0);
    at<T_StickerSelection>("/Menu")->SelectRing(6);
    EXPECT_EQ(stickers(), "00000010000");
    EXPECT_TRUE(shown("/Window"));
    load("garage_parts");
    frames(1);
    EXPECT_EQ(stickers(), "00100000000");
}

TEST_F(RimsStickersTest, AnItemWithoutObjectsShowsNothingAndOddIdsAreLeftAlone) {
    // Item 3 is owned beforehand, so selecting it stores it without the shop. Rim 0 is taken off
    // and nothing takes its place.
    prefs().WriteInt("0Rings3", 3);
    open(0);
    auto& sel = *at<T_TekerSelection>("/Menu");
    sel.SelectRing(3);
    EXPECT_EQ(rims(), "000-0000000");
    EXPECT_EQ(prefs().ReadInt("0RingIDteker"), 3);
    // Items run from 0 to 10, so 11 and -1 are the nearest numbers outside.
    find<T_Teker>()->SetRing(11, true); // no such item: nothing happens
    find<T_Teker>()->SetRing(-1, true);
    EXPECT_EQ(rims(), "000-0000000");
}

TEST_F(RimsStickersTest, AStoredRimBeyondTheElevenFitsTheLast) {
    // 40 is brought down to 10, the last digit of the string.
    prefs().WriteInt("0RingIDteker", 40);
    open(0);
    EXPECT_EQ(rims(), "000-0000001");
}

} // namespace
} // namespace hb::test
