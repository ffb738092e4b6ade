// What completing a level pays and records: the reward blocks, stars, best times, the
// statistics and the next level.
#include <climits>
#include <optional>

#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "platform/store/prefs_key.hpp"

namespace hb::test {
namespace {

// Runs a judge to completion without driving: a test seeds the player data, loads the scene, sets
// the judge's counters or clock where needed, then calls complete() and checks the finish menu and
// the stored values. The judge's fields can only be set after the load, because the judge comes
// with the scene. Per-level keys end in the level's id, such as Star2 for level 2, and in 0 when
// no id is stored.
class CompletionTest : public JudgeTest {
  protected:
    // Parks for 4.1 seconds, just past the judge's four-second confirmation. A failed ASSERT ends
    // only this helper, so the calling test would run on to its own checks.
    void complete() {
        frames(1);
        park(true);
        seconds(4.1);
        ASSERT_TRUE(completed());
    }
    // The value as text, or nullopt for a key that was never written, which readInt's 0 would not
    // reveal.
    std::optional<std::string> stored(const std::string& key) { return prefs().formatValue(key); }
};

// The expected outcome of one collision count. Stars and coins go down together, 3 minus the
// collisions, but with no stars earned the key stays absent instead of holding 0.
struct RewardCase {
    int collisions;
    const char* score;
    const char* starObject; // null: none
    std::optional<std::string> stars;
    const char* sound;
    int reward;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.collisions << "_collisions";
}

// WithParamInterface rather than TestWithParam, which would bring in a second ::testing::Test base
// beside the fixture's.
class RewardBlockTest : public CompletionTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardBlockTest, GradesTheRunByItsCollisions) {
    const RewardCase& c = GetParam();
    // Ids count from 0 and TruckLevelNum counts open levels, so id 2 of 3 is the last open one and
    // completing it makes 4.
    prefs().WriteInt(keys::TruckLevelID, 2);
    prefs().WriteInt(keys::TruckLevelNum, 3);
    prefs().WriteInt(keys::Coins, 100);
    prefs().WriteInt(keys::LevelXP, 1);
    load("judge");
    judge()->CollisionCount = c.collisions;
    complete();

    EXPECT_EQ(text("/Level/FinishMenu/Score"), c.score);
    for (const char* star : {"Star1", "Star2", "Star3"})
        EXPECT_EQ(shown(std::string("/Level/FinishMenu/") + star),
                  c.starObject && std::string(c.starObject) == star)
            << star;
    EXPECT_EQ(stored("Star2"), c.stars);
    EXPECT_EQ(readInt(keys::Coins), 100 + c.reward);
    EXPECT_EQ(readInt(keys::LevelXP), 1 + c.reward);
    ASSERT_NE(judgeSound(), nullptr);
    EXPECT_EQ(judgeSound()->clip.name, c.sound);
    EXPECT_TRUE(judgeSound()->isPlaying());
    // Every grade counts as passed and opens the next level.
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::TruckLevelNum), 4);
    EXPECT_TRUE(shown("/Level/FinishMenu"));
    EXPECT_FALSE(shown("/Level/TimerPanel"));
    EXPECT_FALSE(shown("/Level/TimerPanel/CountDown"));
    EXPECT_FALSE(shown("/Level/Controls"));
}

INSTANTIATE_TEST_SUITE_P(Collisions, RewardBlockTest,
                         ::testing::Values(RewardCase{0, "3", "Star3", "3", "success", 3},
                                           RewardCase{1, "$2", "Star2", "2", "success", 2},
                                           RewardCase{2, " 1", "Star1", "1", "success", 1},
                                           RewardCase{3, "0", nullptr, std::nullopt, "failure",
                                                      0}));

