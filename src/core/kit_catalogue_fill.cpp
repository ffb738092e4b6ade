/*
 * Fills the kit's shared catalogue with the game's key names and one function pointer, so that the
 * kit can find its entries in the store.
 */
#include "core/kit_catalogue_fill.hpp"

#include "core/first_run_defaults.hpp"
#include "core/prefs_keys.hpp"
#include "platform/kit/kit_catalogue.hpp"

namespace hb {

void fillKitCatalogue() {
    KitCatalogue& c = kitCatalogue();
    c.chosenTruck = keys::TruckID;
    c.fittedHorn = keys::HornID;
    c.openLevels = keys::TruckLevelNum;
    c.levelStars = keys::Star;
    c.bestMinutes = keys::TruckMinutes;
    c.bestSeconds = keys::TruckSeconds;
    c.chosenLevel = keys::TruckLevelID;
    // Only the address is kept here; filling the catalogue writes nothing to the store.
    c.writeFirstRunDefaults = &writeFirstRunDefaults;
}

} // namespace hb
