/*
 * Collects throttle, steering, hand brake and gear from the handlers, and passes the first three
 * to the vehicle in update(). create() applies the stored control scheme, then waits for the end
 * of the frame before it looks up the vehicle; update() does nothing while there is none. The
 * steering wheel and the tilt overwrite steerInput each frame, while otherwise the last value
 * written stands until it is released. The gear is not sent as such: it only picks the sign of the
 * throttle.
 */
#include "driving/InputSystem.hpp"

#include <algorithm>

#include <glm/common.hpp>

#include "core/prefs_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void InputSystem::describe(Schema<InputSystem>& s) {
    s.field("controllType", &InputSystem::controllType)
        .field("controller", &InputSystem::controller)
        .field("motorInput", &InputSystem::motorInput)
        .field("steerInput", &InputSystem::steerInput)
        .field("handBrake", &InputSystem::handBrake)
        .field("reversing", &InputSystem::reversing)
        .field("reverseImage", &InputSystem::reverseImage)
        .field("reverseOffSprite", &InputSystem::reverseOffSprite)
        .field("reverseOnSprite", &InputSystem::reverseOnSprite)
        .field("steeringWheel", &InputSystem::steeringWheel)
        .field("sWheelControl", &InputSystem::sWheelControl)
        .field("sWheel", &InputSystem::sWheel)
        .field("arrowKeys", &InputSystem::arrowKeys)
        .field("accelSensibility", &InputSystem::accelSensibility)
        .field("accelSmooth", &InputSystem::accelSmooth)
        .field("curAc", &InputSystem::curAc)
        .field("GetAxisH", &InputSystem::GetAxisH)
        .field("accelInput", &InputSystem::accelInput)
        .field("onScreenControls", &InputSystem::onScreenControls);
    s.handler("Throttle", &InputSystem::Throttle)
        .handler("ThrottleRelease", &InputSystem::ThrottleRelease)
        .handler("Steer", &InputSystem::Steer)
        .handler("SteerRelease", &InputSystem::SteerRelease)
        .handler("Brake", &InputSystem::Brake)
        .handler("ToggleReversing", &InputSystem::ToggleReversing);
}

void InputSystem::start() {
    startRoutine(create());
}

int InputSystem::controlScheme() const {
    // Once a scheme is applied it is the answer, even if the stored choice changes during the
    // scene.
    return scheme_ >= 0 ? scheme_ : PrefsStore::Get().ReadInt(keys::ControlType);
}

void InputSystem::applyControlType(int type) {
    scheme_ = type;
    auto showIf = [this](Ref<GameObject>& g, const char* field, bool shown) {
        if (GameObject* o = missing_.need(g, *this, field))
            o->setActive(shown);
    };
    switch (type) {
    case 0:
        showIf(sWheel, "sWheel", true);
        showIf(arrowKeys, "arrowKeys", false);
        sWheelControl = true;
        break;
    case 1:
        showIf(sWheel, "sWheel", false);
        showIf(arrowKeys, "arrowKeys", true);
        break;
    case 3:
        showIf(sWheel, "sWheel", false);
        showIf(arrowKeys, "arrowKeys", false);
        accelInput = true;
        break;
    case 4:
        showIf(sWheel, "sWheel", false);
        showIf(arrowKeys, "arrowKeys", false);
        for (Ref<GameObject>& g : onScreenControls)
            if (GameObject* o = g.get())
                o->setActive(false);
        break;
    default:
        break; // other schemes leave the scene's controls as they are
    }
}

Routine InputSystem::create() {
    applyControlType(PrefsStore::Get().ReadInt(keys::ControlType));
    co_await endOfFrame();
    controller = Ref<VehicleController>(gameObject().scene().findObjectOfType<VehicleController>());
    controllType = InputType::Mobile;
}

void InputSystem::update() {
    VehicleController* vehicle = controller.get();
    if (!vehicle)
        return;
    if (accelInput) {
        const glm::vec3 a = input().acceleration();
        // A zero smoothing time means no smoothing (and no 0 / 0 on a paused frame).
        const float k =
            accelSmooth == 0.0f ? 1.0f : std::clamp(engine().deltaTime() / accelSmooth, 0.0f, 1.0f);
        // Moves part of the way to the new reading: with 1/60 s frames and a time of 0.5 s, about
        // 3 percent per frame. At a sensibility of 10, a smoothed x of 0.05 is half lock and 0.1
        // is full lock.
        curAc += (a - curAc) * k;
        GetAxisH = std::clamp(accelSensibility * curAc.x, -1.0f, 1.0f);
        steerInput = GetAxisH;
    }
    // Comes after the tilt, so the wheel wins if both are on. A value written straight to
    // steerInput is lost here, so other input has to turn the wheel itself.
    if (sWheelControl)
        if (SteeringWheel* wheel = missing_.need(steeringWheel, *this, "steeringWheel"))
            steerInput = wheel->value();
    vehicle->setInput(motorInput, steerInput, handBrake);
}

// Sets full throttle, so an analogue caller has to scale motorInput after this call. The gear is
// read at the call: a later gear change reaches motorInput only with the next one.
void InputSystem::Throttle() {
    motorInput = reversing ? -1.0f : 1.0f;
}

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile)
        motorInput = 0.0f;
}

// Each call covers a share of the way left, ten times the frame time: at 1/60 s, from 0 to 0.17,
// then to 0.31. The steering builds up only while the calls repeat.
void InputSystem::Steer(bool state) {
    const float target = state ? 1.0f : -1.0f;
    const float t = std::clamp(engine().deltaTime() * 10.0f, 0.0f, 1.0f);
    steerInput = steerInput + (target - steerInput) * t;
}

void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile)
        steerInput = 0.0f;
}

// Only objects active now are hidden and listed. Repeated calls therefore add no duplicates, and
// controls that the scheme had switched off stay off at the next showTouchControls().
void InputSystem::hideTouchControls() {
    auto hide = [this](Ref<GameObject>& g) {
        if (GameObject* o = g.get(); o && o->activeSelf()) {
            o->setActive(false);
            hiddenByKeys_.push_back(g);
        }
    };
    hide(sWheel);
    hide(arrowKeys);
    for (Ref<GameObject>& g : onScreenControls)
        hide(g);
}

void InputSystem::showTouchControls() {
    for (Ref<GameObject>& g : hiddenByKeys_)
        if (GameObject* o = g.get())
            o->setActive(true);
    hiddenByKeys_.clear();
}

void InputSystem::Brake(bool state) {
    handBrake = state;
}

void InputSystem::ToggleReversing() {
    reversing = !reversing;
    if (Image* img = reverseImage.get())
        img->sprite = reversing ? reverseOnSprite : reverseOffSprite;
}

} // namespace hb
