/*
 * Checks how mouse, key and finger events become the touches that game code reads. Tests send
 * events, call beginFrame(), then read each touch's phase and its movement since the frame before.
 * A touch that ends stays listed for one frame as Ended and is gone in the next. With the mouse,
 * the left button acts as finger 0 and Ctrl adds finger 1; the last test sends finger events
 * directly.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

namespace hb {
namespace {

constexpr float dt = 1.0f / 60.0f;

class MouseTouch : public ::testing::Test {
  protected:
    void SetUp() override {
        // Puts the pointer in place in a frame of its own, so that a later press begins at (200,
        // 300) with no movement left over.
        in.moveMouse({200.0f, 300.0f});
        in.beginFrame(dt);
    }
    void frame() { in.beginFrame(dt); }
    Input in;
};

TEST_F(MouseTouch, HeldLeftButtonIsTouchZeroThroughItsPhases) {
    EXPECT_EQ(in.touchCount(), 0);

    in.setMouseButton(0, true);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(0.0f));

    in.moveMouse({210.0f, 296.0f});
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    // Movement is the new position minus the last one: 210 - 200 = 10 and 296 - 300 = -4.
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(10.0f, -4.0f));

    frame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(0.0f));

    in.moveMouse({212.0f, 296.0f});
    in.setMouseButton(0, false);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    // A move in the same frame as the release is not lost: the ended touch still reports 212 - 210
    // = 2.
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(2.0f, 0.0f));

    frame();
    EXPECT_EQ(in.touchCount(), 0);
}

// Press and release both arrive before one frame. The touch begins in that frame and its end waits
// for the next, so code that looks once per frame meets both phases.
TEST_F(MouseTouch, ClickWithinOneFrameBeginsThenEnds) {
    in.setMouseButton(0, true);
    in.setMouseButton(0, false);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(MouseTouch, CtrlAddsASecondTouchMirroredAroundThePressPoint) {
    in.setKey("Left Ctrl", true);
    in.setMouseButton(0, true);
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(1).fingerId, 1);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(1).position, glm::vec2(200.0f, 300.0f));

    // Spreading: the fingers move in opposite directions by the same amount.
    in.moveMouse({204.0f, 300.0f});
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(4.0f, 0.0f));
    EXPECT_EQ(in.getTouch(1).deltaPosition, glm::vec2(-4.0f, 0.0f));
    // The second finger is the pointer mirrored in the press point: 2 * 200 - 204 = 196.
    EXPECT_EQ(in.getTouch(1).position, glm::vec2(196.0f, 300.0f));
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Moved);

    // Letting go of Ctrl lifts only the mirrored finger.
    in.setKey("Left Ctrl", false);
    frame();
    // The lifted finger still counts in this frame, so code must check the phase and not just the
    // number of touches.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Ended);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
}

TEST_F(MouseTouch, CtrlDuringADragMirrorsAroundTheOriginalPress) {
    in.setMouseButton(0, true);
    frame();
    in.moveMouse({230.0f, 300.0f});
    frame();
    in.setKey("Right Ctrl", true);
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Began);
    // The mirror centre stays at the press, x = 200, and not at 230 where the pointer was when
    // Ctrl went down: 2 * 200 - 230 = 170.
    EXPECT_EQ(in.getTouch(1).position, glm::vec2(170.0f, 300.0f));
    // Releasing the button ends both fingers at once.
    in.setMouseButton(0, false);
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Ended);
}

TEST_F(MouseTouch, EmulationCanBeSwitchedOff) {
    in.mouseEmulatesTouch = false;
    in.setMouseButton(0, true);
    frame();
    // The flag governs the touches only; the button itself still reads as held.
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, FingersFromCodeKeepTheirOrderAndMoveIndependently) {
    Input in;
    in.touchDown(0, {10.0f, 10.0f});
    in.touchDown(1, {50.0f, 10.0f});
    in.beginFrame(dt);
    ASSERT_EQ(in.touchCount(), 2);

    in.touchMove(1, {58.0f, 10.0f});
    in.touchUp(0);
    in.beginFrame(dt);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Moved);
    // Finger 1 moves by 58 - 50 = 8 in the same frame in which finger 0 lifts, and neither event
    // disturbs the other.
    EXPECT_EQ(in.getTouch(1).deltaPosition, glm::vec2(8.0f, 0.0f));

    in.beginFrame(dt);
    ASSERT_EQ(in.touchCount(), 1);
    // Once finger 0 is gone, finger 1 moves up to index 0. An index is therefore no lasting name
    // for a finger; code that follows one across frames must go by fingerId.
    EXPECT_EQ(in.getTouch(0).fingerId, 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);

    // Events for a finger that is not down change nothing.
    in.touchMove(7, {1.0f, 1.0f});
    in.touchUp(7);
    in.beginFrame(dt);
    EXPECT_EQ(in.touchCount(), 1);
}

} // namespace
} // namespace hb
