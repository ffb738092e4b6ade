/*
 * Gathers the registrations of the platform and game modules in two calls. main() makes the first
 * before it builds the Engine and the second on that engine's console, both before a scene loads
 * or a script runs.
 */
#include "app/register_all.hpp"

#include "ads/register_ads_types.hpp"
#include "app/prefs_commands.hpp"
#include "core/kit_catalogue_fill.hpp"
#include "driving/driving_types.hpp"
#include "garage/register_garage_types.hpp"
#include "level/register_level_types.hpp"
#include "level/setup/level_setup_types.hpp"
#include "menus/register_menu_types.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/schema.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/kit_types.hpp"
#include "platform/kit/sensors/register_kit_sensor_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/service_commands.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"
#include "platform/vehicle/vehicle_commands.hpp"

namespace hb {

void registerAllTypes() {
    fillKitCatalogue();
    // The modules below add to this one shared registry, so a new module's component classes need
    // their call here before scenes can name them.
    TypeRegistry& r = TypeRegistry::instance();
    registerUiTypes(r);
    registerInputTypes(r);
    registerAudioTypes(r);
    registerRenderTypes(r);
    registerPhysicsTypes(r);
    registerVehicleTypes(r);
    registerKitSensorTypes(r);
    registerKitTypes(r);
    registerLevelTypes(r);
    registerLevelSetupTypes(r);
    registerDrivingTypes(r);
    registerGarageTypes(r);
    registerMenuTypes(r);
    registerAdsTypes(r);
}

// The `data` command keeps the console's address, so the console must stay at the same place for
// as long as its commands can run.
void registerAllCommands(Console& console) {
    registerPrefsCommands(console);
    registerUiCommands(console);
    registerInputCommands(console);
    registerRenderCommands(console);
    registerVehicleCommands(console);
    registerServiceCommands(console);
    registerAdsCommands(console);
}

} // namespace hb
