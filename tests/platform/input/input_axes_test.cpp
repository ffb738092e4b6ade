/*
 * Drives Input with simulated keys, stick, mouse and accelerometer values and checks the axis
 * values that come out. Input is queued first and takes effect at the next beginFrame, whose dt
 * sets how far a key-driven axis moves. Stick and mouse values are expected at once, without
 * easing. State carries over from frame to frame, so the order of the steps in a test matters.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hb {
namespace {

// One step per row: which keys change before the frame, and the axis value after it.
struct Step {
    const char* press;
    const char* release;
    float expected;
};

// Key changes go in before beginFrame, so a row's expected value already includes one step of
// easing. A null press or release leaves the keys as they were, which lets a row simply pass time.
// The frame number in the message is the row's index from 0.
void runSteps(Input& in, const char* axis, float dt, const std::vector<Step>& steps) {
    int frame = 0;
    for (const auto& s : steps) {
        if (s.press)
            in.setKey(s.press, true);
        if (s.release)
            in.setKey(s.release, false);
        in.beginFrame(dt);
        EXPECT_NEAR(in.getAxis(axis), s.expected, 1e-5f) << axis << " frame " << frame;
        ++frame;
    }
}

// At 3 units per second a 0.1 s frame moves the axis by 0.3. The fourth row stops at 1.0 instead
// of 1.2, and the last stops at 0 instead of passing to -0.2.
TEST(InputAxes, HorizontalEasesInAndFallsBackAtThreeUnitsPerSecond) {
    Input in;
    runSteps(in, "Horizontal", 0.1f,
             {{"D", nullptr, 0.3f},
              {nullptr, nullptr, 0.6f},
              {nullptr, nullptr, 0.9f},
              {nullptr, nullptr, 1.0f},
              {nullptr, nullptr, 1.0f},
              {nullptr, "D", 0.7f},
              {nullptr, nullptr, 0.4f},
              {nullptr, nullptr, 0.1f},
              {nullptr, nullptr, 0.0f}});
}

TEST(InputAxes, ReversingSnapsThroughZero) {
    Input in;
    runSteps(in, "Horizontal", 0.1f,
             {{"Right", nullptr, 0.3f},
              {nullptr, nullptr, 0.6f},
              // Left pressed, Right let go: jumps to 0, then eases toward -1.
              {"Left", "Right", -0.3f},
              {nullptr, nullptr, -0.6f}});
}

// Defining an axis under an existing name takes the place of the built-in one. With snap off, the
// reversal continues from the current value: 0.6 - 0.3 = 0.3, then 0, where the snapping axis
// would already read -0.3.
TEST(InputAxes, WithoutSnapReversalEasesThroughZero) {
    Input in;
    AxisDef def;
    def.name = "Horizontal";
    def.positive = {buttonFromName("D")};
    def.negative = {buttonFromName("A")};
    def.snap = false;
    in.defineAxis(def);
    runSteps(in, "Horizontal", 0.1f,
             {{"D", nullptr, 0.3f},
              {nullptr, nullptr, 0.6f},
              {"A", "D", 0.3f},
              {nullptr, nullptr, 0.0f}});
}

TEST(InputAxes, OpposingKeysCancelAndRawIgnoresSmoothing) {
    Input in;
    in.setKey("W", true);
    in.beginFrame(0.1f);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(in.getAxis("Vertical"), 0.3f, 1e-6f);
    // W is still held, so the raw value is 1 - 1 = 0, and the smoothed one falls from 0.3 to 0 in
    // one step.
    in.setKey("S", true);
    in.beginFrame(0.1f);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.0f);
    EXPECT_NEAR(in.getAxis("Vertical"), 0.0f, 1e-6f);
}

TEST(InputAxes, StickWinsWhenDeflectedFurtherAndHasADeadZone) {
    Input in;
    in.setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    in.beginFrame(0.1f);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f) << "inside the dead zone";

    in.setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    // SDL reports a stick pushed forward as negative y, so the vertical axis has to flip the sign
    // to read +1.
    in.setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f); // stick pushed forward
    in.setKey("D", true);
    in.beginFrame(0.1f);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    // The raw key value is also of size 1, so on equal deflection the stick is the one that
    // counts.
    EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);

    in.setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    in.beginFrame(0.1f);
    // The key's own value kept easing while the stick covered it: 0.3 in the previous frame, 0.6
    // now.
    EXPECT_NEAR(in.getAxis("Horizontal"), 0.6f, 1e-5f) << "keys took over, still easing";
}

TEST(InputAxes, MouseAxesReportThisFrameOnly) {
    Input in;
    in.moveMouse({100.0f, 100.0f});
    // This frame takes in the starting position, so the next one measures movement from (100,
    // 100).
    in.beginFrame(0.02f);
    in.moveMouse({110.0f, 95.0f});
    in.moveMouse({120.0f, 90.0f});
    in.scroll(5.0f);
    in.beginFrame(0.02f);
    // Both moves in the frame add up: 20 pixels across and -10 down, each scaled by 0.1. The
    // scroll of 5 is scaled the same way.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.5f);
    in.beginFrame(0.02f);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.getAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(in.getAxis("No Such Axis"), 0.0f);
}

TEST(InputAxes, LockedCursorStaysPutWhileMouseAxesMove) {
    Input in;
    in.moveMouse({50.0f, 60.0f});
    in.beginFrame(0.02f);
    in.setCursorLocked(true);
    EXPECT_TRUE(in.cursorLocked());
    in.moveMouseBy({4.0f, -3.0f});
    in.beginFrame(0.02f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.4f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -0.3f);
    EXPECT_EQ(in.mousePosition(), glm::vec2(50.0f, 60.0f));
    in.setCursorLocked(false);
    EXPECT_FALSE(in.cursorLocked());
}

TEST(InputAxes, AccelerometerFromKeysStickOrCode) {
    Input in;
    in.beginFrame(0.02f);
    EXPECT_EQ(in.acceleration(), glm::vec3(0.0f, 0.0f, -1.0f)) << "lying flat";

    in.setKey("D", true);
    in.beginFrame(0.02f);
    // The tilt is there in full on the first frame; it doesn't ease in like the Horizontal axis.
    EXPECT_FLOAT_EQ(in.acceleration().x, 0.5f);

    in.setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    in.beginFrame(0.02f);
    EXPECT_FLOAT_EQ(in.acceleration().x, -1.0f) << "the stick overrides the keys";

    in.setAcceleration(glm::vec3(0.05f, 0.0f, -1.0f));
    in.beginFrame(0.02f);
    EXPECT_EQ(in.acceleration(), glm::vec3(0.05f, 0.0f, -1.0f));
    in.setAcceleration(std::nullopt);
    in.beginFrame(0.02f);
    // Clearing the override hands control back to the stick, which is still fully left.
    EXPECT_FLOAT_EQ(in.acceleration().x, -1.0f);
}

} // namespace
} // namespace hb
