/*
 * Drives the orbit camera through simulated touches and scrolling, then compares its yaw, pitch,
 * distance and position with worked values. DragCamera is the gate: input counts only while it has
 * dragging switched on. Limits are applied during a frame, so each input is followed by at least
 * one frame before its result is read.
 */
#include "driving/CameraMove.hpp"

#include <glm/gtc/quaternion.hpp>

#include "driving/DragCamera.hpp"
#include "driving_fixture.hpp"

namespace hb::test {
namespace {

TEST(CameraMoveClampAngle, FoldsOneTurnThenClamps) {
    // Only one turn is folded: 725 becomes 365 and clamps to 80, where full folding would give 5
    // and clamp to 10. -400 becomes -40, which clamps to 10 here but passes unchanged through the
    // wider range below.
    struct Case {
        float angle, expected;
    } cases[] = {{85, 80}, {45, 45}, {-400, 10}, {370, 10}, {-360, 10}, {5, 10}, {725, 80}};
    for (const Case& c : cases)
        EXPECT_EQ(CameraMove::ClampAngle(c.angle, 10, 80), c.expected) << c.angle;
    EXPECT_EQ(CameraMove::ClampAngle(-400, -90, 90), -40);
}

// The orbit camera starts pitched 20 degrees; the truck ("Player") stands at (4, 0, 10).
class CameraMoveTest : public DrivingTest {
  protected:
    void SetUp() override {
        load("orbit");
        // Sixteen frames of 0.02 s make 0.32 s, just past the start-up.
        frames(16); // past the 0.3 s start-up
    }
    CameraMove& cam() { return *at<CameraMove>("/Camera-4-Orbit"); }
    Transform& camera() { return path("/Camera-4-Orbit")->transform(); }
    void drag(bool on) { at<DragCamera>("/DragArea")->EnableDrag(on); }
};

TEST_F(CameraMoveTest, AfterStartUpItOrbitsThePlayerFromTheGivenYaw) {
    EXPECT_EQ(cam().target.get(), path("/Truck"));
    EXPECT_EQ(cam().x, -15.0f);
    EXPECT_NEAR(cam().y, 20.0f, 1e-3f);
}

TEST_F(CameraMoveTest, WithoutDragNothingMovesWhateverTheTouches) {
    const glm::vec3 before = camera().position();
    in().touchDown(0, {100, 100});
    frames(1);
    in().touchMove(0, {300, 140});
    in().scroll(5);
    frames(1);
    EXPECT_EQ(camera().position(), before);
    EXPECT_EQ(cam().x, -15.0f);
    EXPECT_EQ(cam().distance, 1.0f);
}

TEST_F(CameraMoveTest, DraggingPlacesTheCameraOnTheOrbitAndTurnsIt) {
    drag(true);
    frames(1);
    const glm::quat r = quatFromEuler({cam().y, -15.0f, 0.0f});
    // The expected point lies one unit behind the target along the view direction, raised by 0.5.
    const glm::vec3 p = r * glm::vec3(0, 0, -1.0f) + glm::vec3(4, 0, 10) + glm::vec3(0, 0.5f, 0);
    EXPECT_LT(glm::distance(camera().position(), p), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::abs(glm::dot(camera().rotation(), r)), 0.99999f);

    in().touchDown(0, {100, 100});
    // This frame registers where the finger started; the move after it then counts as 10 pixels,
    // at 3.5 degrees each.
    frames(1);
    in().touchMove(0, {110, 100}); // 10 pixels right
    frames(1);
    EXPECT_NEAR(cam().x, -15.0f + 35.0f, 1e-4f);

    // The pitch would reach 20 + 75 = 95.
    in().touchMove(0, {110, 50}); // 50 pixels down: pitch up by 75, clamped at 80
    frames(1);
    EXPECT_EQ(cam().y, 80.0f);
}

TEST_F(CameraMoveTest, TheScrollWheelZoomsWithinItsLimits) {
    drag(true);
    in().scroll(5); // axis 0.5
    frames(1);
    EXPECT_FLOAT_EQ(cam().distance, 1.5f);
    // Back to the middle, so that the large scroll has room to overshoot the limit.
    cam().distance = 1.0f;
    in().scroll(50);
    frames(1);
    EXPECT_EQ(cam().distance, 1.5f);
    in().scroll(-50);
    frames(1);
    EXPECT_EQ(cam().distance, 0.5f);
}

TEST_F(CameraMoveTest, SpreadingTwoFingersMovesOutByTheirRelativeMovement) {
    drag(true);
    cam().pinchSpeed = 1.0f;
    in().touchDown(0, {500, 400});
    in().touchDown(1, {700, 400});
    frames(1);
    in().touchMove(0, {496, 400});
    in().touchMove(1, {704, 400});
    frames(1);
    // The gap grows from 200 to 208 pixels, and at speed 1 those 8 pixels add 0.8 to the starting
    // 1.0.
    EXPECT_NEAR(cam().distance, 1.8f, 1e-5f); // not clamped until the next frame
    EXPECT_EQ(cam().lastDist, 208.0f);
    frames(1);
    EXPECT_EQ(cam().distance, 1.5f);

    in().touchMove(0, {500, 400}); // closing them again brings it in
    in().touchMove(1, {700, 400});
    frames(1);
    // The closing pinch starts from the clamped distance: 1.5 - 0.8 = 0.7.
    EXPECT_NEAR(cam().distance, 0.7f, 1e-5f);

    // At speed zero even a gap that doubles from 200 to 400 must leave the distance alone.
    cam().pinchSpeed = 0.0f;
    in().touchMove(0, {400, 400});
    in().touchMove(1, {800, 400});
    frames(1);
    EXPECT_NEAR(cam().distance, 0.7f, 1e-5f);
}

TEST_F(CameraMoveTest, AFollowSpeedOfZeroNeverMovesTheCamera) {
    cam().cameraSpeed = 0;
    const glm::vec3 before = camera().position();
    drag(true);
    frames(5);
    EXPECT_EQ(camera().position(), before);
}

TEST_F(CameraMoveTest, DragCameraFindsTheOrbitCameraByName) {
    EXPECT_EQ(at<DragCamera>("/DragArea")->cm.get(), &cam());
    drag(true);
    EXPECT_TRUE(cam().canDrag);
    drag(false);
    EXPECT_FALSE(cam().canDrag);
}

// The only camera in this scene has another name, so DragCamera must not adopt it. EnableDrag can
// still be called after the switch-off and must leave that camera's canDrag false.
TEST_F(DrivingTest, WithoutAnOrbitCameraDragCameraSwitchesItselfOff) {
    load("orbit_none");
    frames(1);
    auto& d = *at<DragCamera>("/DragArea");
    EXPECT_FALSE(d.enabled());
    d.EnableDrag(true);
    EXPECT_FALSE(at<CameraMove>("/NotTheOrbitCamera")->canDrag);
}

TEST_F(DrivingTest, InTheGarageTheOrbitKeepsItsConfiguredTarget) {
    load("orbit_garage");
    frames(30);
    auto& c = *at<CameraMove>("/Camera-4-Orbit");
    EXPECT_EQ(c.target.get(), path("/Showroom"));
    EXPECT_EQ(c.x, -15.0f);
    frames(150); // three seconds without input: the showroom view does not swing round
    EXPECT_EQ(c.x, -15.0f);
}

} // namespace
} // namespace hb::test
