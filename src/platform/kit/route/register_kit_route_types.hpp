#pragma once

namespace hb {

class TypeRegistry;

// DirectionIndicator, CheckpointVolume, SkidTrail, CameraImage.
void registerKitRouteTypes(TypeRegistry& registry);

} // namespace hb
