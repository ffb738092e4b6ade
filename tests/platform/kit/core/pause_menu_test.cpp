/*
 * Checks that the pause menu stops game time by setting the engine's time scale to 0, swaps the
 * pause button for the panel, and gives the scale back on resume or when the scene changes. The
 * last test adds an advert, which stops time as well.
 */
#include "platform/kit/core/pause_menu.hpp"

#include "kit_fixture.hpp"
#include "platform/services/adverts/advert_service.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class PauseMenuTest : public KitTest {
  protected:
    void SetUp() override {
        load("pause");
        frames(1);
    }
    // Looked up afresh on each call, because restart() loads the scene anew and a reference kept
    // from before would point at the old menu.
    PauseMenu& menu() { return *at<PauseMenu>("/Menu"); }
    bool panelShown() { return path("/PausePanel")->activeInHierarchy(); }
};

TEST_F(PauseMenuTest, EscapeStopsGameTimeAndShowsThePanelUntilPressedAgain) {
    in().tapKey("Escape");
    frames(1);
    EXPECT_TRUE(menu().paused);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(path("/PauseButton")->activeInHierarchy());
    EXPECT_EQ(engine.timeScale(), 0.0f);
    const double t = engine.time();
    // Frames still run at scale 0 although game time stands still, which is how the second Escape
    // can be noticed.
    frames(30);
    EXPECT_EQ(engine.time(), t);

    in().tapKey("Escape");
    frames(2);
    EXPECT_FALSE(menu().paused);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(path("/PauseButton")->activeInHierarchy());
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_GT(engine.time(), t);
}

TEST_F(PauseMenuTest, ThePauseButtonPausesAndResumeGivesBackTheScaleInForceBefore) {
    // A scale other than 1 tells giving back the earlier value apart from simply setting 1.
    engine.setTimeScale(0.5f);
    ASSERT_TRUE(at<Button>("/PauseButton")->click());
    frames(1);
    EXPECT_TRUE(menu().paused);
    EXPECT_EQ(engine.timeScale(), 0.0f);
    menu().resume();
    EXPECT_EQ(engine.timeScale(), 0.5f);
}

TEST_F(PauseMenuTest, LeavingThePausedSceneNeverLeavesTheGameFrozen) {
    menu().pause();
    menu().restart();
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "pause");
    EXPECT_EQ(engine.timeScale(), 1.0f);

    at<PauseMenu>("/Menu")->pause();
    ASSERT_TRUE(engine.loadSceneNow("level_target")); // any other load, not through the menu
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, QuitToMenuLoadsTheMenuSceneRunning) {
    menu().pause();
    menu().quitToMenu();
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "level_target");
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

// An advert on screen stops time too. Whichever of the two ends first, time runs again only
// once both have ended, and never stays stopped after both.
TEST_F(PauseMenuTest, TimeStoppedByAnAdvertAndByThePauseMenuRunsAgainInEitherOrder) {
    registerAdvertTypes(TypeRegistry::instance());
    AdvertService& ads = engine.service<AdvertService>();
    AdvertSettings quick;
    // No delay and a full fill rate let the advert be ready within the two frames that showVideo()
    // runs.
    quick.loadDelay = 0.0f;
    quick.fillRate = 1.0f;
    ads.useSettings(quick);
    ads.initialize("test");
    const AdvertId video = ads.rewardedVideo();
    auto showVideo = [&] {
        ads.load(video, {});
        frames(2);
        ASSERT_TRUE(ads.show(video));
    };

    showVideo();
    // The menu pauses while the video already holds time at 0. Giving back the scale found at that
    // moment would freeze the game, so resume() has to arrive at 1 all the same.
    menu().pause(); // Escape while the video plays
    ASSERT_TRUE(ads.closeShowing());
    frames(1);
    EXPECT_EQ(engine.timeScale(), 0.0f) << "still paused";
    menu().resume();
    EXPECT_EQ(engine.timeScale(), 1.0f);

    menu().pause();
    // The advert's loading frames run while the game is paused, so loading must not depend on game
    // time moving.
    showVideo();
    menu().resume();
    EXPECT_EQ(engine.timeScale(), 0.0f) << "the video still plays";
    ASSERT_TRUE(ads.closeShowing());
    frames(1);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    const double t = engine.time();
    frames(3);
    EXPECT_GT(engine.time(), t);
}

} // namespace
} // namespace hb::test
