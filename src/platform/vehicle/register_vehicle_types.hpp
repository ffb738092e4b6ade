#pragma once

namespace hb {

class TypeRegistry;

// VehicleController, Trailer, TrailerHitchPoint and ChaseCamera by their scene names
// ("VehicleController", "Trailer", "TrailerAttachPoint", "ChaseCamera"). A game class
// registered later under one of these names takes the name over.
void registerVehicleTypes(TypeRegistry& registry);

} // namespace hb
