// The finish and failure menus' buttons.
#include <climits>

#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "level/Success.hpp"

namespace hb::test {
namespace {

// Runs the frame after loading here, so the tests press buttons on a scene that has already
// started.
class SuccessTest : public JudgeTest {
  protected:
    void SetUp() override {
        load("result_menu");
        frames(1);
    }
    // Sets the chosen level and the highest open one separately, since the buttons must move both.
    void levels(int id, int open) {
        prefs().WriteInt(keys::TruckLevelID, id);
        prefs().WriteInt(keys::TruckLevelNum, open);
    }
    // True when the scene was loaded again since the mark was set.
    void mark() { judge()->CollisionScore0 = 99; }
    // The buttons reload the scene they stand in, so its name alone proves nothing. A fresh load
    // has a CollisionScore0 of 3, and the 99 written by mark() survives only if the old scene is
    // still there.
    bool reloaded() {
        return engine.activeSceneName() == "result_menu" && judge()->CollisionScore0 == 3;
    }
};

struct AdvanceCase {
    const char* button;
    int id, open;
    int idAfter, openAfter;
};

// GoogleTest finds this by argument type and prints a failing case as, for example, Next_from_0_6.
void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.button << "_from_" << c.id << "_" << c.open;
}

class LevelAdvanceTest : public SuccessTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(LevelAdvanceTest, MovesBothStoredValuesAndReloads) {
    const AdvanceCase& c = GetParam();
    levels(c.id, c.open);
    mark();
    press(std::string("/Menu/") + c.button);
    EXPECT_EQ(readInt(keys::TruckLevelID), c.idAfter);
    EXPECT_EQ(readInt(keys::TruckLevelNum), c.openAfter);
    EXPECT_TRUE(reloaded());
    EXPECT_TRUE(logged("levelsuan" + std::to_string(c.openAfter)));
}

// Next adds one to both values and Back10 takes ten off both, even below zero: 3 and 4 become -7
// and -6. At the ends of int the result stops instead of overflowing, so INT_MIN + 3 less ten
// gives INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelAdvanceTest,
    ::testing::Values(AdvanceCase{"Next", 0, 6, 1, 7}, AdvanceCase{"Next", 11, 12, 12, 13},
                      AdvanceCase{"Back10", 12, 14, 2, 4}, AdvanceCase{"Back10", 3, 4, -7, -6},
                      // A damaged save at the ends of the range.
                      AdvanceCase{"Next", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      AdvanceCase{"Back10", INT_MIN + 3, INT_MIN + 3, INT_MIN, INT_MIN}));

TEST_F(SuccessTest, FinishingTheLastOpenLevelThenContinuing) {
    levels(0, 1); // a first run
    park(true);
    seconds(4.1);
    ASSERT_TRUE(completed());
    // The open level rises twice on this path: finishing takes it from 1 to 2, and Next then takes
    // it to 3, while the chosen level moves only from 0 to 1.
    EXPECT_EQ(readInt(keys::TruckLevelNum), 2);
    press("/Menu/Next");
    EXPECT_EQ(readInt(keys::TruckLevelID), 1);
    EXPECT_EQ(readInt(keys::TruckLevelNum), 3);
}

TEST_F(SuccessTest, RetryShowsLoadingAndChangesNothingStored) {
    levels(3, 5);
    prefs().WriteInt(keys::Coins, 70);
    // Comparing the whole store catches a write to any key, not just to the levels and coins set
    // above.
    const std::string before = prefs().dumpJson();
    mark();
    ASSERT_TRUE(at<Button>("/Menu/Retry")->click());
    engine.runFrame(kFrame); // the handler runs; the new scene comes at the frame's end
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(prefs().dumpJson(), before);
}

TEST_F(SuccessTest, RetryLabelReadsLoadingUntilTheSceneIsReplaced) {
    // Called directly with no frame run afterwards, so the load is still pending and the old
    // scene's label can be read.
    at<Success>("/Menu")->Retry();
    EXPECT_EQ(text("/Menu/Loading"), "Loading...");
    EXPECT_TRUE(engine.sceneLoadPending());
}

TEST_F(SuccessTest, LeavingForTheMenuOrTheGarage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Exit", "giris"}, {"Menu", "giris"}, {"Garage", "garaj"}};
    for (auto [button, scene] : cases) {
        // Each button leaves the scene, so every pass has to load it again.
        load("result_menu");
        frames(1);
        press(std::string("/Menu/") + button);
        EXPECT_EQ(engine.activeSceneName(), scene) << button;
    }
}

TEST_F(SuccessTest, QualityButtons) {
    const std::pair<const char*, int> cases[] = {
        {"High", 2}, {"Low", 0}, {"Medium", 1}, {"High", 2}};
    for (auto [button, level] : cases) {
        press(std::string("/Menu/") + button);
        EXPECT_EQ(engine.service<RenderSystem>().qualityLevel(), level) << button;
    }
    EXPECT_EQ(engine.activeSceneName(), "result_menu");
}

TEST_F(SuccessTest, TheHelpButtonTogglesTheJudgesHelpPanel) {
    // Checked first, so that a reference that did not resolve is told apart from a toggle that
    // failed.
    EXPECT_EQ(at<Success>("/Menu")->manager.get(), judge());
    EXPECT_FALSE(shown("/Level/Helper"));
    press("/Menu/Help");
    EXPECT_TRUE(shown("/Level/Helper"));
    press("/Menu/Help");
    EXPECT_FALSE(shown("/Level/Helper"));
}

} // namespace
} // namespace hb::test
