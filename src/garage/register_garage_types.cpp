/*
 * Fills the type registry with the garage's components, pairing each class with a name string. The
 * kit's garage types go in first, then the truck models and their menus, the remaining garage
 * screens, and two components from the driving folder. A new garage component needs both its
 * include and a line in this list.
 */
#include "garage/register_garage_types.hpp"

#include "driving/Teleporter.hpp"
#include "driving/UpgradeLoader.hpp"
#include "garage/ColorPicker.hpp"
#include "garage/T_ExhaustSelection.hpp"
#include "garage/T_GuardSelection.hpp"
#include "garage/T_HornSelection.hpp"
#include "garage/T_StickerSelection.hpp"
#include "garage/T_TekerSelection.hpp"
#include "garage/T_VehicleSelection.hpp"
#include "garage/aracsec.hpp"
#include "garage/garajad.hpp"
#include "garage/plakacek.hpp"
#include "garage/plakasistem.hpp"
#include "garage/profilcek.hpp"
#include "garage/profilsistem.hpp"
#include "garage/sirketcek.hpp"
#include "garage/sirketsistem.hpp"
#include "garage/tekerboya.hpp"
#include "garage/trailersec.hpp"
#include "platform/kit/garage/register_kit_garage_types.hpp"

namespace hb {

void registerGarageTypes(TypeRegistry& r) {
    registerKitGarageTypes(r);
    // The five model types have no include of their own here; their headers arrive through the
    // matching selection headers. Their base FittedPart and the menus' base PartSelection are
    // abstract, so only the concrete families are added.
    r.add<T_Exhaust>("T_Exhaust");
    r.add<T_Guard>("T_Guard");
    r.add<T_Horn>("T_Horn");
    r.add<T_Teker>("T_Teker");
    r.add<T_Sticker>("T_Sticker");
    r.add<T_ExhaustSelection>("T_ExhaustSelection");
    r.add<T_GuardSelection>("T_GuardSelection");
    r.add<T_HornSelection>("T_HornSelection");
    r.add<T_TekerSelection>("T_TekerSelection");
    r.add<T_StickerSelection>("T_StickerSelection");
    r.add<ColorPicker>("ColorPicker");
    r.add<tekerboya>("tekerboya");
    r.add<trailersec>("trailersec");
    r.add<aracsec>("aracsec");
    r.add<T_VehicleSelection>("T_VehicleSelection");
    r.add<plakasistem>("plakasistem");
    r.add<plakacek>("plakacek");
    r.add<garajad>("garajad");
    r.add<profilsistem>("profilsistem");
    r.add<profilcek>("profilcek");
    r.add<sirketcek>("sirketcek");
    r.add<sirketsistem>("sirketsistem");
    r.add<UpgradeLoader>("UpgradeLoader");
    r.add<Teleporter>("Teleporter");
}

} // namespace hb
