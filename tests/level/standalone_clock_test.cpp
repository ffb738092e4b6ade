// The kit's stand-alone clock on the judge's object.
#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "platform/kit/sensors/standalone_clock.hpp"

namespace hb::test {
namespace {

class StandaloneClockTest : public LevelTest {
  protected:
    void SetUp() override { load("standalone_clock"); }
    StandaloneClock* clock() { return at<StandaloneClock>("/Manager"); }
};

TEST_F(StandaloneClockTest, CountsDownWithoutLeadingZeros) {
    frames(1);
    EXPECT_EQ(text("/Clock"), "1:8");
    seconds(8.5); // runs out, rolls over without a new label, then shows the lower minute
    frames(1);
    EXPECT_EQ(clock()->minutes, 0.0f);
    EXPECT_EQ(text("/Clock"), "0:58");
}

TEST_F(StandaloneClockTest, RunningOutFailsTheLevelOnce) {
    clock()->minutes = 0.0f;
    clock()->seconds = 0.05f;
    seconds(2.0);
    EXPECT_TRUE(clock()->expired());
    EXPECT_TRUE(shown("/FailedMenu"));
    EXPECT_EQ(text("/JudgeClock"), "00:00");
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
}

} // namespace
} // namespace hb::test
