// The judge's per-frame rule: the four-second confirmation, the countdown, the bay
// indicators and the collision indicators.
#include <set>

#include <gmock/gmock.h>

#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "level/Success.hpp"

namespace hb::test {
namespace {

using ::testing::ElementsAre;

// The log line and the registered instance are checked straight after the load, before a frame
// runs; the countdown label is read only after the first frame.
TEST_F(JudgeTest, CreationRegistersTheJudgeAndPreparesTheCountdown) {
    load("judge");
    EXPECT_TRUE(logged("adasdasdasdasdasdaa"));
    EXPECT_EQ(ParkingManager::instance.get(), judge());
    frames(1);
    EXPECT_EQ(countdown(), "3");
    EXPECT_FALSE(shown("/Level/ClockPanel")) << "no time limit: no clock panel";
    ASSERT_NE(judgeSound(), nullptr);
    EXPECT_FALSE(judgeSound()->isPlaying());
    EXPECT_EQ(judgeSound()->spatialBlend, 0.0f);
}

// Samples the countdown after each frame and keeps a value only when it differs from the one
// before, so a skipped or returning number would break the expected sequence.
TEST_F(JudgeTest, FourUnbrokenSecondsCompleteTheLevelExactlyOnce) {
    load("judge");
    frames(2);
    park(true);
    std::vector<std::string> labels;
    int framesToComplete = 0;
    // The cap of 600 frames, ten seconds, ends the loop if the judge does not complete.
    while (!completed() && framesToComplete < 600) {
        frames(1);
        ++framesToComplete;
        if (labels.empty() || labels.back() != countdown())
            labels.push_back(countdown());
    }
    EXPECT_THAT(labels, ElementsAre("3", "2", "1", "0"));
    // Four seconds are 240 frames of 1/60 s, and one more frame goes to starting the check; the
    // tolerance of one frame absorbs rounding in the summed time.
    EXPECT_NEAR(framesToComplete, 241, 1) << "the first check resumes four seconds after it began";
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::Coins), 3);

    seconds(6.0); // every later check finds the reward given
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::Coins), 3);
    EXPECT_EQ(readInt(keys::LevelXP), 3);
}

TEST_F(JudgeTest, LeavingTheBayRestartsTheCountdownAndCompletesNothing) {
    load("judge");
    frames(1);
    park(true);
    frames(234); // 3.9 s
    // Zero on the label is not yet completion: at 3.9 of 4 seconds it is already on show while the
    // check is still pending.
    EXPECT_EQ(countdown(), "0");
    EXPECT_TRUE(shown("/Level/TimerPanel"));
    park(false);
    frames(1);
    EXPECT_EQ(countdown(), "3");
    EXPECT_FALSE(shown("/Level/TimerPanel"));
    // Five seconds outlast the check that was begun before the bay was left, so a check that
    // missed the break would have completed by now.
    seconds(5.0);
    EXPECT_FALSE(completed());
    EXPECT_EQ(readInt(keys::TotalPassed), 0);

    park(true); // a new, unbroken four seconds
    // Brackets the moment of completion: 239 frames are too few, and two more make the 241
    // expected of a first attempt. The time parked earlier therefore earns no credit.
    frames(239);
    EXPECT_FALSE(completed());
    frames(2);
    EXPECT_TRUE(completed());
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
}

// The bay is left after 240 frames, just before the check resumes, so the flags have to hold at
// the end of the wait and not only when it begins. The extra second gives the pending check time
// to resume and find the bay empty.
TEST_F(JudgeTest, LeavingOneFrameBeforeTheCheckResumesCreditsNothing) {
    load("judge");
    frames(1);
    park(true);
    frames(240);
    park(false);
    frames(1);
    seconds(1.0);
    EXPECT_FALSE(completed());
    EXPECT_EQ(readInt(keys::Coins), 0);
    EXPECT_EQ(countdown(), "3");
}

TEST_F(JudgeTest, EveryFlagIsNeeded) {
    load("judge");
    frames(1);
    // Pointers to members let one loop clear each flag in turn. park(true) restores the flag
    // cleared in the round before, and the next one is cleared before a frame runs, so the judge
    // does not see all six set between rounds.
    bool ParkingManager::*flags[] = {&ParkingManager::t0,     &ParkingManager::t1,
                                     &ParkingManager::t2,     &ParkingManager::t3,
                                     &ParkingManager::tFront, &ParkingManager::tBack};
    for (auto flag : flags) {
        park(true);
        judge()->*flag = false;
        // Half a second longer than a full check, so a judge that ignored the cleared flag would
        // have completed.
        seconds(4.5);
        EXPECT_FALSE(completed());
        EXPECT_FALSE(shown("/Level/TimerPanel"));
    }
}

