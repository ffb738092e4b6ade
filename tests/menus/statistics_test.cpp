// The statistics screen and the level clock.
#include "core/prefs_keys.hpp"
#include "menu_fixture.hpp"
#include "level/Statistics.hpp"

namespace hb::test {
namespace {

class StatisticsTest : public MenuTest {};

TEST_F(StatisticsTest, ShowsTheStoredTotals) {
    // Each total is a different number, so a label that reads the wrong key fails.
    prefs().WriteInt(keys::TotalPassed, 12);
    prefs().WriteInt(keys::TotalFailed, 3);
    prefs().WriteInt(keys::PassedLevels, 7);
    prefs().WriteInt(keys::TotalCollisions, 41);
    prefs().WriteInt(keys::Coins, 1250);
    prefs().WriteInt(keys::LevelXP, 37);
    load("stats");
    EXPECT_EQ(text("/Stats/Passed"), "12");
    EXPECT_EQ(text("/Stats/Failed"), "3");
    EXPECT_EQ(text("/Stats/Opened"), "7");
    EXPECT_EQ(text("/Stats/Hits"), "41");
    EXPECT_EQ(text("/Stats/Coins"), "1250 $");
    EXPECT_FLOAT_EQ(at<Slider>("/Stats/Xp")->value, 37.0f);
    EXPECT_EQ(text("/Stats/XpText"), "37");
}

TEST_F(StatisticsTest, AbsentKeysShowZeroAndExperienceIsHeldToTheSlider) {
    // Experience is held to 0 to 100 for display: 250 shows as 100 and -5 as 0. The exact ends,
    // 100 and 0, are shown as they are.
    const std::pair<int, const char*> cases[] = {{250, "100"}, {100, "100"}, {-5, "0"}, {0, "0"}};
    for (auto [xp, shownText] : cases) {
        prefs().WriteInt(keys::LevelXP, xp);
        load("stats");
        EXPECT_EQ(text("/Stats/XpText"), shownText) << xp;
        EXPECT_EQ(text("/Stats/Passed"), "0");
        EXPECT_EQ(text("/Stats/Coins"), "0 $");
    }
}

TEST_F(StatisticsTest, TheScreenDoesNotFollowLaterChangesUntilLoadStateRunsAgain) {
    load("stats");
    prefs().WriteInt(keys::Coins, 99);
    frames(2);
    EXPECT_EQ(text("/Stats/Coins"), "0 $");
    // The labels are filled from the prefs only when this runs, so code that changes a total while
    // the screen is open must call it to show the new value.
    at<Statistics>("/Stats")->LoadState();
    EXPECT_EQ(text("/Stats/Coins"), "99 $");
}

TEST_F(StatisticsTest, TheClockCountsUpInMinutesSecondsAndHundredths) {
    engine.runFrames(3, 0.5); // the clock starts with its scene, not with the game
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow("yard", &error)) << error;
    engine.runFrames(1, 0.5); // starts here
    // The starting frame adds nothing, so 151 frames of 0.5 s make 75.5 s: 1 minute, 15 seconds,
    // 50 hundredths. A step of 0.5 is exact in binary, so the sum does not drift.
    engine.runFrames(151, 0.5);
    EXPECT_EQ(text("/Clock/Text"), "01 : 15 : 50");
    // 14400 frames in all are 7200 s, shown as 120 minutes: the minutes do not roll over into
    // hours.
    engine.runFrames(14400 - 151, 0.5);
    EXPECT_EQ(text("/Clock/Text"), "120 : 00 : 00");
}

} // namespace
} // namespace hb::test
