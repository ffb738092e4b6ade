/*
 * Feeds keys, touches and gamepad axes into the input scene and checks what reaches the steering
 * value, the gear, the truck and the HUD. Input passes through DesktopControls and InputSystem to
 * the VehicleController, so most checks allow an extra frame for a change to arrive. The
 * ControlType preference picks the on-screen steering, and several tests run under both schemes
 * because the keys must work the same in each.
 */
#include "driving/DesktopControls.hpp"
#include <algorithm>

#include "driving/InputSystem.hpp"
#include "driving_fixture.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

class DesktopControlsTest : public DrivingTest {
  protected:
    // The preference goes in before the load so that the scene starts with that scheme: 1 for the
    // arrow buttons, 0 for the wheel. Without a value, the store is left as it is.
    void start(std::optional<int> controlType) {
        if (controlType)
            prefs().WriteInt("ControlType", *controlType);
        load("input");
        frames(1);
    }
    // Each call already runs one frame, which counts towards the timings in the tests. The
    // assertion reports a key name the input service does not accept, but returns from this helper
    // only, not from the test.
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
    // Pressing a direction key changes gear by itself: Down selects reverse and gives negative
    // throttle, and Up goes back to forward without a separate gear key.
    EXPECT_TRUE(sys().reversing);
    EXPECT_EQ(at<Image>("/Hud/Reverse")->sprite, "gear_r");
    EXPECT_EQ(truck().throttle(), -1.0f);
    key("Down", false);
    key("Up", true);
    frames(1);
    EXPECT_FALSE(sys().reversing);
    EXPECT_EQ(truck().throttle(), 1.0f);
    key("Up", false);

    // R changes the gear alone, with no drive key held.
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

    // The on-screen button is held while Space is up. Over several frames the released key must
    // not keep clearing the brake that the button has set.
    at<Button>("/Hud/HandBrake")->setHeld(true);
    frames(5);
    EXPECT_TRUE(truck().handbrake());
}

// Keys turn at a steady rate and straighten at once: a tap is a small correction, a
// held key reaches full lock in under half a second, and letting go is straight again
// within a few frames. The arrow buttons on screen keep their own easing.
TEST_F(DesktopControlsTest, SteeringKeysTurnQuicklyAndStraightenQuicklyOnRelease) {
    for (int scheme : {1, 0}) {
        SCOPED_TRACE(scheme ? "arrow buttons" : "steering wheel");
        start(scheme);
        // start() loads the scene again for each scheme, so the component is looked up inside the
        // loop; a reference from the previous pass would point into the old scene.
        auto& controls = *at<DesktopControls>("/Rig");
        key("Right", true);
        // With the frame inside key() this is 0.06 s of holding, enough to steer visibly but well
        // short of full lock.
        frames(2); // a tap of a few frames
        const float tap = sys().steerInput;
        EXPECT_GT(tap, 0.1f);
        EXPECT_LT(tap, 0.5f);
        frames(20); // 0.4 s held
        EXPECT_EQ(sys().steerInput, 1.0f);
        key("Right", false);
        // Together with the frame in key() this makes ten frames. The key value has reached zero
        // by then, and steerInput is given one more frame to follow.
        frames(9); // 0.2 s after letting go
        EXPECT_EQ(controls.keySteer(), 0.0f);
        frames(1);
        EXPECT_EQ(sys().steerInput, 0.0f);

        // Across the centre at the faster rate: from full right to left lock in 0.5 s.
        key("Right", true);
        frames(20);
        key("Right", false);
        key("Left", true);
        // One frame in key() and 24 here are the 0.5 s for which Left is held.
        frames(24);
        EXPECT_EQ(sys().steerInput, -1.0f);
        key("Left", false);
    }
}

TEST_F(DesktopControlsTest, TheArrowButtonsOnScreenKeepTheirEasing) {
    start(1);
    at<Button>("/Hud/Arrows/Right")->setHeld(true);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seen.push_back(sys().steerInput);
    }
    // The first frame is the press itself; then the handler eases 10 % per 0.01 s.
    const auto first = std::find_if(seen.begin(), seen.end(), [](float v) { return v > 0.0f; });
    ASSERT_LE(std::distance(first, seen.end()), 4);
    ASSERT_GE(std::distance(first, seen.end()), 3);
    // Each frame closes a fifth of the remaining gap to 1: 0.2, then 0.2 + 0.8 x 0.2 = 0.36, then
    // 0.36 + 0.64 x 0.2 = 0.488.
    EXPECT_NEAR(first[0], 0.2f, 1e-6f);
    EXPECT_NEAR(first[1], 0.36f, 1e-6f);
    EXPECT_NEAR(first[2], 0.488f, 1e-6f);
}

TEST_F(DesktopControlsTest, TheStickSteersAndTheTriggersDriveAsFarAsTheyArePushed) {
    start(1);
    // Halfway means a dead zone of 0.19: (0.595 - 0.19) / (1 - 0.19) = 0.5, so steering is
    // rescaled from the edge of the zone and does not jump there.
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.595f); // halfway past the dead zone
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f);
    frames(2);
    EXPECT_NEAR(sys().steerInput, -0.5f, 1e-3f);
    EXPECT_NEAR(truck().throttle(), 0.5f, 1e-6f);
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    frames(10);
    EXPECT_EQ(sys().steerInput, 0.0f);
    EXPECT_EQ(truck().throttle(), 0.0f);
}

TEST_F(DesktopControlsTest, KeysHideTheTouchControlsAndATouchShowsThemAgain) {
    for (int scheme : {1, 0}) {
        SCOPED_TRACE(scheme ? "arrow buttons" : "steering wheel");
        start(scheme);
        const char* steering = scheme ? "/Hud/Arrows" : "/Hud/Wheel";
        const char* other = scheme ? "/Hud/Wheel" : "/Hud/Arrows";
        ASSERT_TRUE(shown(steering));
        in().tapKey("W");
        frames(2);
        EXPECT_FALSE(shown(steering));
        // The other scheme's control was hidden already and must not appear as a side effect.
        EXPECT_FALSE(shown(other));

        in().touchDown(3, {100.0f, 100.0f});
        frames(1);
        EXPECT_TRUE(shown(steering));
        EXPECT_FALSE(shown(other)); // the scheme's choice stands
        // Lifting the finger is not a reason to hide the controls again.
        in().touchUp(3);
        frames(1);
        EXPECT_TRUE(shown(steering));
    }
}

TEST_F(DesktopControlsTest, TheRestartKeyLoadsTheYardAfresh) {
    start(1);
    // Set by hand as a mark on the current scene; only a fresh load brings it back to false. sys()
    // looks the component up on each call, so the last check reads the new one.
    sys().reversing = true;
    in().tapKey("Backspace");
    frames(3);
    EXPECT_FALSE(sys().reversing);
}

TEST_F(DesktopControlsTest, PadTriggersDriveForwardAndBackward) {
    start(1);
    in().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    frames(2);
    EXPECT_EQ(truck().throttle(), 1.0f);
    // The right trigger is released before the left is pressed, with no frame between, so the
    // truck goes straight from full forward to full reverse.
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

    // The index must stay at 1: a blocked key press neither steps on nor returns to the first
    // camera.
    switcher.setAllowSwitch(false);
    in().tapKey("C");
    frames(2);
    EXPECT_EQ(switcher.index, 1);
}

} // namespace
} // namespace hb::test
