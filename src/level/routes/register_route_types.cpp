#include "level/routes/register_route_types.hpp"

#include "level/routes/CheckpointManager.hpp"
#include "level/routes/LevelTrailer.hpp"
#include "level/routes/TrailerCamera.hpp"
#include "level/routes/baglama.hpp"
#include "level/routes/dikiz.hpp"
#include "level/routes/kargo.hpp"
#include "level/routes/testotuz.hpp"
#include "platform/kit/cameras/register_kit_camera_types.hpp"
#include "platform/kit/route/register_kit_route_types.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

namespace hb {

void registerRouteTypes(TypeRegistry& r) {
    registerVehicleTypes(r);
    registerKitCameraTypes(r); // the trailer area's camera switcher
    registerKitRouteTypes(r);
    r.add<CheckpointManager>("CheckpointManager");
    r.add<TrailerCamera>("TrailerCamera");
    r.add<baglama>("baglama");
    r.add<kargo>("kargo");
    r.add<dikiz>("dikiz");
    r.add<testotuz>("testotuz");
    // Takes the scene name over from the vehicle package's trailer (registered first
    // above; registering the vehicle types again later changes nothing).
    r.add<LevelTrailer>("Trailer");
}

} // namespace hb
