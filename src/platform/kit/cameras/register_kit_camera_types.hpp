#pragma once

namespace hb {

class TypeRegistry;

// CameraSwitcher, FollowCamera and TopDownCamera.
void registerKitCameraTypes(TypeRegistry& registry);

} // namespace hb
