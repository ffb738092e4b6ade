#include "platform/kit/core/pause_menu.hpp"

#include "kit_fixture.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class PauseMenuTest : public KitTest {
  protected:
    void SetUp() override {
        load("pause");
        frames(1);
    }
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

} // namespace
} // namespace hb::test
