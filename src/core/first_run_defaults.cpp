/*
 * Seeds the store with a new player's starting state in one pass. A store whose FirstRun entry
 * already reads kOwned is left as it stands, so coins and levels gained since the first call are
 * not put back to their starting values.
 */
#include "core/first_run_defaults.hpp"

#include "core/prefs_keys.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void writeFirstRunDefaults(PrefsStore& store, int startingCoins) {
    if (store.ReadInt(keys::FirstRun) == keys::kOwned) {
        return;
    }
    store.WriteInt(keys::FirstRun, keys::kOwned);
    store.WriteInt(keys::CarLevelNum, 1);
    store.WriteInt(keys::BusLevelNum, 1);
    store.WriteInt(keys::TruckLevelNum, 1);
    store.WriteInt(prefsKey(keys::TruckColor, 0), 0);
    store.WriteInt(prefsKey(keys::TruckColor, 1), 1);
    store.WriteInt(keys::AmbientSound, keys::kOwned);
    store.WriteInt(keys::Sea, keys::kOwned);
    store.WriteInt(prefsKey(keys::Car, 0), keys::kOwned);
    store.WriteInt(prefsKey(keys::Bus, 0), keys::kOwned);
    store.WriteInt(prefsKey(keys::Truck, 0), keys::kOwned);
    store.WriteInt(keys::Coins, startingCoins);
    store.WriteInt(keys::LevelXP, 1);
    for (int truck = 0; truck <= 9; ++truck) {
        // The truck number leads these keys, unlike the ones above. Ten trucks by five families
        // gives 50 entries, each for item 0.
        for (const char* family :
             {keys::Ring, keys::Exhaust, keys::Guard, keys::Horn, keys::Roof}) {
            store.WriteInt(prefsKey(truck, family, 0), keys::kOwned);
        }
    }
}

} // namespace hb
