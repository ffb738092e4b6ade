// The kit's stand-alone clock on the judge's object.
#include "platform/kit/sensors/standalone_clock.hpp"
#include "sensor_fixture.hpp"

namespace hb::test {
namespace {

class StandaloneClockTest : public SensorTest {
  protected:
    // No frame is run here, so a test can still set the clock before its first step.
    void SetUp() override { load("clock"); }
    StandaloneClock* clock() { return at<StandaloneClock>("/Manager"); }
    std::string label(const std::string& path) { return at<Label>(path)->text; }
};

TEST_F(StandaloneClockTest, CountsDownWithoutLeadingZeros) {
    frames(1);
    EXPECT_EQ(label("/Clock"), "1:8");
    seconds(8.5); // runs out, rolls over without a new label, then shows the lower minute
    frames(1);
    EXPECT_EQ(clock()->minutes, 0.0f);
    EXPECT_EQ(label("/Clock"), "0:58");
}

TEST_F(StandaloneClockTest, RunningOutTellsTheJudgeOnceAndStaysAtZero) {
    // 0.05 s lasts about 3 frames of the 120 run below, which leaves plenty of steps in which a
    // second report to the judge would show.
    clock()->minutes = 0.0f;
    clock()->seconds = 0.05f;
    seconds(2.0);
    EXPECT_TRUE(clock()->expired());
    EXPECT_EQ(judge()->timeFailures, 1);
    EXPECT_EQ(label("/Clock"), "0:0") << "its last step ran the seconds out";
}

TEST_F(StandaloneClockTest, AClockWithoutAJudgeSaysSoAndStillStops) {
    seconds(1.0);
    EXPECT_TRUE(at<StandaloneClock>("/Unjudged")->expired());
    EXPECT_EQ(label("/Clock2"), "0:0");
    int lines = 0;
    // The full log is searched and the matches are counted, because a message repeated on each of
    // the 60 frames would also be found by a plain search.
    for (const std::string& l : engine.log().lines())
        if (l == "StandaloneClock on Unjudged: no judge on this object to fail")
            ++lines;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace hb::test
