/*
 * Checks that a horn plays the clip fitted to the chosen truck, whether asked by play() or by the
 * Q key, and logs a line if there is no such clip.
 */
#include "platform/kit/core/horn.hpp"

#include "kit_fixture.hpp"
#include "platform/audio/audio_source.hpp"

namespace hb::test {
namespace {

class HornTest : public KitTest {
  protected:
    void SetUp() override {
        load("horn");
        frames(1);
        // Drops the lines logged while loading, so that a test compares only its own.
        newLog();
    }
    AudioSource& source() { return *at<AudioSource>("/Truck"); }
};

TEST_F(HornTest, SoundsTheHornFittedToTheChosenTruck) {
    prefs().WriteInt("TruckID", 2);
    // TruckID 2 selects the key "2HornID", whose value 1 gives the clip "horn1".
    prefs().WriteInt("2HornID", 1);
    prefs().WriteInt("0HornID", 2); // another truck's horn
    at<Horn>("/Truck")->play();
    EXPECT_EQ(source().clip.name, "horn1");
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(HornTest, TheHornKeySoundsItToo) {
    in().tapKey("Q");
    frames(1);
    EXPECT_EQ(source().clip.name, "horn0"); // nothing fitted yet: item 0
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(HornTest, AHornWithoutASoundIsLoggedAndStaysSilent) {
    // The scene has three sounds, 0 to 2, so 3 is just past the last.
    prefs().WriteInt("0HornID", 3);
    at<Horn>("/Truck")->play();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(newLog(), std::vector<std::string>{"Horn: no sound for horn 3 (3 horn sounds)"});
}

} // namespace
} // namespace hb::test
