#pragma once

namespace hb {

class TypeRegistry;

// T_Money, ParkingManager, TriggerFrontBack, Success.
void registerLevelTypes(TypeRegistry& registry);

} // namespace hb
