/*
 * Checks how the player's controls become steering, throttle and handbrake on the vehicle. The
 * tests load a scene, mostly through start(), then work a button, the steering wheel, the tilt or
 * a handler directly, and compare InputSystem's fields with what the truck received. Timing is
 * counted in frames: the vehicle is found at the end of the first one, and what a held button sets
 * reaches the truck one frame later.
 */
#include "driving/InputSystem.hpp"

#include "driving_fixture.hpp"
#include "platform/kit/core/steering_wheel.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

class InputSystemTest : public DrivingTest {
  protected:
    // Loads the rig with this "ControlType" (none: absent) and runs the first frame, at
    // whose end the vehicle is found.
    void start(std::optional<int> controlType) {
        // Written before the scene loads, so the value is in place when the first frame runs.
        // Without a value the key is not touched at all, which is how the absent case arises.
        if (controlType)
            prefs().WriteInt("ControlType", *controlType);
        load("input");
        frames(1);
    }
    InputSystem& sys() { return *at<InputSystem>("/Rig"); }
    VehicleController& truck() { return *at<VehicleController>("/Truck"); }
    void hold(const std::string& button, bool down) {
        at<Button>("/Hud/" + button)->setHeld(down);
        frames(1);
    }
};

TEST_F(InputSystemTest, TheStoredControlSchemeShowsItsControls) {
    struct Case {
        std::optional<int> type;
        bool wheel, arrows, wheelControl, tilt;
    } cases[] = {{std::nullopt, true, false, true, false},
                 {0, true, false, true, false},
                 {1, false, true, false, false},
                 {3, false, false, false, true},
                 {2, true, true, false, false}}; // left as the scene has them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? std::to_string(*c.type) : "absent");
        // The absent case writes nothing itself, so it needs a store that holds no earlier
        // ControlType.
        PrefsStore::Install(nullptr);
        start(c.type);
        EXPECT_EQ(shown("/Hud/Wheel"), c.wheel);
        EXPECT_EQ(shown("/Hud/Arrows"), c.arrows);
        EXPECT_EQ(sys().sWheelControl, c.wheelControl);
        EXPECT_EQ(sys().accelInput, c.tilt);
        EXPECT_EQ(sys().controller.get(), &truck());
        EXPECT_EQ(sys().controllType, InputType::Mobile);
    }
}

TEST_F(InputSystemTest, NothingReachesTheVehicleBeforeTheEndOfTheFirstFrame) {
    load("input_first_frame");
    auto& s = *at<InputSystem>("/Rig");
    auto& v = *at<VehicleController>("/Truck");
    s.ThrottleRelease(); // still Keyboard: the release does nothing
    EXPECT_EQ(s.motorInput, 1.0f);
    frames(1);
    // motorInput was already 1 during the first frame, yet the throttle is still 0: that frame
    // finds the vehicle and switches to Mobile, and the second one sends the input.
    EXPECT_EQ(v.throttle(), 0.0f);
    EXPECT_EQ(s.controllType, InputType::Mobile);
    frames(1);
    EXPECT_EQ(v.throttle(), 1.0f);
    s.ThrottleRelease();
    frames(1);
    EXPECT_EQ(v.throttle(), 0.0f);
}

TEST_F(InputSystemTest, HeldArrowsEaseTheSteeringTowardFullLock) {
    start(1);
    at<Button>("/Hud/Arrows/Right")->setHeld(true);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        seen.push_back(sys().steerInput);
    }
    // Each frame closes a fifth of the gap to 1: 0 + 1 * 0.2 = 0.2, then 0.2 + 0.8 * 0.2 = 0.36,
    // then 0.36 + 0.64 * 0.2 = 0.488. Letting go does not ease back; the steering is 0 at once.
    EXPECT_NEAR(seen[0], 0.2f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.36f, 1e-6f);
    EXPECT_NEAR(seen[2], 0.488f, 1e-6f);
    hold("Arrows/Right", false);
    EXPECT_EQ(sys().steerInput, 0.0f);

    // The left arrow mirrors it, from where the steering stands.
    sys().steerInput = 0.488f;
    at<Button>("/Hud/Arrows/Left")->setHeld(true);
    frames(1);
    EXPECT_NEAR(sys().steerInput, 0.488f + (-1.0f - 0.488f) * 0.2f, 1e-6f);
    // The rig comes before the arrows in the scene: the vehicle gets what the arrow set
    // in the frame before.
    const float sent = sys().steerInput;
    frames(1);
    EXPECT_EQ(truck().steer(), sent);
}

