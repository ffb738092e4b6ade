#include "driving/DesktopControls.hpp"

#include "driving/InputSystem.hpp"
#include "driving_fixture.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

class DesktopControlsTest : public DrivingTest {
  protected:
    void start(std::optional<int> controlType) {
        if (controlType)
            prefs().WriteInt("ControlType", *controlType);
        load("input");
        frames(1);
    }
    void key(const char* name, bool down) {
        ASSERT_TRUE(in().setKey(name, down)) << name;
        frames(1);
    }
    InputSystem& sys() { return *at<InputSystem>("/Rig"); }
    VehicleController& truck() { return *at<VehicleController>("/Truck"); }
};

TEST_F(DesktopControlsTest, ForwardAndBackwardKeysPickTheGearAndDrive) {
    start(1);
    key("W", true);
    frames(1);
    EXPECT_EQ(truck().throttle(), 1.0f);
    key("W", false);
    frames(1);
    EXPECT_EQ(truck().throttle(), 0.0f);

    key("Down", true);
    frames(1);
    EXPECT_TRUE(sys().reversing);
    EXPECT_EQ(at<Image>("/Hud/Reverse")->sprite, "gear_r");
    EXPECT_EQ(truck().throttle(), -1.0f);
    key("Down", false);
    key("Up", true);
    frames(1);
    EXPECT_FALSE(sys().reversing);
    EXPECT_EQ(truck().throttle(), 1.0f);
    key("Up", false);

    in().tapKey("R");
    frames(2);
    EXPECT_TRUE(sys().reversing);
}

TEST_F(DesktopControlsTest, SpaceIsTheHandBrakeAndLeavesTheScreenButtonAlone) {
    start(1);
    key("Space", true);
    frames(1);
    EXPECT_TRUE(truck().handbrake());
    key("Space", false);
    frames(1);
    EXPECT_FALSE(truck().handbrake());

    at<Button>("/Hud/HandBrake")->setHeld(true);
    frames(5);
    EXPECT_TRUE(truck().handbrake());
}

TEST_F(DesktopControlsTest, WithArrowButtonsTheSteeringKeysEaseLikeTheButtons) {
    start(1);
    in().setKey("Right", true);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        seen.push_back(sys().steerInput);
    }
    EXPECT_NEAR(seen[0], 0.2f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.36f, 1e-6f);
    EXPECT_NEAR(seen[2], 0.488f, 1e-6f);
    key("Right", false);
    EXPECT_EQ(sys().steerInput, 0.0f);
}

TEST_F(DesktopControlsTest, WithTheSteeringWheelTheKeysTurnTheWheelOnScreen) {
    start(std::nullopt);
    auto& wheel = *at<SteeringWheel>("/Hud/Wheel");
    key("A", true);
    frames(30);
    EXPECT_TRUE(wheel.holding());
    EXPECT_EQ(wheel.value(), -1.0f);
    EXPECT_EQ(sys().steerInput, -1.0f);
    key("A", false);
    EXPECT_FALSE(wheel.holding());
    frames(50); // 200 degrees at 300 per second
    EXPECT_EQ(wheel.value(), 0.0f);
    EXPECT_EQ(sys().steerInput, 0.0f);
}

TEST_F(DesktopControlsTest, PadTriggersDriveForwardAndBackward) {
    start(1);
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    frames(2);
    EXPECT_EQ(truck().throttle(), 1.0f);
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    frames(2);
    EXPECT_TRUE(sys().reversing);
    EXPECT_EQ(truck().throttle(), -1.0f);
}

TEST_F(DesktopControlsTest, TheCameraKeyStepsTheCameraSwitcherWhenAllowed) {
    start(1);
    auto& switcher = *at<CameraSwitcher>("/Cameras");
    EXPECT_TRUE(shown("/Cameras/Chase"));
    in().tapKey("C");
    frames(2);
    EXPECT_EQ(switcher.index, 1);
    EXPECT_TRUE(shown("/Cameras/Top"));
    EXPECT_FALSE(shown("/Cameras/Chase"));

    switcher.setAllowSwitch(false);
    in().tapKey("C");
    frames(2);
    EXPECT_EQ(switcher.index, 1);
}

} // namespace
} // namespace hb::test
