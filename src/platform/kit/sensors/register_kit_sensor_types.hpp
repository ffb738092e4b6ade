#pragma once

namespace hb {

class TypeRegistry;

// CornerSensor, ObstacleCollisionCounter, ParkedCarCollisionCounter, StandaloneClock.
void registerKitSensorTypes(TypeRegistry& registry);

} // namespace hb
