/*
 * Registers the garage's components under the names scenes know them by, after the kit's general
 * types, so that one call covers both sets.
 */
#include "platform/kit/garage/register_kit_garage_types.hpp"

#include "platform/kit/core/kit_types.hpp"
#include "platform/kit/garage/colour_loader.hpp"
#include "platform/kit/garage/shop.hpp"
#include "platform/kit/garage/upgrade_shop.hpp"
#include "platform/kit/garage/vehicle_selector.hpp"

namespace hb {

void registerKitGarageTypes(TypeRegistry& r) {
    registerKitTypes(r);
    r.add<Shop>("Shop");
    r.add<VehicleSelector>("VehicleSelector");
    r.add<UpgradeShop>("UpgradeShop");
    r.add<ColourLoader>("ColourLoader");
}

} // namespace hb
