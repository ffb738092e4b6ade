/*
 * Adds the route components to the type registry, each under a string equal to its class name. The
 * strings are separate from the classes, so renaming a class leaves them unchanged.
 */
#include "platform/kit/route/register_kit_route_types.hpp"

#include "platform/kit/route/camera_image.hpp"
#include "platform/kit/route/checkpoint_volume.hpp"
#include "platform/kit/route/direction_indicator.hpp"
#include "platform/kit/route/level_entry.hpp"
#include "platform/kit/route/skid_trail.hpp"

namespace hb {

void registerKitRouteTypes(TypeRegistry& r) {
    r.add<DirectionIndicator>("DirectionIndicator");
    r.add<CheckpointVolume>("CheckpointVolume");
    r.add<SkidTrail>("SkidTrail");
    r.add<CameraImage>("CameraImage");
    r.add<LevelEntry>("LevelEntry");
}

} // namespace hb
