// The interstitial: shown on the first frame it is loaded, replaced by a fresh one after
// each close, one bounded wait at a time.
#include "ads/ReklamInterstitial.hpp"
#include "ads_fixture.hpp"

namespace hb::test {
namespace {

class InterstitialTest : public AdsTest {
  protected:
    void SetUp() override {
        load("interstitial");
        frames(1);
    }
    ReklamInterstitial* inter() { return at<ReklamInterstitial>("/Adverts"); }
};

TEST_F(InterstitialTest, FalseDoesNothing) {
    press("/DoNotShow");
    EXPECT_FALSE(logged("Çalıştı"));
    EXPECT_FALSE(inter()->waiting());
}

TEST_F(InterstitialTest, ShownOnTheFirstLoadedFrameAndReplacedAfterClose) {
    const AdvertId first = inter()->reklamObjesi;
    press("/Show");
    EXPECT_TRUE(logged("Çalıştı"));
    EXPECT_TRUE(inter()->waiting());
    EXPECT_EQ(ads().showing(), 0u);
    int waited = 1;
    while (!ads().isLoaded(first) && ads().showing() == 0 && waited < 120) {
        frames(1);
        ++waited;
    }
    EXPECT_EQ(ads().showing(), first) << "shown the frame it reported loaded";
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_FALSE(shown("/AdvertOverlay/Close")) << "the close button comes after a few seconds";
    seconds(2.1);
    EXPECT_TRUE(shown("/AdvertOverlay/Close"));
    press("/AdvertOverlay/Close");
    frames(1);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(ads().exists(first));
    const AdvertId next = inter()->reklamObjesi;
    EXPECT_NE(next, first);
    EXPECT_EQ(ads().state(next), AdvertState::Loading);
    seconds(1.1);
    press("/Show");
    EXPECT_EQ(ads().showing(), next) << "loaded already: shown at once";
}

TEST_F(InterstitialTest, OneWaitAtATimeAndItGivesUpAfterItsLimit) {
    AdvertSettings s = ads().settings();
    s.fillRate = 0.0f; // the network has nothing to give
    ads().useSettings(s);
    press("/Show");
    press("/Show");
    EXPECT_TRUE(inter()->waiting());
    seconds(ReklamInterstitial::kWaitLimit + 0.5);
    EXPECT_FALSE(inter()->waiting());
    EXPECT_EQ(ads().showing(), 0u);
    s.fillRate = 1.0f;
    ads().useSettings(s);
    press("/Show"); // the failed one is asked for again
    seconds(1.1);
    EXPECT_EQ(ads().showing(), inter()->reklamObjesi);
}

// The network's empty answers come one in ten; the pacing's advert is asked for again
// within the wait instead of being lost to one of them.
TEST_F(InterstitialTest, ALoadThatFailsDuringTheWaitIsAskedForAgain) {
    AdvertSettings s = ads().settings();
    s.fillRate = 1.0f; // only the forced answers are empty
    ads().useSettings(s);
    ads().forceNextAnswer(AdvertService::Answer::Fail); // the one loading since the start
    frames(1);
    ASSERT_EQ(ads().state(inter()->reklamObjesi), AdvertState::Idle);
    press("/Show");
    ads().forceNextAnswer(AdvertService::Answer::Fail); // and the first one asked again
    frames(2);
    EXPECT_TRUE(inter()->waiting());
    seconds(ads().settings().loadDelay + 0.1);
    EXPECT_EQ(ads().showing(), inter()->reklamObjesi);
    EXPECT_FALSE(inter()->waiting());
}

TEST_F(InterstitialTest, DestroyedWhileShowingLeavesNothing) {
    seconds(1.1);
    press("/Show");
    ASSERT_NE(ads().showing(), 0u);
    object("/Adverts")->destroy();
    frames(1);
    EXPECT_EQ(ads().showing(), 0u);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(ads().listenerCount(), 0u);
}

} // namespace
} // namespace hb::test
