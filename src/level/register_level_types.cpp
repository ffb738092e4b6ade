/*
 * Binds the level component classes to the names the type registry knows them by.
 */
#include "level/register_level_types.hpp"

#include "core/T_Money.hpp"
#include "level/DockBumper.hpp"
#include "level/FinishClock.hpp"
#include "level/ParkingManager.hpp"
#include "level/Success.hpp"
#include "level/TriggerFrontBack.hpp"
#include "level/YardLighting.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

// The strings are separate from the class names: renaming a class must leave its string alone, or
// scenes using the old name no longer match.
void registerLevelTypes(TypeRegistry& registry) {
    registry.add<T_Money>("T_Money");
    registry.add<ParkingManager>("ParkingManager");
    registry.add<TriggerFrontBack>("TriggerFrontBack");
    registry.add<Success>("Success");
    registry.add<FinishClock>("FinishClock");
    registry.add<YardLighting>("YardLighting");
    registry.add<DockBumper>("DockBumper");
}

} // namespace hb
