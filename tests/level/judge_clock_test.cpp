// The judge's time limit: the clock label, its roll-over, the time-out and the five
// minutes that surever adds.
#include <climits>

#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "platform/kit/sensors/standalone_clock.hpp"

namespace hb::test {
namespace {

class JudgeClockTest : public JudgeTest {
  protected:
    void setClock(float minutes, float seconds) {
        judge()->minutes = minutes;
        judge()->seconds = seconds;
    }
};

TEST_F(JudgeClockTest, WithoutATimeLimitTheClockNeverRuns) {
    load("judge");
    setClock(0.0f, 0.5f);
    seconds(3.0);
    EXPECT_FALSE(shown("/Level/ClockPanel"));
    EXPECT_EQ(judge()->seconds, 0.5f);
    EXPECT_FALSE(shown("/Level/FailedMenu"));
    EXPECT_EQ(readInt(keys::TotalFailed), 0);
}

TEST_F(JudgeClockTest, ShowsMinutesAndSecondsWithLeadingZeros) {
    load("judge_timed");
    frames(1);
    EXPECT_TRUE(shown("/Level/ClockPanel"));
    EXPECT_EQ(clock(), "05:58");
    struct Case {
        float minutes, seconds;
        const char* label;
    };
    const Case cases[] = {{12.0f, 30.5f, "12:30"},
                          {0.0f, 9.5f, "00:09"},
                          {3.0f, 10.5f, "03:10"},
                          {3.0f, 10.01f, "03:09"}};
    for (const Case& c : cases) {
        setClock(c.minutes, c.seconds);
        frames(1);
        EXPECT_EQ(clock(), c.label);
    }
}

TEST_F(JudgeClockTest, RollsOverToTheLowerMinuteWithoutRefreshingThatFrame) {
    load("judge_timed");
    frames(1);
    setClock(5.0f, 0.01f);
    frames(1); // the seconds run out
    EXPECT_LE(judge()->seconds, 0.0f);
    EXPECT_EQ(clock(), "05:00") << "a clock just past zero shows 00 seconds, never -1";
    frames(1); // roll-over
    EXPECT_EQ(judge()->minutes, 4.0f);
    EXPECT_EQ(judge()->seconds, 59.0f);
    EXPECT_EQ(clock(), "05:00");
    frames(1);
    EXPECT_EQ(clock(), "04:58");
}

TEST_F(JudgeClockTest, RunningOutFailsTheLevelOnce) {
    load("judge_timed");
    frames(1);
    setClock(0.0f, 0.05f);
    frames(4);
    EXPECT_EQ(clock(), "00:00");
    EXPECT_TRUE(shown("/Level/FailedMenu"));
    EXPECT_FALSE(shown("/Level/TimerPanel/CountDown"));
    EXPECT_EQ(judgeSound()->clip.name, "failure");
    EXPECT_TRUE(judgeSound()->isPlaying());
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
    EXPECT_TRUE(judge()->timedOut());

    seconds(3.0); // the failed state holds: no failure per frame
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
    EXPECT_EQ(clock(), "00:00");
    EXPECT_TRUE(shown("/Level/Controls")) << "a time-out leaves the controls alone";
}

TEST_F(JudgeClockTest, TimeFailedFromOutsideCountsOncePerTimeOut) {
    load("judge_timed");
    frames(1);
    judge()->TimeFailed();
    judge()->TimeFailed();
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
    judge()->surever();
    judge()->TimeFailed();
    EXPECT_EQ(readInt(keys::TotalFailed), 2);
}

TEST_F(JudgeClockTest, ATimeOutOnAFailureCountAtTheTopKeepsIt) {
    prefs().WriteInt(keys::TotalFailed, INT_MAX);
    load("judge_timed");
    frames(1);
    judge()->TimeFailed();
    EXPECT_EQ(readInt(keys::TotalFailed), INT_MAX);
}

TEST_F(JudgeClockTest, SureverAddsFiveMinutesAndTheClockGoesOn) {
    load("judge_timed");
    frames(1);
    setClock(0.0f, 0.02f);
    frames(3);
    ASSERT_TRUE(shown("/Level/FailedMenu"));
    const float secondsLeft = judge()->seconds;
    EXPECT_LE(secondsLeft, 0.0f);

    judge()->setEnabled(false); // as a scene might while the failure menu is up
    judge()->surever();
    EXPECT_TRUE(logged("sure verildi"));
    EXPECT_EQ(judge()->minutes, 5.0f);
    EXPECT_EQ(judge()->seconds, secondsLeft);
    EXPECT_FALSE(shown("/Level/FailedMenu"));
    EXPECT_TRUE(judge()->enabled());

    frames(1);
    EXPECT_EQ(judge()->minutes, 4.0f);
    EXPECT_EQ(judge()->seconds, 59.0f);
    frames(1);
    EXPECT_EQ(clock(), "04:58");

    setClock(0.0f, 0.02f); // and it can run out again
    frames(3);
    EXPECT_EQ(readInt(keys::TotalFailed), 2);
}

// Standing in the bay as the clock runs out: the yard has failed, and neither the check
// begun before the time-out nor any later one may finish or pay it, nor may a delivery.
TEST_F(JudgeClockTest, ATimeOutWhileParkedIsFinalUntilTimeIsAdded) {
    load("judge_timed");
    frames(1);
    setClock(0.0f, 2.0f);
    park(true);
    seconds(8.0);
    EXPECT_TRUE(shown("/Level/FailedMenu"));
    EXPECT_FALSE(completed());
    EXPECT_FALSE(shown("/Level/TimerPanel"));
    EXPECT_EQ(readInt(keys::Coins), 0);
    EXPECT_EQ(readInt(keys::TotalPassed), 0);
    judge()->finishx();
    EXPECT_FALSE(completed());

    judge()->surever(); // the time offer: the yard goes on, and a fresh four seconds count
    seconds(3.5);
    EXPECT_FALSE(completed());
    seconds(1.0);
    EXPECT_TRUE(completed());
    EXPECT_FALSE(shown("/Level/FailedMenu"));
    EXPECT_EQ(readInt(keys::Coins), 3);
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
}

TEST_F(JudgeClockTest, TheClockKeepsRunningWhileConfirming) {
    load("judge_timed");
    frames(1);
    park(true);
    frames(60);
    EXPECT_EQ(clock(), "05:57");
    EXPECT_FALSE(completed());
}

// The kit's stand-alone clock running out fails the level through this judge.
TEST_F(JudgeClockTest, TheStandaloneClockRunningOutFailsTheLevelOnce) {
    load("standalone_clock");
    StandaloneClock* clock = at<StandaloneClock>("/Manager");
    clock->minutes = 0.0f;
    clock->seconds = 0.05f;
    seconds(2.0);
    EXPECT_TRUE(clock->expired());
    EXPECT_TRUE(shown("/FailedMenu"));
    EXPECT_EQ(text("/JudgeClock"), "00:00");
    EXPECT_EQ(readInt(keys::TotalFailed), 1);
}

} // namespace
} // namespace hb::test
