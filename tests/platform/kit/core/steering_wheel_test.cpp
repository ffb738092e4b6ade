#include "platform/kit/core/steering_wheel.hpp"

#include "kit_fixture.hpp"

namespace hb::test {
namespace {

// The wheel covers the top-left 400 x 400 reference pixels; on a 1920 x 1080 window its
// centre is at (200, 880) in input coordinates (origin bottom left).
class SteeringWheelTest : public KitTest {
  protected:
    void SetUp() override {
        in().setScreenSize(1920, 1080);
        load("wheel");
        frames(1);
    }
    SteeringWheel& wheel() { return *at<SteeringWheel>("/Wheel"); }
    static constexpr glm::vec2 centre{200.0f, 880.0f};
};

TEST_F(SteeringWheelTest, DraggingRoundTheCentreTurnsTheWheelClockwiseToTheRight) {
    in().touchDown(5, centre + glm::vec2(100, 0));
    frames(1);
    EXPECT_TRUE(wheel().dragging());
    in().touchMove(5, centre + glm::vec2(0, -100)); // a quarter turn clockwise on screen
    frames(1);
    EXPECT_NEAR(wheel().angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel().value(), 0.5f, 1e-5f);

    // On past the left side, where the pointer's angle jumps from +180 to -180: the
    // wheel keeps turning the same way and stops at full lock.
    in().touchMove(5, centre + glm::vec2(-100, 0));
    frames(1);
    in().touchMove(5, centre + glm::vec2(0, 100));
    frames(1);
    EXPECT_NEAR(wheel().angle(), 180.0f, 1e-3f);
    EXPECT_EQ(wheel().value(), 1.0f);

    // Past the lock the wheel does not wind up: turning back a quarter turn unwinds it
    // at once.
    in().touchMove(5, centre + glm::vec2(-100, 0));
    frames(1);
    EXPECT_NEAR(wheel().angle(), 90.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, ReleasedTheWheelTurnsBackAtItsReturnSpeed) {
    in().touchDown(1, centre + glm::vec2(0, 100));
    frames(1);
    in().touchMove(1, centre + glm::vec2(-100, 0)); // a quarter turn anticlockwise
    frames(1);
    ASSERT_NEAR(wheel().angle(), -90.0f, 1e-3f);
    in().touchUp(1);
    frames(1, 0.1); // the frame the finger lifts already counts as released
    EXPECT_FALSE(wheel().dragging());
    EXPECT_NEAR(wheel().angle(), -60.0f, 1e-3f);
    frames(10, 0.1);
    EXPECT_EQ(wheel().angle(), 0.0f);
}

TEST_F(SteeringWheelTest, TouchesOutsideTheFaceDoNotTakeTheWheel) {
    in().touchDown(2, centre + glm::vec2(150, 150)); // inside the square, outside the circle
    frames(1);
    EXPECT_FALSE(wheel().dragging());
    in().touchDown(3, {1000.0f, 500.0f});
    frames(1);
    in().touchMove(3, {1000.0f, 300.0f});
    frames(1);
    EXPECT_EQ(wheel().angle(), 0.0f);
}

TEST_F(SteeringWheelTest, HeldByKeysTheWheelStaysUntilReleased) {
    wheel().holdAt(-0.5f);
    frames(5, 0.1);
    EXPECT_EQ(wheel().value(), -0.5f);
    wheel().holdAt(3.0f);
    EXPECT_EQ(wheel().value(), 1.0f);
    wheel().release();
    frames(1, 0.1);
    EXPECT_NEAR(wheel().angle(), 150.0f, 1e-3f);
}

} // namespace
} // namespace hb::test
