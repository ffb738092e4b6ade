/*
 * Adds the kit's camera components to a type registry, each under its class name, so all of them
 * are registered with one call.
 */
#include "platform/kit/cameras/register_kit_camera_types.hpp"

#include "platform/engine/schema.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/kit/cameras/follow_camera.hpp"
#include "platform/kit/cameras/top_down_camera.hpp"

namespace hb {

void registerKitCameraTypes(TypeRegistry& registry) {
    registry.add<CameraSwitcher>("CameraSwitcher");
    registry.add<FollowCamera>("FollowCamera");
    registry.add<TopDownCamera>("TopDownCamera");
}

} // namespace hb
