#include "driving/DesktopControls.hpp"

#include <algorithm>
#include <cmath>

#include "driving/InputSystem.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/axis.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/kit/core/pause_menu.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
constexpr float kTriggerDeadZone = 0.1f;
constexpr float kStickDeadZone = 0.19f;

float moveToward(float from, float to, float step) {
    if (from < to)
        return std::min(to, from + step);
    return std::max(to, from - step);
}
} // namespace

void DesktopControls::describe(Schema<DesktopControls>& s) {
    s.field("inputSystem", &DesktopControls::inputSystem)
        .field("cameras", &DesktopControls::cameras)
        .field("brakeKey", &DesktopControls::brakeKey)
        .field("brakePad", &DesktopControls::brakePad)
        .field("reverseKey", &DesktopControls::reverseKey)
        .field("reversePad", &DesktopControls::reversePad)
        .field("cameraKey", &DesktopControls::cameraKey)
        .field("cameraPad", &DesktopControls::cameraPad)
        .field("restartKey", &DesktopControls::restartKey)
        .field("restartPad", &DesktopControls::restartPad)
        .field("steerRate", &DesktopControls::steerRate)
        .field("returnRate", &DesktopControls::returnRate)
        .field("trailerReverseLock", &DesktopControls::trailerReverseLock);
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
    restart();
    InputSystem* in = system();
    if (!in)
        return;
    const bool drove = drive(*in);
    const bool steered = steer(*in);
    followTouchOrKeys(*in, drove || steered);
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

// Through the pause menu where there is one, so that a paused yard gets its time back.
void DesktopControls::restart() {
    const Input& in = input();
    if (!in.getKeyDown(restartKey) && !in.getKeyDown(restartPad))
        return;
    if (PauseMenu* menu = gameObject().scene().findObjectOfType<PauseMenu>())
        menu->restart();
    else
        engine().loadScene(engine().activeSceneName());
}

// Returns whether keys or a pad asked for anything this frame.
bool DesktopControls::drive(InputSystem& sys) {
    const Input& in = input();
    const float vertical = in.getAxisRaw("Vertical");
    const float rightTrigger = in.gamepads().axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const float leftTrigger = in.gamepads().axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    const bool forward = vertical > 0.0f || rightTrigger > kTriggerDeadZone;
    const bool backward = !forward && (vertical < 0.0f || leftTrigger > kTriggerDeadZone);
    const bool reverseKey = in.getKeyDown(this->reverseKey) || in.getKeyDown(reversePad);

    if (reverseKey)
        sys.ToggleReversing();
    if (forward || backward) {
        if (sys.reversing != backward)
            sys.ToggleReversing();
        sys.Throttle();
        // A key is all or nothing; a trigger (or the stick's forward push) is as far as it goes.
        const float amount = std::clamp(
            std::max({std::fabs(vertical), forward ? rightTrigger : leftTrigger}), 0.0f, 1.0f);
        sys.motorInput *= amount;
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
    return forward || backward || brake || reverseKey;
}

float DesktopControls::keyLock(const InputSystem& in) const {
    const VehicleController* v = VehicleController::current();
    const bool backingTrailer = v && v->trailer() && (in.reversing || v->forwardSpeed() < -0.3f);
    return backingTrailer ? std::clamp(trailerReverseLock, 0.1f, 1.0f) : 1.0f;
}

// Returns whether a steering key or the stick is held this frame.
bool DesktopControls::steer(InputSystem& sys) {
    const Input& in = input();
    const float raw = in.getAxisRaw("Horizontal");
    const float stick =
        applyDeadZone(in.gamepads().axis(SDL_CONTROLLER_AXIS_LEFTX), kStickDeadZone);
    const bool held = raw != 0.0f;
    const float dt = engine().deltaTime();
    if (stick != 0.0f && std::fabs(stick) >= std::fabs(raw)) {
        keySteer_ = stick;
    } else if (held) {
        const float lock = keyLock(sys);
        const float target = raw > 0.0f ? lock : -lock;
        // Straight through the centre at the faster rate, as a hand crossing the wheel.
        const float rate =
            keySteer_ * target < 0.0f ? std::max(steerRate, returnRate) : steerRate * lock;
        keySteer_ = moveToward(keySteer_, target, rate * dt);
    } else {
        keySteer_ = moveToward(keySteer_, 0.0f, returnRate * dt);
    }

    // Keys steer until the wheels are straight again; after that the on-screen controls
    // have the steering to themselves.
    SteeringWheel* wheel = sys.sWheelControl ? sys.steeringWheel.get() : nullptr;
    if (held || keySteer_ != 0.0f) {
        if (wheel)
            wheel->holdAt(keySteer_);
        else
            sys.steerInput = keySteer_;
        steerActive_ = true;
    } else if (steerActive_) {
        if (wheel) {
            wheel->holdAt(0.0f); // straight, not wherever the last frame's step left it
            wheel->release();
        } else {
            sys.SteerRelease();
        }
        steerActive_ = false;
    }
    return held;
}

void DesktopControls::followTouchOrKeys(InputSystem& sys, bool keysDrove) {
    for (const Touch& t : input().touches())
        if (t.phase == TouchPhase::Began) {
            sys.showTouchControls();
            return;
        }
    if (keysDrove)
        sys.hideTouchControls();
}

} // namespace hb
