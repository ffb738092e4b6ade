/*
 * Binds each driving component class to a name string in the type registry. The class and the
 * string are passed separately, and at present they match in every line. Renaming a class
 * therefore leaves its registered name as it was until the string is edited too.
 */
#include "driving/driving_types.hpp"

#include "driving/BayHint.hpp"
#include "driving/BayPointer.hpp"
#include "driving/CameraMove.hpp"
#include "driving/CharacterControl.hpp"
#include "driving/CoinPopup.hpp"
#include "driving/DesktopControls.hpp"
#include "driving/DragCamera.hpp"
#include "driving/FirstYardHint.hpp"
#include "driving/HitchNotice.hpp"
#include "driving/InputSystem.hpp"
#include "driving/MenuCamera.hpp"
#include "driving/MirrorReflection.hpp"
#include "driving/SkidMarks.hpp"
#include "driving/kabin.hpp"
#include "driving/ReverseBeeper.hpp"
#include "driving/ReverseGuideLines.hpp"
#include "driving/TrailerAngleGauge.hpp"
#include "driving/kameraacisi.hpp"

namespace hb {

// Adds to the registry it is given and keeps no state of its own. A new driving component needs
// its header included above, since add() is instantiated with the class, and one line here.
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
    r.add<ReverseGuideLines>("ReverseGuideLines");
    r.add<TrailerAngleGauge>("TrailerAngleGauge");
    r.add<ReverseBeeper>("ReverseBeeper");
    r.add<BayPointer>("BayPointer");
    r.add<FirstYardHint>("FirstYardHint");
    r.add<HitchNotice>("HitchNotice");
    r.add<BayHint>("BayHint");
    r.add<CoinPopup>("CoinPopup");
}

} // namespace hb
