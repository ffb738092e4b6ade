// The rewarded offers through the engine: each one's reward, a reward for the asking
// offer only, early close, failed loads, and offers that go while their video loads or
// shows.
#include "ads/odullufinish.hpp"
#include "ads_fixture.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_system.hpp"

namespace hb::test {
namespace {

// Colours are compared with wheel() by exact float equality, so each constant has to come out as
// the very floats the offer sets. The yellow is built from 8-bit channels, 235 and 4 over 255,
// because rounded decimals such as 0.92 would never compare equal.
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

class OffersTest : public AdsTest {
  protected:
    // Coins go in before the scene loads, so whatever reads them at start sees 1000. A fatal
    // failure here keeps the test body from running, so every test may assume a loaded video.
    void SetUp() override {
        PrefsStore::Get().WriteInt("Coins", 1000);
        load("offers");
        seconds(1.1); // the first video has loaded
        ASSERT_TRUE(ads().isLoaded(video()));
    }
    glm::vec4 wheel() { return engine.service<RenderSystem>().material("Wheel")->color(); }
    // Finishing and closing are two separate events, each followed by a frame so the offers can
    // react to it. The assertion leaves only this helper, not the test that called it.
    void watchToTheEnd() {
        ASSERT_NE(ads().showing(), 0u);
        ads().finishShowing();
        frames(1);
        ads().closeShowing();
        frames(1);
    }
};

TEST_F(OffersTest, EachOfferGivesItsOwnRewardAndNoOtherOfferGetsOne) {
    struct Case {
        const char* button;
        int coins;
        bool red, yellow, freePaint;
    };
    const Case cases[] = {
        {"/Buttons/WatchFinish", 1500, false, false, false},
        {"/Buttons/WatchMoney", 1500, false, false, false},
        {"/Buttons/WatchRed", 1000, true, false, false},
        {"/Buttons/WatchYellow", 1000, false, true, false},
        {"/Buttons/WatchColour", 1000, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PrefsStore::Get().WriteInt("Coins", 1000);
        // Grey is neither of the two colours tested, so paint left by the case before cannot pass
        // for this one's reward.
        engine.service<RenderSystem>().material("Wheel")->setColor({0.1f, 0.1f, 0.1f, 1});
        object("/FreePaint")->setActive(false);
        object("/OldPaint")->setActive(true);
        seconds(1.1); // the video closed last time is loaded again
        press(c.button);
        EXPECT_EQ(ads().showing(), video());
        EXPECT_EQ(engine.timeScale(), 0.0f) << "the game waits while the video plays";
        watchToTheEnd();
        EXPECT_EQ(engine.timeScale(), 1.0f);
        EXPECT_EQ(coins(), c.coins);
        // Comparing two bools checks both directions: WatchRed has to paint red, and the other
        // four cases have to leave the wheel not red.
        EXPECT_EQ(wheel() == kRed, c.red);
        EXPECT_EQ(wheel() == kYellow, c.yellow);
        EXPECT_EQ(shown("/FreePaint"), c.freePaint);
        EXPECT_EQ(shown("/OldPaint"), !c.freePaint);
    }
}

TEST_F(OffersTest, AVideoWatchedToItsEndByTimeRewardsAndTheCloseButtonEndsIt) {
    press("/Buttons/WatchMoney");
    ASSERT_TRUE(shown("/AdvertOverlay"));
    // The video's end lies between 4.0 and 5.2 seconds after the press. It is reached although the
    // press sets the game's time scale to 0, so the video cannot be running on scaled game time.
    seconds(4.0);
    EXPECT_EQ(coins(), 1000) << "the video is still running";
    seconds(1.2);
    // The coins are there before Close is pressed: reaching the end earns the reward, and closing
    // only removes the overlay.
    EXPECT_EQ(coins(), 1500);
    press("/AdvertOverlay/Close");
    frames(1);
    EXPECT_EQ(object("/AdvertOverlay"), nullptr);
    EXPECT_EQ(ads().showing(), 0u);
    EXPECT_EQ(ads().state(video()), AdvertState::Loading) << "the offers ask for the next video";
}

TEST_F(OffersTest, ClosingEarlyGivesNothingAndLoadsTheNextVideo) {
    press("/Buttons/WatchFinish");
    seconds(2.0);
    press("/AdvertOverlay/Close");
    frames(1);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(ads().state(video()), AdvertState::Loading);
    seconds(1.1);
    EXPECT_TRUE(ads().isLoaded(video()));
}

TEST_F(OffersTest, RedAndYellowButtonsPaintAtOnceWithoutAVideo) {
    press("/Buttons/Reds");
    EXPECT_EQ(wheel(), kRed);
    press("/Buttons/Yellov");
    EXPECT_EQ(wheel(), kYellow);
    EXPECT_EQ(ads().showing(), 0u);
}

TEST_F(OffersTest, AFailedLoadLeavesTheOfferReadyAndTheNextPressTriesAgain) {
    press("/Buttons/WatchFinish");
    watchToTheEnd(); // the close starts a new load...
    ads().forceNextAnswer(AdvertService::Answer::Fail); // ...which fails
    frames(2);
    // A failure ends in Idle, not in an automatic retry; the state stays there until a press asks
    // again.
    EXPECT_EQ(ads().state(video()), AdvertState::Idle);
    EXPECT_TRUE(at<odullufinish>("/Finish")->loadFailed());
    press("/Buttons/WatchFinish");
    EXPECT_FALSE(at<odullufinish>("/Finish")->loadFailed());
    EXPECT_EQ(ads().state(video()), AdvertState::Loading);
    seconds(1.1);
    EXPECT_EQ(ads().showing(), video()) << "the press waits for the video it asked for";
    watchToTheEnd();
    // Two videos were watched to the end, so 1000 + 500 + 500 = 2000. The failed load in between
    // neither pays nor costs anything.
    EXPECT_EQ(coins(), 2000);
}

TEST_F(OffersTest, AnOfferDestroyedWhileItsVideoLoadsOrShowsIsNeverCalled) {
    // While loading: the press asks for a video; the offer goes before it arrives.
    press("/Buttons/WatchFinish");
    // Uses up the video loaded in SetUp, so that the next press finds none ready and has to wait.
    // The 500 coins this earns are taken back below, which lets the last check compare with a
    // plain 1000.
    watchToTheEnd();
    PrefsStore::Get().WriteInt("Coins", 1000);
    press("/Buttons/WatchFinish");
    object("/Finish")->destroy();
    seconds(1.1);
    EXPECT_EQ(ads().showing(), 0u) << "nobody waits for that video any more";

    // While showing: the reward has nobody to go to.
    press("/Buttons/WatchMoney");
    // The video nobody waited for stayed loaded, so this press shows it at once, without another
    // wait.
    ASSERT_EQ(ads().showing(), video());
    object("/Money")->destroy();
    watchToTheEnd();
    EXPECT_EQ(coins(), 1000);
}

TEST_F(OffersTest, LeavingTheSceneDuringAVideoLeavesNothingBehind) {
    const size_t before = ads().listenerCount();
    // One listener for each of the five Watch buttons in the table above; adding an offer to the
    // scene changes this number.
    EXPECT_EQ(before, 5u);
    press("/Buttons/WatchMoney");
    ASSERT_EQ(engine.timeScale(), 0.0f);
    load("empty");
    frames(1);
    EXPECT_EQ(ads().showing(), 0u);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(ads().listenerCount(), 0u);
    EXPECT_EQ(object("/AdvertOverlay"), nullptr);
    EXPECT_FALSE(ads().finishShowing());
    EXPECT_EQ(coins(), 1000);
}

} // namespace
} // namespace hb::test
