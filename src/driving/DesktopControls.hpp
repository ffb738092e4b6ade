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
//   Backspace / pad Back: restart the yard
// The hand brake, reverse, camera and restart keys and buttons are fields, so that the
// player's own bindings can replace them.
// Forward and backward keys choose the gear themselves (through ToggleReversing), so the
// reverse button on screen always shows the gear in use. The triggers and the stick are
// analogue: half a trigger is half the throttle, half the stick half the lock.
// Steering keys do not ease like the on-screen arrows: a held key turns at `steerRate`
// (full lock in about a third of a second) and a released one comes back at `returnRate`,
// so a short tap is a small correction and letting go straightens the wheels at once.
// While keys or a pad drive, the on-screen controls hide; the next touch shows them again.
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
    std::string restartKey = "Backspace";
    std::string restartPad = "Gamepad Back";
    float steerRate = 3.5f;  // lock per second toward a held steering key
    float returnRate = 6.0f; // lock per second back to straight once released
    // Backing a hitched trailer, a held key asks for this share of the lock, at this share of
    // the rate: the trailer swings several times as far as the cab steers.
    float trailerReverseLock = 0.5f;

    static void describe(Schema<DesktopControls>& s);
    void update() override;

    // The steering the keys or the stick ask for this frame, -1..1.
    float keySteer() const { return keySteer_; }

  private:
    InputSystem* system();
    bool drive(InputSystem& in);
    bool steer(InputSystem& in);
    float keyLock(const InputSystem& in) const;
    void switchCamera();
    void restart();
    void followTouchOrKeys(InputSystem& in, bool keysDrove);

    bool throttleHeld_ = false;
    bool brakeHeld_ = false;
    bool steerActive_ = false;
    float keySteer_ = 0.0f;
};

} // namespace hb
