/*
 * Ties each vehicle component class to the string name it is registered under.
 */
#include "platform/vehicle/register_vehicle_types.hpp"

#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/speed_governor.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/trailer_hitch_point.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void registerVehicleTypes(TypeRegistry& r) {
    r.add<VehicleController>("VehicleController");
    r.add<Trailer>("Trailer");
    // The registered name differs from the class name; scenes use the string, so renaming the
    // class must leave it alone.
    r.add<TrailerHitchPoint>("TrailerAttachPoint");
    r.add<ChaseCamera>("ChaseCamera");
    r.add<SpeedGovernor>("SpeedGovernor");
}

} // namespace hb
