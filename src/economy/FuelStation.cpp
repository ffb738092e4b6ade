/*
 * Shows the fuel menu while the zone is occupied, through FuelSeller's two hooks.
 */
#include "economy/FuelStation.hpp"

namespace hb {

void FuelStation::zoneEntered() {
    if (GameObject* menu = fuelmenu.get())
        menu->setActive(true);
}

void FuelStation::zoneEmptied() {
    if (GameObject* menu = fuelmenu.get())
        menu->setActive(false);
}

} // namespace hb
