/*
 * Adds the kit's components to a type registry, along with the UI and camera types, so one call
 * covers all three groups. The quoted string is the name a type is registered under; it stands
 * apart from the C++ class name, so renaming a class does not change it.
 */
#include "platform/kit/core/kit_types.hpp"

#include "platform/kit/cameras/register_kit_camera_types.hpp"
#include "platform/kit/core/button_repeat.hpp"
#include "platform/kit/core/first_run_step.hpp"
#include "platform/kit/core/horn.hpp"
#include "platform/kit/core/level_selector.hpp"
#include "platform/kit/core/menu_actions.hpp"
#include "platform/kit/core/pause_menu.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/kit/core/vehicle_spawner.hpp"

namespace hb {

void registerKitTypes(TypeRegistry& r) {
    registerUiTypes(r);
    registerKitCameraTypes(r);
    r.add<SteeringWheel>("SteeringWheel");
    r.add<PauseMenu>("PauseMenu");
    r.add<LevelSelector>("LevelSelector");
    r.add<Horn>("Horn");
    r.add<FirstRunStep>("FirstRunStep");
    r.add<VehicleSpawner>("VehicleSpawner");
    r.add<ButtonRepeat>("ButtonRepeat");
    r.add<MenuActions>("MenuActions");
}

} // namespace hb