TEST_F(CompletionTest, ConfiguredScoresAreCreditedAndAWorseRunLowersTheStars) {
    prefs().WriteInt(prefsKey(keys::Star, 0), 3);
    load("judge");
    // The configured score changes the coins and the label, not the stars: one collision still
    // stores 2, over the 3 saved before.
    judge()->CollisionScore1 = 40;
    judge()->CollisionCount = 1;
    complete();
    EXPECT_EQ(text("/Level/FinishMenu/Score"), "$40");
    EXPECT_EQ(readInt(keys::Coins), 40);
    EXPECT_EQ(readInt("Star0"), 2);
}

TEST_F(CompletionTest, FourOrMoreCollisionsEarnNothingButStillPass) {
    prefs().WriteInt(keys::TruckLevelNum, 1);
    load("judge");
    // Set directly, this skips the hit handling, which fails the level at the fourth collision,
    // and so reaches completion with a count that no reward block matches.
    judge()->CollisionCount = 4;
    complete();
    EXPECT_EQ(readInt(keys::Coins), 0);
    EXPECT_EQ(stored("Star0"), std::nullopt);
    EXPECT_EQ(stored("TruckMinutes0"), std::nullopt);
    EXPECT_EQ(stored("TruckSeconds0"), std::nullopt);
    EXPECT_EQ(text("/Level/FinishMenu/Score"), "");
    EXPECT_FALSE(judgeSound()->isPlaying());
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::TruckLevelNum), 2);
}

struct OpeningCase {
    int level, open;
    int openAfter, passedLevels;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << "level_" << c.level << "_of_" << c.open;
}

class LevelOpeningTest : public CompletionTest,
                         public ::testing::WithParamInterface<OpeningCase> {};

// The next level opens only if the level's id plus one equals the open count: 4 + 1 = 5 gives 6,
// while 2 + 1 is not 6. PassedLevels goes up in the same cases, TotalPassed in all four.
TEST_P(LevelOpeningTest, OnlyTheLastOpenLevelOpensTheNext) {
    const OpeningCase& c = GetParam();
    prefs().WriteInt(keys::TruckLevelID, c.level);
    prefs().WriteInt(keys::TruckLevelNum, c.open);
    load("judge");
    complete();
    EXPECT_EQ(readInt(keys::TruckLevelNum), c.openAfter);
    EXPECT_EQ(readInt(keys::PassedLevels), c.passedLevels);
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::TruckLevelID), c.level) << "moving on is the finish menu's business";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOpeningTest,
                         ::testing::Values(OpeningCase{4, 5, 6, 1}, OpeningCase{2, 6, 6, 0},
                                           OpeningCase{0, 1, 2, 1}, OpeningCase{0, 0, 0, 0}));

// The times are what was left on the clock, so more is better. Nullopt stands for an absent key,
// before or after the run.
struct BestTimeCase {
    std::optional<float> storedMinutes, storedSeconds;
    float minutes, seconds;
    std::optional<std::string> minutesAfter, secondsAfter;
    const char* bestLabel;
};

void PrintTo(const BestTimeCase& c, std::ostream* os) {
    if (c.storedMinutes)
        *os << "stored_" << *c.storedMinutes << "_" << c.storedSeconds.value_or(0);
    else
        *os << "first";
    *os << "_run_" << c.minutes << "_" << c.seconds;
}

class BestTimeTest : public CompletionTest, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTimeTest, MoreRemainingTimeReplacesTheBest) {
    const BestTimeCase& c = GetParam();
    prefs().WriteInt(keys::TruckLevelID, 7);
    if (c.storedMinutes)
        prefs().WriteFloat("TruckMinutes7", *c.storedMinutes);
    if (c.storedSeconds)
        prefs().WriteFloat("TruckSeconds7", *c.storedSeconds);
    load("judge"); // no time limit: the clock keeps what is set here
    judge()->minutes = c.minutes;
    judge()->seconds = c.seconds;
    complete();
    EXPECT_EQ(stored("TruckMinutes7"), c.minutesAfter);
    EXPECT_EQ(stored("TruckSeconds7"), c.secondsAfter);
    EXPECT_EQ(text("/Level/FinishMenu/Best"), c.bestLabel);
}

