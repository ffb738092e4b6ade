/*
 * Feeds hand-built SDL events to Input::handleEvent and checks the keys, axes and touches they
 * turn into. Events wait for the next beginFrame, as direct calls do. Window coordinates, which
 * grow downwards, come out with y growing upwards, so tests that check positions set the screen
 * size first. A left mouse press also appears as a touch, next to real fingers.
 */
#include "platform/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hb {
namespace {

constexpr float dt = 1.0f / 60.0f;

// Zero-initialising the event leaves the fields not set here at 0. A non-zero repeat marks a
// key-down that the system generated because the key is being held.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// The position and the relative motion are passed separately and need not agree; the mouse axes
// are checked against the relative part.
SDL_Event motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(InputSdlEvents, KeysIgnoreAutoRepeat) {
    Input in;
    in.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    in.beginFrame(dt);
    EXPECT_TRUE(in.getKeyDown("LeftShift"));
    in.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, 1));
    in.beginFrame(dt);
    EXPECT_FALSE(in.getKeyDown("LeftShift"));
    EXPECT_TRUE(in.getKey("LeftShift"));
    in.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    in.beginFrame(dt);
    EXPECT_TRUE(in.getKeyUp("LeftShift"));
}

TEST(InputSdlEvents, WindowYIsFlippedSoUpIsPositive) {
    Input in;
    in.setScreenSize(800, 600);
    in.handleEvent(motion(100, 500, 3, -7));
    in.beginFrame(dt);
    // y is 600 - 500 = 100. The motion of -7 is flipped as well and scaled by 0.1, giving 0.7.
    EXPECT_EQ(in.mousePosition(), glm::vec2(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.3f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 0.7f);

    in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 580));
    in.beginFrame(dt);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(120.0f, 20.0f));
}

TEST(InputSdlEvents, SyntheticMouseFromTouchIsIgnored) {
    Input in;
    // SDL marks mouse events it makes up from touches with this id. Taking them in would count the
    // same finger twice.
    in.handleEvent(motion(10, 10, 5, 5, SDL_TOUCH_MOUSEID));
    in.beginFrame(dt);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
}

TEST(InputSdlEvents, RealFingersGetSmallIdsInPixels) {
    Input in;
    in.setScreenSize(1000, 500);
    in.handleEvent(finger(SDL_FINGERDOWN, 987654, 0.25f, 0.2f));
    in.handleEvent(finger(SDL_FINGERDOWN, 123, 0.75f, 0.2f));
    in.beginFrame(dt);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
    EXPECT_EQ(in.getTouch(1).fingerId, 1);
    // x is 0.25 * 1000 = 250, and y is flipped: (1 - 0.2) * 500 = 400.
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(250.0f, 400.0f));

    in.handleEvent(finger(SDL_FINGERMOTION, 123, 0.8f, 0.2f));
    in.handleEvent(finger(SDL_FINGERUP, 987654, 0.25f, 0.2f));
    in.beginFrame(dt);
    // A lifted finger stays in the list for one frame with phase Ended, so it still holds index 0
    // here.
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Moved);
    // The move from 0.75 to 0.8 of a 1000-pixel width is 50 pixels.
    EXPECT_NEAR(in.getTouch(1).deltaPosition.x, 50.0f, 1e-3f);

    // A new finger takes the lowest free id again.
    in.beginFrame(dt);
    in.handleEvent(finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
    in.beginFrame(dt);
    ASSERT_EQ(in.touchCount(), 2);
    // The list index and the finger id differ now: the finger still down comes first with id 1,
    // and the new one follows with the freed id 0.
    EXPECT_EQ(in.getTouch(1).fingerId, 0);
}

TEST(InputSdlEvents, GamepadAxisAndButtons) {
    Input in;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 32767;
    in.handleEvent(axis);
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    in.handleEvent(press);
    in.beginFrame(dt);
    // Full deflection is 32767 and reads as 1 straight away, with no easing.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(in.getKeyDown("Gamepad A"));
}

TEST(InputSdlEvents, FocusLossEndsTheMouseTouch) {
    Input in;
    in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    in.beginFrame(dt);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up event follows; the focus loss alone has to release the button and end its
    // touch.
    in.handleEvent(focus);
    in.beginFrame(dt);
    EXPECT_TRUE(in.getMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
}

} // namespace
} // namespace hb
