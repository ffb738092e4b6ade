/*
 * Checks the per-frame down, held and up flags of keys and mouse buttons, and the lookup that
 * turns key names into buttons. Changes are queued by setKey, tapKey, setMouseButton or loseFocus
 * and show only after the next beginFrame. Down and up last for one frame, while held stays until
 * the release is taken in. The last test also stresses name lookup with strings whose contents
 * change between calls.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace hb {
namespace {

constexpr float dt = 1.0f / 60.0f;

// The defaulted comparison lets one check cover all three flags, so an unexpected extra flag fails
// as surely as a missing one.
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

// A tap holds its release back until the following frame, so the key reads as held for one whole
// frame. A press and release queued by hand in the same frame do not get this.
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
    // Both edges are reported together, yet held is false because the key is already up when the
    // frame's events have been applied.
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
    // No key-up is sent for either key; losing focus queues the releases itself, and they appear
    // as ordinary up edges in the next frame.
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
    // Dropping spaces and case must not make a gamepad button collide with the letter key of the
    // same name.
    EXPECT_NE(buttonFromName("A"), buttonFromName("Gamepad A"));
    // The name given back may be spelled differently from the one passed in; it only has to
    // resolve to the same button.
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
    // Mouse buttons share the key namespace, so button 1 can also be read by name.
    EXPECT_TRUE(in.getKey("Mouse1"));
    EXPECT_FALSE(in.getMouseButton(0));
}

// Names are remembered by where their text lives; a binding rewritten in place, a buffer
// reused for other names and more names than the memory holds must all still read the
// key they name now.
TEST(InputKeys, ARebindingReadsTheNewKeyEvenFromTheSameString) {
    Input in;
    in.setKey("W", true);
    in.beginFrame(dt);
    std::string binding = "W";
    EXPECT_TRUE(in.getKeyDown(binding));
    binding = "Q"; // the same short-string buffer, another key
    EXPECT_FALSE(in.getKey(binding));
    in.setKey("Q", true);
    in.beginFrame(dt);
    EXPECT_TRUE(in.getKeyDown(binding));
    binding = "NoSuchKey";
    EXPECT_FALSE(in.getKey(binding));
    binding = "w"; // forgiving case, as the uncached lookup
    EXPECT_TRUE(in.getKey(binding));
    // W has been held since the first frame, so it is held here but no longer newly down.
    EXPECT_FALSE(in.getKeyDown(binding));

    // Every letter and digit through one buffer and through fresh strings, more names than
    // are remembered, twice round: each answers for its own key.
    const std::string keys = "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789";
    in.setKey("W", false);
    in.setKey("K", true);
    in.setKey("7", true);
    in.beginFrame(dt);
    std::string reused;
    for (int round = 0; round < 2; ++round) {
        // Q is missing from the list because it is still held and would break the K-or-7 rule. W
        // is missing too, and its release is checked after the loop.
        for (char k : keys) {
            const bool held = k == 'K' || k == '7';
            reused.assign(1, k);
            EXPECT_EQ(in.getKey(reused), held) << k;
            // K and 7 went down in the latest beginFrame and no frame starts inside the loops, so
            // down equals held in both rounds. The trailing space gives a different text that must
            // still name the same key.
            EXPECT_EQ(in.getKeyDown(std::string(1, k) + " "), held) << k;
            if (k >= '0' && k <= '9') {
                EXPECT_EQ(in.getKey(std::string("Alpha") + k), held) << k;
            }
        }
        EXPECT_TRUE(in.getKeyUp("W"));
        // The binding still contains "w" from above, so this goes through the case-insensitive
        // path.
        EXPECT_TRUE(in.getKeyUp(binding)) << "lower-case w, released";
        EXPECT_TRUE(in.getKey("Q"));
    }
}

} // namespace
} // namespace hb
