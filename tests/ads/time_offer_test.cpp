// The two time offers on a timed yard's failure: the judge resumes with five more
// minutes, and the on-demand offer's button tells the player what it is doing.
#include "ads/odulsureyeni.hpp"
#include "ads_fixture.hpp"
#include "core/prefs_keys.hpp"
#include "level/ParkingManager.hpp"

namespace hb::test {
namespace {

class TimeOfferTest : public AdsTest {
  protected:
    void SetUp() override {
        PrefsStore::Get().WriteInt(keys::TotalFailed, 7);
        load("timed");
        seconds(3.0); // the two seconds on the clock run out
        ASSERT_TRUE(shown("/Level/FailedMenu"));
        object("/FailOffer")->setActive(true); // what the failure menu's scene data shows
    }
    float remaining() { return judge()->minutes * 60.0f + judge()->seconds; }
    ParkingManager* judge() { return at<ParkingManager>("/Level/Manager"); }
    Button* more() { return at<Button>("/FailOffer/MoreTime"); }
    std::string caption() { return more()->label()->text; }
    void expectResumed() {
        EXPECT_FALSE(shown("/Level/FailedMenu"));
        EXPECT_FALSE(shown("/FailOffer"));
        EXPECT_NEAR(remaining(), 300.0f, 2.0f) << "five more minutes on the clock";
        EXPECT_EQ(PrefsStore::Get().ReadInt(keys::TotalFailed), 0);
        const float before = judge()->seconds;
        seconds(1.0);
        EXPECT_NE(judge()->seconds, before) << "the clock runs again";
    }
};

TEST_F(TimeOfferTest, TheVideoOfferResumesTheFailedJudgeWithFiveMoreMinutes) {
    ASSERT_TRUE(ads().isLoaded(video()));
    press("/FailOffer/Watch");
    ads().finishShowing();
    frames(1);
    ads().closeShowing();
    frames(1);
    expectResumed();
}

TEST_F(TimeOfferTest, TheButtonWaitsWhileLoadingShowsAtOnceAndReadsMorePointsAfter) {
    EXPECT_FALSE(ads().finishShowing()) << "nothing shows yet";
    press("/FailOffer/Watch"); // spend the video loaded at scene start
    ads().closeShowing();
    frames(1); // closed early: a new load starts, no reward
    EXPECT_TRUE(shown("/Level/FailedMenu"));

    press("/FailOffer/MoreTime");
    EXPECT_FALSE(more()->interactable);
    EXPECT_EQ(caption(), odulsureyeni::kLoading);
    EXPECT_FALSE(more()->click()) << "no second request while one runs";
    seconds(1.1);
    EXPECT_EQ(ads().showing(), video()) << "shown as soon as it loads, with no further press";
    ads().finishShowing();
    frames(1);
    ads().closeShowing();
    frames(1);
    EXPECT_TRUE(more()->interactable);
    EXPECT_EQ(caption(), odulsureyeni::kMorePoints);
    expectResumed();
}

TEST_F(TimeOfferTest, AFailedLoadGivesTheButtonBackAndAPressAfterACloseIsAFreshRequest) {
    press("/FailOffer/Watch");
    ads().closeShowing(); // spend the loaded video, early, no reward
    frames(1);
    ads().forceNextAnswer(AdvertService::Answer::Fail);
    press("/FailOffer/MoreTime");
    frames(1);
    EXPECT_TRUE(more()->interactable);
    EXPECT_EQ(caption(), odulsureyeni::kNoVideo);

    press("/FailOffer/MoreTime");
    seconds(1.1);
    ASSERT_EQ(ads().showing(), video());
    ads().closeShowing(); // early again
    frames(1);
    EXPECT_EQ(caption(), odulsureyeni::kMorePoints);
    EXPECT_TRUE(shown("/Level/FailedMenu"));

    press("/FailOffer/MoreTime");
    seconds(1.1);
    ads().finishShowing();
    frames(1);
    EXPECT_NEAR(remaining(), 300.0f, 2.0f) << "one video, one reward";
}

TEST_F(TimeOfferTest, LeavingWhileLoadingDetachesTheOffer) {
    press("/FailOffer/Watch");
    ads().closeShowing();
    frames(1);
    press("/FailOffer/MoreTime");
    load("empty");
    seconds(1.1);
    EXPECT_EQ(ads().showing(), 0u);
    EXPECT_EQ(ads().listenerCount(), 0u);
}

} // namespace
} // namespace hb::test
