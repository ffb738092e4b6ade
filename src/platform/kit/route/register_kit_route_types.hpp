#pragma once

namespace hb {

class TypeRegistry;

// DirectionIndicator, CheckpointVolume, SkidTrail, CameraImage, LevelEntry.
void registerKitRouteTypes(TypeRegistry& registry);

} // namespace hb
