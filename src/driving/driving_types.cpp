#include "driving/driving_types.hpp"

#include "driving/CameraMove.hpp"
#include "driving/CharacterControl.hpp"
#include "driving/DesktopControls.hpp"
#include "driving/DragCamera.hpp"
#include "driving/InputSystem.hpp"
#include "driving/MenuCamera.hpp"
#include "driving/MirrorReflection.hpp"
#include "driving/SkidMarks.hpp"
#include "driving/kabin.hpp"
#include "driving/kameraacisi.hpp"

namespace hb {

void registerDrivingTypes(TypeRegistry& r) {
    r.add<InputSystem>("InputSystem");
    r.add<DesktopControls>("DesktopControls");
    r.add<CameraMove>("CameraMove");
    r.add<DragCamera>("DragCamera");
    r.add<kameraacisi>("kameraacisi");
    r.add<MenuCamera>("MenuCamera");
    r.add<SkidMarks>("SkidMarks");
    r.add<CharacterControl>("CharacterControl");
    r.add<kabin>("kabin");
    r.add<MirrorReflection>("MirrorReflection");
}

} // namespace hb
