#pragma once

namespace hb {

class TypeRegistry;

// The driving components: InputSystem, DesktopControls, CameraMove, DragCamera,
// kameraacisi, MenuCamera.
void registerDrivingTypes(TypeRegistry& registry);

} // namespace hb