// Minutes decide first, and seconds only between equal minutes: 1:59 loses to 2:30. Labels cut the
// fraction, so 20.5 reads 00:20, and the best begins with a space.
INSTANTIATE_TEST_SUITE_P(
    Runs, BestTimeTest,
    ::testing::Values(
        // Same minutes, more seconds left.
        BestTimeCase{2.0f, 30.0f, 2.0f, 45.0f, "2", "45", " 02:45"},
        // More minutes left replaces both parts.
        BestTimeCase{2.0f, 30.0f, 3.0f, 5.0f, "3", "5", " 03:05"},
        // Fewer minutes left never counts, whatever the seconds.
        BestTimeCase{2.0f, 30.0f, 1.0f, 59.0f, "2", "30", " 02:30"},
        BestTimeCase{2.0f, 30.0f, 2.0f, 10.0f, "2", "30", " 02:30"},
        // A first completion in the last minute stores only the seconds.
        BestTimeCase{std::nullopt, std::nullopt, 0.0f, 20.5f, std::nullopt, "20.5", " 00:20"},
        // A level without a time limit stores its clock's start values.
        BestTimeCase{std::nullopt, std::nullopt, 0.0f, 59.0f, std::nullopt, "59", " 00:59"},
        BestTimeCase{std::nullopt, std::nullopt, 12.0f, 59.0f, "12", "59", " 12:59"}));

// With no best stored the run itself becomes the best, so both labels show it, with 7.9 seconds
// cut to 07.
TEST_F(CompletionTest, TheFinishMenuShowsTheBestAndTheCurrentTime) {
    load("judge");
    judge()->minutes = 3.0f;
    judge()->seconds = 7.9f;
    complete();
    EXPECT_EQ(text("/Level/FinishMenu/Best"), " 03:07");
    EXPECT_EQ(text("/Level/FinishMenu/Current"), "03:07");
}

// The clean run pays 3 but only 1 more fits, so the balance stops at INT_MAX.
TEST_F(CompletionTest, ARewardAtTheTopOfTheBalanceDoesNotWrapRound) {
    prefs().WriteInt(keys::Coins, INT_MAX - 1);
    load("judge");
    complete();
    EXPECT_EQ(readInt(keys::Coins), INT_MAX);
}

// A damaged save can hold counters at the top of their range; completing a level must
// neither wrap them round nor trip over the arithmetic.
TEST_F(CompletionTest, CountersAtTheTopOfTheirRangeStayThere) {
    // Adding one to this id would overflow, which is undefined for a signed int.
    prefs().WriteInt(keys::TruckLevelID, INT_MAX);
    prefs().WriteInt(keys::TruckLevelNum, INT_MAX);
    prefs().WriteInt(keys::TotalPassed, INT_MAX);
    load("judge");
    complete();
    EXPECT_EQ(readInt(keys::TruckLevelNum), INT_MAX);
    EXPECT_EQ(readInt(keys::TotalPassed), INT_MAX);
    EXPECT_EQ(readInt(keys::PassedLevels), 0);
}

TEST_F(CompletionTest, AnOutlandishStoredBestTimeStillReadsAsDigits) {
    // 3.0e9 is beyond INT_MAX, about 2.147e9, and a float out of range has no defined conversion
    // to int; a minus sign in the label would give a wrapped value away.
    prefs().WriteFloat("TruckSeconds0", 3.0e9f);
    load("judge");
    EXPECT_EQ(judge()->ReadBestTime().find('-'), std::string::npos) << judge()->ReadBestTime();
}

TEST_F(CompletionTest, ReadBestTimeWithoutAStoredTime) {
    load("judge");
    EXPECT_EQ(judge()->ReadBestTime(), " 00:00");
}

} // namespace
} // namespace hb::test
