/*
 * Stores the truck on show as the chosen one and swaps the garage panels for the modification
 * menu, provided the truck list reports it as owned. A second handler leaves for the "giris"
 * scene.
 */
#include "garage/T_VehicleSelection.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/garage/vehicle_selector.hpp"

namespace hb {

void T_VehicleSelection::describe(Schema<T_VehicleSelection>& s) {
    s.field("selector", &T_VehicleSelection::selector)
        .field("modsec", &T_VehicleSelection::modsec)
        .field("bir", &T_VehicleSelection::bir)
        .field("iki", &T_VehicleSelection::iki)
        .field("uc", &T_VehicleSelection::uc)
        .field("dort", &T_VehicleSelection::dort)
        .field("bes", &T_VehicleSelection::bes);
    s.handler("Select", &T_VehicleSelection::Select).handler("hoems", &T_VehicleSelection::hoems);
}

void T_VehicleSelection::Select() {
    // An assigned selector wins; otherwise the scene is searched on each press and the result is
    // not kept.
    VehicleSelector* list = selector ? selector.get() : gameObject().scene().findObjectOfType<VehicleSelector>();
    if (!list) {
        logLine("T_VehicleSelection: no vehicle selector in this scene");
        return;
    }
    // Returning before the write keeps the previous TruckID and leaves the panels as they are.
    if (!list->owns(list->current())) return;
    PrefsStore::Get().WriteInt(keys::TruckID, list->current());
    if (modsec) modsec->setActive(true);
    for (auto* panel : {&bir, &iki, &uc, &dort})
        if (*panel) (*panel)->setActive(false);
    if (bes) bes->setActive(true);
}

void T_VehicleSelection::hoems() {
    engine().loadScene("giris");
}

} // namespace hb
