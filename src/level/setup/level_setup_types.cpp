#include "level/setup/level_setup_types.hpp"

#include "level/setup/LevelLoader.hpp"
#include "level/setup/TrailerAttachPoint.hpp"
#include "level/setup/bos.hpp"
#include "level/setup/gecikme.hpp"
#include "level/setup/geciktirpark.hpp"
#include "level/setup/kaldir.hpp"
#include "level/setup/kapat.hpp"
#include "level/setup/parket.hpp"
#include "level/setup/sistem.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

namespace hb {

void registerLevelSetupTypes(TypeRegistry& r) {
    registerVehicleTypes(r);
    r.add<LevelLoader>("LevelLoader");
    r.add<kapat>("kapat");
    r.add<sistem>("sistem");
    r.add<geciktirpark>("geciktirpark");
    r.add<gecikme>("gecikme");
    // Takes the scene name over from the vehicle package's hitch point (registered
    // first above; registering the vehicle types again later changes nothing).
    r.add<TrailerAttachPoint>("TrailerAttachPoint");
    r.add<kaldir>("kaldir");
    r.add<parket>("parket");
    r.add<bos>("bos");
}

} // namespace hb
