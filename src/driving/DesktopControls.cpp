#include "driving/DesktopControls.hpp"

#include <cmath>

#include "driving/InputSystem.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"

namespace hb {

namespace {
constexpr float kTriggerPressed = 0.3f;
constexpr float kSteerDeadZone = 0.01f;
} // namespace

void DesktopControls::describe(Schema<DesktopControls>& s) {
    s.field("inputSystem", &DesktopControls::inputSystem)
        .field("cameras", &DesktopControls::cameras)
        .field("brakeKey", &DesktopControls::brakeKey)
        .field("brakePad", &DesktopControls::brakePad)
        .field("reverseKey", &DesktopControls::reverseKey)
        .field("reversePad", &DesktopControls::reversePad)
        .field("cameraKey", &DesktopControls::cameraKey)
        .field("cameraPad", &DesktopControls::cameraPad);
}

InputSystem* DesktopControls::system() {
    if (!inputSystem) {
        InputSystem* found = gameObject().getComponent<InputSystem>();
        if (!found)
            found = gameObject().scene().findObjectOfType<InputSystem>();
        inputSystem = Ref<InputSystem>(found);
    }
    return inputSystem.get();
}

void DesktopControls::update() {
    switchCamera();
    InputSystem* in = system();
    if (!in)
        return;
    drive(*in);
    steer(*in);
}

// The same as the camera button: the switcher itself refuses while switching is not allowed.
void DesktopControls::switchCamera() {
    const Input& in = input();
    if (!in.getKeyDown(cameraKey) && !in.getKeyDown(cameraPad))
        return;
    if (!cameras)
        cameras = Ref<CameraSwitcher>(gameObject().scene().findObjectOfType<CameraSwitcher>());
    if (CameraSwitcher* s = cameras.get())
        s->next();
}

void DesktopControls::drive(InputSystem& sys) {
    const Input& in = input();
    const float vertical = in.getAxisRaw("Vertical");
    const bool forward =
        vertical > 0.0f || in.gamepads().axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed;
    const bool backward =
        !forward &&
        (vertical < 0.0f || in.gamepads().axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed);

    if (in.getKeyDown(reverseKey) || in.getKeyDown(reversePad))
        sys.ToggleReversing();
    if (forward || backward) {
        if (sys.reversing != backward)
            sys.ToggleReversing();
        sys.Throttle();
        throttleHeld_ = true;
    } else if (throttleHeld_) {
        sys.ThrottleRelease();
        throttleHeld_ = false;
    }

    // Only the edges: an on-screen brake button held meanwhile keeps working.
    const bool brake = in.getKey(brakeKey) || in.getKey(brakePad);
    if (brake != brakeHeld_)
        sys.Brake(brake);
    brakeHeld_ = brake;
}

void DesktopControls::steer(InputSystem& sys) {
    // Held or not by the raw value, so that letting go stops steering at once; the wheel
    // on screen follows the smoothed value, which eases in like a hand on a wheel.
    const float raw = input().getAxisRaw("Horizontal");
    const bool held = std::fabs(raw) > kSteerDeadZone;
    SteeringWheel* wheel = sys.sWheelControl ? sys.steeringWheel.get() : nullptr;
    if (held) {
        if (wheel)
            wheel->holdAt(input().getAxis("Horizontal"));
        else
            sys.Steer(raw > 0.0f);
    } else if (steerHeld_) {
        if (wheel)
            wheel->release();
        else
            sys.SteerRelease();
    }
    steerHeld_ = held;
}

} // namespace hb
