// The house-advert network on its own: settings, load answers, events in their phase and
// for live listeners only, and the console's `ad` command.
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/services/adverts/advert_service.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

const std::string kSettings = std::string(HB_FIXTURE_DIR) + "/ads/settings/";

// Four kinds of input are told apart. A missing file and one without advert settings give defaults
// and no error, text that cannot be parsed gives defaults and an error, and a file with one
// unusable value loses that value alone: odd.json falls back for loadDelay but still delivers its
// banner unit b-7.
TEST(AdvertSettingsTest, DefaultsStayWhereTheFileIsMissingDamagedOrOdd) {
    std::string error;
    AdvertSettings s = readAdvertSettings(kSettings + "absent.json", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.rewardedUnit, AdvertSettings{}.rewardedUnit);

    s = readAdvertSettings(kSettings + "other.json", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.fillRate, 1.0f);

    s = readAdvertSettings(kSettings + "broken.json", error);
    EXPECT_NE(error, "");
    EXPECT_EQ(s.bannerUnit, AdvertSettings{}.bannerUnit);

    s = readAdvertSettings(kSettings + "odd.json", error);
    EXPECT_NE(error.find("loadDelay"), std::string::npos) << error;
    EXPECT_EQ(s.loadDelay, AdvertSettings{}.loadDelay);
    EXPECT_EQ(s.fillRate, 1.0f) << "brought into 0..1";
    EXPECT_EQ(s.videoLength, 1.0f);
    EXPECT_EQ(s.bannerUnit, "b-7");

    s = readAdvertSettings(std::string(HB_ASSET_DIR) + "/settings.json", error);
    EXPECT_EQ(error, "") << "the game's own settings read cleanly";
}

class AdvertServiceTest : public ::testing::Test {
  protected:
    // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow. The short delays are set here so that the tests can count them in frames: a load
    // takes 0.5 s, or 30 frames, and a video 2 s, or 120 frames.
    AdvertServiceTest() {
        registerUiTypes(TypeRegistry::instance());
        registerAdvertTypes(TypeRegistry::instance());
        registerAdvertCommands(engine.console());
        AdvertSettings s;
        s.loadDelay = 0.5f;
        s.videoLength = 2.0f;
        ads().useSettings(s);
        std::string error;
        EXPECT_TRUE(engine.loadSceneFile(std::string(HB_FIXTURE_DIR) + "/ads/scenes/empty.json",
                                         "empty", &error))
            << error;
        // Listeners are tied to a component, so the owner has to live in a loaded scene.
        // Destroying its object is how a test makes the listeners dead.
        owner = engine.scene()->createObject("Owner")->addComponent<Label>();
    }
    AdvertService& ads() { return engine.service<AdvertService>(); }
    void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
    std::string run(const std::string& line) {
        std::ostringstream out;
        engine.console().execute(line, out);
        return out.str();
    }
    // The listener writes through a reference to the caller's vector, so that vector must outlive
    // every frame that can still deliver an event.
    ListenerId record(AdvertId id, std::vector<AdvertEventType>& into) {
        return ads().listen(id, *owner, [&into](const AdvertEvent& e) { into.push_back(e.type); });
    }
    Engine engine;
    Label* owner = nullptr;
};

TEST_F(AdvertServiceTest, LoadsAnswerAfterTheDelayAndEventsWaitForTheirPhase) {
    std::vector<AdvertEventType> got;
    const AdvertId v = ads().rewardedVideo();
    EXPECT_EQ(ads().rewardedVideo(), v) << "one shared video";
    const ListenerId me = record(v, got);
    ads().load(v, {});
    // 29 frames are about 0.483 s, just short of the 0.5 s delay. The two frames after the check
    // bring it to about 0.517 s, which leaves a margin for rounding in the summed steps.
    frames(29);
    EXPECT_TRUE(got.empty());
    frames(2);
    EXPECT_EQ(got, std::vector{AdvertEventType::Loaded});
    ads().load(v, {}); // loaded already: told again, but not inside the call
    EXPECT_EQ(got.size(), 1u);
    frames(1);
    EXPECT_EQ(got.size(), 2u);

    got.clear();
    const double gameTime = engine.time();
    ASSERT_TRUE(ads().show(v, me));
    EXPECT_FALSE(ads().show(v, me)) << "one full-screen advert at a time";
    // 130 frames are about 2.17 s, enough for the 2 s video to run out. Its length therefore has
    // to be counted in real frame time, since the game clock is stopped.
    frames(130); // 2 s of video, with game time standing still
    EXPECT_EQ(engine.time(), gameTime);
    EXPECT_EQ(got, std::vector{AdvertEventType::Rewarded});
    EXPECT_TRUE(ads().rewardEarned());
    // The end of the video earns the reward but does not close the advert. Closed comes from this
    // separate call, and again one frame later.
    ads().closeShowing();
    frames(1);
    EXPECT_EQ(got, (std::vector{AdvertEventType::Rewarded, AdvertEventType::Closed}));
}

