#pragma once
#include <string>

#include "platform/engine/game_object.hpp"

namespace hb {

class CameraSwitcher;
class InputSystem;

// Keys and game pads drive through the same handlers the on-screen controls call, so the
// truck behaves alike whichever the player uses:
//   W / Up / right trigger: throttle forward     S / Down / left trigger: throttle backward
//   A D / Left Right / left stick: steering       Space / pad B: hand brake
//   R / pad Y: reverse gear toggle              C / pad right shoulder: next camera
// The hand brake, reverse and camera keys and buttons are fields, so that the player's own
// bindings can replace them.
// Forward and backward keys choose the gear themselves (through ToggleReversing), so the
// reverse button on screen always shows the gear in use. With the steering wheel in
// control, steering keys turn the wheel on screen; otherwise they call Steer.
class DesktopControls : public Component {
  public:
    Ref<InputSystem> inputSystem; // empty: the InputSystem on this object, else the scene's
    Ref<CameraSwitcher> cameras;  // empty: the scene's camera switcher, if there is one
    std::string brakeKey = "Space";
    std::string brakePad = "Gamepad B";
    std::string reverseKey = "R";
    std::string reversePad = "Gamepad Y";
    std::string cameraKey = "C";
    std::string cameraPad = "Gamepad RightShoulder";

    static void describe(Schema<DesktopControls>& s);
    void update() override;

  private:
    InputSystem* system();
    void drive(InputSystem& in);
    void steer(InputSystem& in);
    void switchCamera();

    bool throttleHeld_ = false;
    bool brakeHeld_ = false;
    bool steerHeld_ = false;
};

} // namespace hb