TEST_F(InputSystemTest, PedalsBrakeAndReverseReachTheVehicle) {
    start(1);
    hold("Gas", true);
    // hold() has already run the frame in which the button sets the input; this further frame
    // carries it to the truck.
    frames(1);
    EXPECT_EQ(truck().throttle(), 1.0f);
    hold("HandBrake", true);
    frames(1);
    EXPECT_TRUE(truck().handbrake());
    hold("HandBrake", false);
    hold("Gas", false);
    frames(1);
    EXPECT_FALSE(truck().handbrake());
    EXPECT_EQ(truck().throttle(), 0.0f);

    ASSERT_TRUE(at<Button>("/Hud/Reverse")->click());
    frames(1);
    EXPECT_TRUE(sys().reversing);
    EXPECT_EQ(at<Image>("/Hud/Reverse")->sprite, "gear_r");
    hold("Gas", true);
    frames(1);
    EXPECT_EQ(truck().throttle(), -1.0f);
    hold("Gas", false);

    ASSERT_TRUE(at<Button>("/Hud/Reverse")->click());
    frames(1);
    EXPECT_FALSE(sys().reversing);
    EXPECT_EQ(at<Image>("/Hud/Reverse")->sprite, "gear_d");
}

TEST_F(InputSystemTest, AHeldThrottleKeepsItsDirectionUntilPressedAgain) {
    start(1);
    // The sign is chosen when Throttle() is called, from the direction set at that moment.
    // Toggling leaves motorInput at 1 until the next Throttle() makes it -1.
    sys().Throttle();
    sys().ToggleReversing();
    EXPECT_EQ(sys().motorInput, 1.0f);
    sys().Throttle();
    EXPECT_EQ(sys().motorInput, -1.0f);
}

TEST_F(InputSystemTest, TheSteeringWheelOverridesTheSteeringButtons) {
    start(std::nullopt);
    at<SteeringWheel>("/Hud/Wheel")->holdAt(0.5f);
    // The wheel's 0.5 replaces what this call set before the truck is steered, so a single frame
    // is enough for both checks.
    sys().Steer(false);
    frames(1);
    EXPECT_EQ(sys().steerInput, 0.5f);
    EXPECT_EQ(truck().steer(), 0.5f);
}

TEST_F(InputSystemTest, TiltClosesFourPercentOfTheGapPerFrameAndSaturates) {
    start(3);
    in().setAcceleration(glm::vec3(0.05f, 0.0f, -1.0f));
    frames(1);
    // curAc starts at zero and the gap shrinks to 0.96 of itself per frame: x is 0.002 after one
    // frame and 0.05 * (1 - 0.9216) = 0.00392 after two, which steers by 0.0392.
    EXPECT_NEAR(sys().curAc.x, 0.05f * 0.04f, 1e-7f);
    EXPECT_NEAR(sys().curAc.z, -0.04f, 1e-7f);
    frames(1);
    EXPECT_NEAR(sys().curAc.x, 0.05f * (1.0f - 0.96f * 0.96f), 1e-7f);
    EXPECT_NEAR(sys().steerInput, 10.0f * sys().curAc.x, 1e-6f);
    frames(300);
    EXPECT_NEAR(sys().GetAxisH, 0.5f, 1e-3f);
    EXPECT_NEAR(truck().steer(), 0.5f, 1e-3f);

    in().setAcceleration(glm::vec3(0.2f, 0.0f, -1.0f));
    frames(100);
    // Ten times a tilt near 0.2 would be almost 2, so the result is clamped to full lock.
    EXPECT_EQ(sys().steerInput, 1.0f);
    in().setAcceleration(glm::vec3(0.0f, 0.0f, -1.0f));
    frames(500);
    EXPECT_NEAR(sys().steerInput, 0.0f, 1e-6f);
}

TEST_F(InputSystemTest, WithoutAVehicleOrReverseImageTheHandlersStillWork) {
    load("input_bare");
    frames(3);
    auto& s = *at<InputSystem>("/Rig");
    EXPECT_EQ(s.controller.get(), nullptr);
    s.ToggleReversing();
    s.Throttle();
    EXPECT_EQ(s.motorInput, -1.0f);
    s.ThrottleRelease();
    EXPECT_EQ(s.motorInput, 0.0f);
    s.Brake(true);
    EXPECT_TRUE(s.handBrake);
    // Input is now set but there is no vehicle to send it to; the frame must get through that as
    // well.
    frames(1);
}

TEST_F(InputSystemTest, AWheelSchemeWithoutAWheelIsLoggedOnce) {
    load("input_first_frame"); // ControlType absent, no steeringWheel configured
    frames(10);
    const auto lines = newLog();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "InputSystem on Rig: steeringWheel is not set"), 1);
}

} // namespace
} // namespace hb::test
