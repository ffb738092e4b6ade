/*
 * Adds the concrete sensor components to the type registry under their class names.
 * CollisionCounter, the shared base of the two counters, gets no entry of its own; each counter's
 * describe() calls the base's with its own schema.
 */
#include "platform/kit/sensors/register_kit_sensor_types.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/kit/sensors/corner_sensor.hpp"
#include "platform/kit/sensors/obstacle_collision_counter.hpp"
#include "platform/kit/sensors/parked_car_collision_counter.hpp"
#include "platform/kit/sensors/standalone_clock.hpp"

namespace hb {

void registerKitSensorTypes(TypeRegistry& registry) {
    registry.add<CornerSensor>("CornerSensor");
    registry.add<ObstacleCollisionCounter>("ObstacleCollisionCounter");
    registry.add<ParkedCarCollisionCounter>("ParkedCarCollisionCounter");
    registry.add<StandaloneClock>("StandaloneClock");
}

} // namespace hb
