#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace hb {
namespace {

constexpr float dt = 1.0f / 60.0f;

struct KeyFlags {
    bool down, held, up;
    bool operator==(const KeyFlags&) const = default;
};

KeyFlags flags(const Input& in, const char* key) {
    return {in.getKeyDown(key), in.getKey(key), in.getKeyUp(key)};
}

TEST(InputKeys, PressHoldReleaseAcrossFrames) {
    Input in;
    in.setKey("W", true);
    EXPECT_EQ(flags(in, "W"), (KeyFlags{false, false, false})) << "queued until the frame starts";

    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "W"), (KeyFlags{true, true, false}));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "W"), (KeyFlags{false, true, false}));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "W"), (KeyFlags{false, true, false}));

    in.setKey("W", false);
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "W"), (KeyFlags{false, false, true}));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "W"), (KeyFlags{false, false, false}));
}

TEST(InputKeys, TapIsDownOneFrameAndUpTheNext) {
    Input in;
    ASSERT_TRUE(in.tapKey("H"));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "H"), (KeyFlags{true, true, false}));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "H"), (KeyFlags{false, false, true}));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "H"), (KeyFlags{false, false, false}));
}

TEST(InputKeys, PressAndReleaseInsideOneFrameIsNotLost) {
    Input in;
    in.setKey("E", true);
    in.setKey("E", false);
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "E"), (KeyFlags{true, false, true}));
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "E"), (KeyFlags{false, false, false}));
}

TEST(InputKeys, RepeatedPressWhileHeldIsNoNewDown) {
    Input in;
    in.setKey("Space", true);
    in.beginFrame(dt);
    in.setKey("Space", true);
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "Space"), (KeyFlags{false, true, false}));
}

TEST(InputKeys, FocusLossReleasesHeldKeys) {
    Input in;
    in.setKey("LeftShift", true);
    in.setKey("D", true);
    in.beginFrame(dt);
    in.loseFocus();
    in.beginFrame(dt);
    EXPECT_EQ(flags(in, "LeftShift"), (KeyFlags{false, false, true}));
    EXPECT_EQ(flags(in, "D"), (KeyFlags{false, false, true}));
    EXPECT_FALSE(in.anyKey());
}

TEST(InputKeys, NamesAreForgivingAndUnknownNamesAreRefused) {
    const std::vector<std::tuple<std::string, std::string>> sameKey = {
        {"LeftShift", "left shift"},
        {"Left_Shift", "LSHIFT"},
        {"w", "W"},
        {"UpArrow", "Up"},
        {"Esc", "Escape"},
        {"Enter", "Return"},
        {"Alpha1", "1"},
        {"Ctrl", "Left Ctrl"},
        {"Mouse0", "mouse 0"},
        {"Gamepad A", "gamepada"},
    };
    for (const auto& [a, b] : sameKey) {
        EXPECT_GE(buttonFromName(a), 0) << a;
        EXPECT_EQ(buttonFromName(a), buttonFromName(b)) << a << " vs " << b;
    }
    EXPECT_NE(buttonFromName("A"), buttonFromName("Gamepad A"));
    EXPECT_EQ(buttonFromName(buttonName(buttonFromName("Left Shift"))),
              buttonFromName("LeftShift"));

    Input in;
    EXPECT_FALSE(in.setKey("NoSuchKey", true));
    EXPECT_FALSE(in.tapKey(""));
    in.beginFrame(dt);
    EXPECT_FALSE(in.getKey("NoSuchKey"));
    EXPECT_FALSE(in.anyKeyDown());
}

TEST(InputKeys, MouseButtonsAreButtonsToo) {
    Input in;
    in.setMouseButton(1, true);
    in.beginFrame(dt);
    EXPECT_TRUE(in.getMouseButtonDown(1));
    EXPECT_TRUE(in.getKey("Mouse1"));
    EXPECT_FALSE(in.getMouseButton(0));
}

} // namespace
} // namespace hb
