/*
 * Fills a new store with the starting values of a first run and compares its whole JSON dump with
 * an expected set built by hand. The second test repeats the call to show that existing progress
 * is left alone until the store is erased.
 */
#include "core/first_run_defaults.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {
namespace {

nlohmann::json expectedDefaults(int coins) {
    nlohmann::json e = {{"FirstRun", 3},      {"CarLevelNum", 1}, {"BusLevelNum", 1},
                        {"TruckLevelNum", 1}, {"TruckColor0", 0}, {"TruckColor1", 1},
                        {"AmbientSound", 3},  {"Sea", 3},         {"Car0", 3},
                        {"Bus0", 3},          {"Truck0", 3},      {"Coins", coins},
                        {"LevelXP", 1}};
    // Ten indices times five families give 50 keys, from "0Ring0" to "9Roof0", all set to 3.
    for (int i = 0; i <= 9; ++i) {
        for (const char* family : {"Ring", "Exhaust", "Guard", "Horn", "Roof"}) {
            e[prefsKey(i, family, 0)] = 3;
        }
    }
    return e;
}

TEST(FirstRunDefaults, NewPlayerGetsExactlyTheStartingSet) {
    PrefsStore store;
    writeFirstRunDefaults(store, 500);
    // Comparing the whole object catches an extra key as well as a missing or wrong one.
    EXPECT_EQ(nlohmann::json::parse(store.dumpJson()), expectedDefaults(500));
    // Rims and stickers are not part of it.
    EXPECT_EQ(store.ReadInt(prefsKey(0, "Rings", 0)), 0);
    EXPECT_EQ(store.ReadInt(prefsKey(0, "Ringsticker", 0)), 0);
}

TEST(FirstRunDefaults, RunOnlyOnceUntilTheStoreIsErased) {
    PrefsStore store;
    writeFirstRunDefaults(store, 500);
    store.WriteInt("Coins", 7);
    // A default changed to 0 must stay 0, although an absent key also reads as 0.
    store.WriteInt("0Exhaust0", 0);
    // The different amount would show up in Coins if the defaults were written again.
    writeFirstRunDefaults(store, 999);
    EXPECT_EQ(store.ReadInt("Coins"), 7);
    EXPECT_EQ(store.ReadInt("0Exhaust0"), 0);

    store.EraseAll();
    EXPECT_EQ(store.ReadInt("Coins"), 0);
    writeFirstRunDefaults(store, 999);
    EXPECT_EQ(nlohmann::json::parse(store.dumpJson()), expectedDefaults(999));
}

} // namespace
} // namespace hb