// Both listeners hear Loaded, but only the id passed to show hears Rewarded. They share one owner,
// so destroying it must remove both.
TEST_F(AdvertServiceTest, TheRewardGoesOnlyToTheListenerThatAskedAndNeverToADeadOne) {
    std::vector<AdvertEventType> asker, other;
    const AdvertId v = ads().rewardedVideo();
    const ListenerId me = record(v, asker);
    record(v, other);
    // A forced answer skips the 0.5 s delay, which is why one frame is enough to hear Loaded.
    ads().forceNextAnswer(AdvertService::Answer::Fill);
    ads().load(v, {});
    frames(1);
    ads().show(v, me);
    ads().finishShowing();
    ads().finishShowing(); // once only
    frames(1);
    EXPECT_EQ(asker, (std::vector{AdvertEventType::Loaded, AdvertEventType::Rewarded}));
    EXPECT_EQ(other, std::vector{AdvertEventType::Loaded});

    // The owner goes before the advert closes, so a Closed event still sent to it would show up as
    // a third entry.
    owner->destroy();
    ads().closeShowing();
    frames(1);
    EXPECT_EQ(asker.size(), 2u) << "its owner is gone";
    EXPECT_EQ(ads().listenerCount(), 0u);
}

TEST_F(AdvertServiceTest, TheFillRateDecidesLoadsAndTheConsoleCanOverruleIt) {
    // Starts from the settings in use, so only the delay and the fill rate change. With no delay
    // each load is answered within the single frame that follows.
    AdvertSettings s = ads().settings();
    s.loadDelay = 0.0f;
    s.fillRate = 0.5f;
    ads().useSettings(s);
    const AdvertId v = ads().rewardedVideo();
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        ads().load(v, {});
        frames(1);
        filled += ads().isLoaded(v);
        // Showing and closing uses the advert up. If it stayed loaded, the following rounds would
        // count it again and the total would no longer measure the fill rate.
        if (ads().isLoaded(v)) {
            ads().show(v);
            ads().closeShowing();
        }
    }
    // 400 loads at 0.5 give 200 on average with a standard deviation of 10, so these bounds lie
    // five deviations away and chance alone practically cannot cross them.
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);

    // The rate is still 0.5 here, so each outcome below has to come from the command and not from
    // the draw.
    run("ad load-fail");
    ads().load(v, {});
    frames(1);
    EXPECT_FALSE(ads().isLoaded(v));
    run("ad fill");
    ads().load(v, {});
    frames(1);
    EXPECT_TRUE(ads().isLoaded(v));
}

TEST_F(AdvertServiceTest, TheAdCommandPrintsTheStateAndSteersTheShowingVideo) {
    // Nothing is showing yet, so reward and close have nothing to act on and must throw, just as
    // an unknown word does.
    EXPECT_THROW(run("ad reward"), CommandError);
    EXPECT_THROW(run("ad close"), CommandError);
    EXPECT_THROW(run("ad dance"), CommandError);
    const AdvertId v = ads().rewardedVideo();
    ads().initialize("app-1");
    run("ad fill");
    ads().load(v, {});
    frames(1);
    ads().show(v);
    // Showing stops game time and puts an overlay object into the scene. Both must be undone after
    // the close and one more frame, or the game would stay frozen behind a finished advert.
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_NE(engine.scene()->findByName("AdvertOverlay"), nullptr);
    const std::string state = run("ad");
    EXPECT_NE(state.find("app=app-1"), std::string::npos) << state;
    EXPECT_NE(state.find("rewarded unit=house-rewarded showing"), std::string::npos) << state;
    run("ad reward");
    EXPECT_TRUE(ads().rewardEarned());
    run("ad close");
    frames(1);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(engine.scene()->findByName("AdvertOverlay"), nullptr);
    EXPECT_NE(run("ad").find("idle"), std::string::npos);
}

} // namespace
} // namespace hb::test
