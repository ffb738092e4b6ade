#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/kit/core/input_type.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

class Image;
class SteeringWheel;
class VehicleController;

// Turns the on-screen pedals, steering wheel, arrow buttons and device tilt into the
// three values the truck drives by (throttle, steering, hand brake) and hands them to the
// vehicle every frame. The player's control scheme comes from "ControlType": 0 (or none)
// the steering wheel, 1 the arrow buttons, 3 tilt, 4 keyboard or gamepad (the wheel, the
// arrows and the onScreenControls hide).
class InputSystem : public DrivingControls {
  public:
    // controllType (from DrivingControls) comes first.
    Ref<VehicleController> controller;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    bool handBrake = false;
    bool reversing = false;
    Ref<Image> reverseImage;
    std::string reverseOffSprite;
    std::string reverseOnSprite;
    Ref<SteeringWheel> steeringWheel;
    bool sWheelControl = false;
    Ref<GameObject> sWheel;
    Ref<GameObject> arrowKeys;
    float accelSensibility = 10.0f;
    float accelSmooth = 0.5f;
    glm::vec3 curAc{0.0f};
    float GetAxisH = 0.0f;
    bool accelInput = false;
    std::vector<Ref<GameObject>> onScreenControls; // hidden while keys or a pad drive

    static void describe(Schema<InputSystem>& s);

    void Throttle();
    void ThrottleRelease();
    void Steer(bool state);
    void SteerRelease();
    void Brake(bool state);
    void ToggleReversing();

    // Keys and pads hide the on-screen controls that are shown (the wheel or the arrows,
    // and onScreenControls); showTouchControls brings back exactly those.
    void hideTouchControls();
    void showTouchControls();
    bool touchControlsHidden() const { return !hiddenByKeys_.empty(); }
    // The scheme in use, once the scene has started: 0 wheel, 1 arrows, 3 tilt, 4 keys or pad.
    int controlScheme() const;

    void start() override;
    void update() override;

  private:
    Routine create();
    void applyControlType(int type);
    MissingRefs missing_;
    std::vector<Ref<GameObject>> hiddenByKeys_;
    int scheme_ = -1; // not applied yet
};

} // namespace hb
