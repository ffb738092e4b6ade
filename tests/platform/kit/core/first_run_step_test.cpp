/*
 * Checks that loading the scene fills an empty prefs store with starting values, and that later
 * loads leave stored progress alone until the store is erased.
 */
#include "platform/kit/core/first_run_step.hpp"

#include "kit_fixture.hpp"

namespace hb::test {
namespace {

using FirstRunStepTest = KitTest;

TEST_F(FirstRunStepTest, AFreshStoreGetsTheDefaultsWithTheSceneStartingCoins) {
    load("first_run");
    EXPECT_EQ(prefs().ReadInt("FirstRun"), 3);
    EXPECT_EQ(prefs().ReadInt("Coins"), 2500);
    EXPECT_EQ(prefs().ReadInt("TruckLevelNum"), 1);
    EXPECT_EQ(prefs().ReadInt("Truck0"), 3);
    EXPECT_EQ(prefs().ReadInt("9Horn0"), 3);
}

TEST_F(FirstRunStepTest, LaterStartsKeepTheProgressUntilTheStoreIsErased) {
    load("first_run");
    prefs().WriteInt("Coins", 40);
    prefs().WriteInt("TruckLevelNum", 5);
    // The stored 40 and 5 differ from the defaults 2500 and 1, so a load that wrote the defaults
    // again would show.
    load("first_run");
    EXPECT_EQ(prefs().ReadInt("Coins"), 40);
    EXPECT_EQ(prefs().ReadInt("TruckLevelNum"), 5);

    prefs().EraseAll();
    load("first_run");
    EXPECT_EQ(prefs().ReadInt("Coins"), 2500);
    EXPECT_EQ(prefs().ReadInt("TruckLevelNum"), 1);
}

} // namespace
} // namespace hb::test
