#pragma once

namespace hb {

class TypeRegistry;

// VehicleController, Trailer, TrailerAttachPoint and ChaseCamera by their scene names. A game class
// registered later under one of these names takes the name over.
void registerVehicleTypes(TypeRegistry& registry);

} // namespace hb
