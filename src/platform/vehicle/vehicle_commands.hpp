#pragma once

namespace hb {

class Console;

// "drive THROTTLE STEER HANDBRAKE": holds these inputs on the scene's first vehicle until
// the next drive. "place PATH X Y Z [YAW]": puts the body at PATH (and what is hitched to
// it) at the pose, at rest; without YAW it keeps its heading. "pose PATH": prints the
// object's position and heading as "X Y Z YAW" (metres to the centimetre, degrees).
void registerVehicleCommands(Console& console);

} // namespace hb