TEST_F(JudgeTest, CollisionIndicatorsFollowTheCountAndKeepTheirStateAboveFour) {
    load("judge");
    frames(1);
    struct Case {
        int count;
        std::vector<bool> shown; // bir, iki, uc, dort
    };
    // The cases share one scene and depend on their order: 5 and 9 follow 4, so the fourth
    // indicator is already lit and has to stay lit.
    const Case cases[] = {
        {0, {false, false, false, false}}, {1, {true, false, false, false}},
        {2, {false, true, false, false}},  {3, {false, false, true, false}},
        {4, {false, false, false, true}},  {5, {false, false, false, true}},
        {9, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        judge()->CollisionCount = c.count;
        frames(1);
        std::vector<bool> now = {shown("/Level/Hud/Hit1"), shown("/Level/Hud/Hit2"),
                                 shown("/Level/Hud/Hit3"), shown("/Level/Hud/Hit4")};
        EXPECT_EQ(now, c.shown) << "count " << c.count;
    }
}

TEST_F(JudgeTest, AfterCompletionOnlyTheCollisionIndicatorsMove) {
    load("judge_timed");
    frames(1);
    park(true);
    seconds(4.1);
    ASSERT_TRUE(completed());
    // The trailing underscore keeps this local from hiding the fixture's seconds(), which is
    // called a few lines below.
    const float minutes = judge()->minutes, seconds_ = judge()->seconds;
    const std::string clockText = clock();
    // The flags and the collision count both change after completion, and only the count may still
    // have a visible effect.
    park(false);
    judge()->CollisionCount = 2;
    seconds(2.0);
    EXPECT_TRUE(shown("/Level/Hud/Hit2"));
    EXPECT_EQ(judge()->minutes, minutes);
    EXPECT_EQ(judge()->seconds, seconds_);
    EXPECT_EQ(clock(), clockText);
    EXPECT_EQ(countdown(), "0") << "the countdown is not renewed after completion";
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
}

TEST_F(JudgeTest, FinishxShowsTheFinishMenuWithoutReward) {
    load("judge");
    frames(1);
    park(true);
    frames(10);
    // Called directly in the middle of a running check, with no frame afterwards, so the menus
    // have to change within the call itself.
    judge()->finishx();
    EXPECT_TRUE(shown("/Level/FinishMenu"));
    EXPECT_FALSE(shown("/Level/TimerPanel"));
    EXPECT_FALSE(shown("/Level/TimerPanel/CountDown"));
    // An empty dump means that no key was written at all, which is stricter than reading zeros
    // back.
    EXPECT_EQ(prefs().dumpJson(), "{}");
}

TEST_F(JudgeTest, LevelbasariliMovesToTheNextLevelAndReloads) {
    prefs().WriteInt(keys::TruckLevelID, 4);
    prefs().WriteInt(keys::TruckLevelNum, 6);
    load("judge");
    frames(1);
    judge()->CollisionScore0 = 99; // gone with the scene
    judge()->levelbasarili();
    // The reload has happened by the end of this frame. judge() then looks the object up afresh,
    // since a pointer taken earlier would belong to the old scene.
    frames(1);
    // The level ID goes from 4 to 5 while the level number stays at 6.
    EXPECT_EQ(readInt(keys::TruckLevelID), 5);
    EXPECT_EQ(readInt(keys::TruckLevelNum), 6);
    EXPECT_EQ(engine.activeSceneName(), "judge");
    EXPECT_EQ(judge()->CollisionScore0, 3) << "the scene was loaded again";
}

// Takes a judge with unset references through failure, resumption and completion, then compares
// the fault lines with the registered fields.
TEST_F(JudgeTest, AJudgeWithoutItsSceneReferencesLogsEachOnceAndKeepsJudging) {
    load("bare_judge");
    ParkingManager* j = at<ParkingManager>("/Manager");
    j->CollisionCount = 2;
    j->t0 = j->t1 = j->t2 = j->t3 = j->tFront = j->tBack = true;
    seconds(5.0);
    EXPECT_EQ(readInt(keys::TotalFailed), 1) << "the clock ran out first";
    EXPECT_EQ(readInt(keys::TotalPassed), 0) << "a failed yard completes nothing";
    // After this call the same parked judge can complete: five more seconds bring the pass that
    // the failure had held back.
    j->surever();
    seconds(5.0);
    at<Success>("/Menu")->ActiveHelper();
    at<Success>("/Menu")->Retry();
    frames(1);
    EXPECT_EQ(readInt(keys::TotalPassed), 1);
    EXPECT_EQ(readInt(keys::Coins), 1);
    int finishMenuLines = 0;
    for (const std::string& l : engine.log().lines())
        if (l == "ParkingManager on Manager: FinishMenu is not set")
            ++finishMenuLines;
    EXPECT_EQ(finishMenuLines, 1);
    EXPECT_TRUE(logged("ParkingManager on Manager: ParkRenderer is not set"));
    EXPECT_TRUE(logged("Success on Menu: ParkingManager.Helper is not set"));
    EXPECT_TRUE(logged("Success on Menu: LoadingTXT is not set"));

    // Every field a fault line names is one the scene can set under that name.
    const std::string prefix = "ParkingManager on Manager: ", suffix = " is not set";
    std::set<std::string> fields;
    for (const auto& f : TypeRegistry::instance().find("ParkingManager")->fields)
        fields.insert(f->name());
    int named = 0;
    for (const std::string& l : engine.log().lines()) {
        if (!l.starts_with(prefix) || !l.ends_with(suffix))
            continue;
        ++named;
        // Cuts out the part between prefix and suffix. The FinishMenu line has 48 characters; less
        // 27 for the prefix and 11 for the suffix, that leaves the 10 of the field name.
        const std::string field = l.substr(prefix.size(), l.size() - prefix.size() - suffix.size());
        EXPECT_TRUE(fields.count(field)) << "no field " << field;
    }
    // Guards the loop itself: if the wording of the fault lines changed, nothing would match and
    // the field check would pass without testing anything.
    EXPECT_GE(named, 8);
}

} // namespace
} // namespace hb::test
