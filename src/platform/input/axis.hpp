#pragma once
#include <string>
#include <vector>

namespace hb {

// A named axis fed by buttons and, optionally, one gamepad stick axis.
// The button part eases toward its target (-1, 0 or +1): at `sensitivity` units per
// second while a button is held, back to 0 at `gravity` units per second once released,
// and with `snap` it jumps to 0 first when the player reverses direction. The stick part
// is used as it is, past a dead zone. The axis reads whichever part is larger.
struct AxisDef {
    std::string name;
    std::vector<int> positive; // button codes
    std::vector<int> negative;
    int gamepadAxis = -1; // SDL_GameControllerAxis, -1 for none
    bool invertGamepad = false;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
    float deadZone = 0.19f;
};

// One step of the button part of an axis; `raw` is -1, 0 or +1.
float stepButtonAxis(float value, float raw, float dt, const AxisDef& def);

// The stick value with the dead zone removed and rescaled so the live range is 0..1.
float applyDeadZone(float stick, float deadZone);

} // namespace hb
