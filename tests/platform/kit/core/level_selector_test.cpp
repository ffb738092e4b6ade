/*
 * Checks what level buttons show from the prefs, how a press stores a level and loads its scene,
 * and how bad requests are refused. Tests write the prefs, load a scene and run a frame before
 * they read the buttons. TruckLevelNum is the number of open levels, so a stored 3 opens levels 0
 * to 2. One scene lists its buttons itself, while another has them built from a prefab.
 */
#include "platform/kit/core/level_selector.hpp"

#include "kit_fixture.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class LevelSelectorTest : public KitTest {
  protected:
    // Neither helper checks for a missing object, so the paths must exist in the loaded scene.
    bool shown(const std::string& p) { return path(p)->activeInHierarchy(); }
    std::string text(const std::string& p) { return at<Label>(p)->text; }
};

TEST_F(LevelSelectorTest, ButtonsShowOpenLevelsStarsAndBestTimes) {
    prefs().WriteInt("TruckLevelNum", 3);
    prefs().WriteInt("Star0", 3);
    prefs().WriteFloat("TruckMinutes0", 1.0f);
    // Seconds are cut, not rounded, and padded to two digits: 1 minute and 5.5 seconds show as
    // "1:05".
    prefs().WriteFloat("TruckSeconds0", 5.5f);
    prefs().WriteInt("Star1", 1);
    prefs().WriteFloat("TruckMinutes1", 0.0f);
    prefs().WriteFloat("TruckSeconds1", 42.0f);
    prefs().WriteInt("Star3", 2); // stars of a level that is not open do not show
    load("selector_listed");
    frames(1);

    struct Row {
        const char* button;
        bool open;
        int stars;
        const char* time;
    } rows[] = {{"/Canvas/L0", true, 3, "1:05"},
                {"/Canvas/L1", true, 1, "0:42"},
                {"/Canvas/L2", true, 0, ""},
                {"/Canvas/L3", false, 0, ""}};
    // Levels count from 0 but their labels from 1, so "/Canvas/L0" shows "1".
    int number = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        const std::string b = r.button;
        EXPECT_EQ(at<Button>(b)->interactable, r.open);
        EXPECT_EQ(shown(b + "/Lock"), !r.open);
        EXPECT_EQ(shown(b + "/Star1"), r.stars >= 1);
        EXPECT_EQ(shown(b + "/Star2"), r.stars >= 2);
        EXPECT_EQ(shown(b + "/Star3"), r.stars >= 3);
        EXPECT_EQ(text(b + "/Number"), std::to_string(number++));
        EXPECT_EQ(text(b + "/Time"), r.time);
    }
}

TEST_F(LevelSelectorTest, ABestTimeNoClockCouldShowIsLeftBlank) {
    struct Case {
        float minutes, seconds;
        const char* text;
    } cases[] = {{2.0f, 7.9f, "2:07"}, {3e9f, 5.0f, ""}, {2.0f, 1e20f, ""}, {-1.0f, 5.0f, ""}};
    prefs().WriteInt("Star0", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        prefs().WriteFloat("TruckMinutes0", c.minutes);
        prefs().WriteFloat("TruckSeconds0", c.seconds);
        // Reads the prefs directly, so no scene is loaded here. 3e9 lies beyond the 2147483647 of
        // a 32-bit int, and C++ leaves converting such a float to int undefined, so the range has
        // to be checked before any conversion. -1 would convert, but is no time.
        EXPECT_EQ(LevelSelector::bestTimeText(0), c.text);
    }
}

// A yard without a clock stores the judge's untouched start value (0:59) as its "best time
// left" when it is parked; under its button that would read as a time it never had.
TEST_F(LevelSelectorTest, LevelsWithoutAClockShowNoTime) {
    prefs().WriteInt("TruckLevelNum", 3);
    for (int level : {0, 1}) {
        prefs().WriteInt("Star" + std::to_string(level), 3);
        prefs().WriteFloat("TruckMinutes" + std::to_string(level), 0.0f);
        prefs().WriteFloat("TruckSeconds" + std::to_string(level), 59.0f);
    }
    load("selector_listed");
    auto* selector = at<LevelSelector>("/Selector");
    // Set after the load but before the first frame, so that the frame fills in the buttons with
    // the list in place. Level 0 stores the same 0:59 and is not listed: it must still show its
    // time, which proves that the list decides and not the value.
    selector->untimedLevels = {1, 2};
    frames(1);
    EXPECT_EQ(text("/Canvas/L0/Time"), "0:59");
    EXPECT_EQ(text("/Canvas/L1/Time"), "");
    EXPECT_TRUE(shown("/Canvas/L1/Star3")) << "its stars still show";
}

TEST_F(LevelSelectorTest, PressingAnOpenLevelWritesItAndLoadsTheLevelScene) {
    prefs().WriteInt("TruckLevelNum", 3);
    load("selector_listed");
    frames(1);
    ASSERT_TRUE(at<Button>("/Canvas/L2")->click());
    frames(1);
    // The stored number is the level counted from 0, not the "3" on the button's label.
    EXPECT_EQ(prefs().ReadInt("TruckLevelID"), 2);
    EXPECT_EQ(engine.activeSceneName(), "level_target");
}

TEST_F(LevelSelectorTest, LockedMissingAndNegativeLevelsAreRefused) {
    prefs().WriteInt("TruckLevelNum", 1);
    prefs().WriteInt("TruckLevelID", 0);
    load("selector_listed");
    frames(1);
    newLog();
    EXPECT_FALSE(at<Button>("/Canvas/L1")->click()); // not interactable: a player cannot press it

    auto* selector = at<LevelSelector>("/Selector");
    // One level is open, so 1 exists but is locked, 4 is just past the last and -1 lies below the
    // first. Calling selectLevel() directly goes round the buttons and shows that the selector
    // checks the number itself.
    for (int n : {1, 4, -1}) {
        selector->selectLevel(n);
        frames(1);
        EXPECT_EQ(engine.activeSceneName(), "selector_listed") << n;
        // A refusal must leave the stored choice as it was, not merely skip the load.
        EXPECT_EQ(prefs().ReadInt("TruckLevelID"), 0) << n;
    }
    EXPECT_EQ(newLog(),
              (std::vector<std::string>{"LevelSelector: level 1 is not open yet",
                                        "LevelSelector: there is no level 4 (levels 0 to 3)",
                                        "LevelSelector: there is no level -1 (levels 0 to 3)"}));
}

TEST_F(LevelSelectorTest, BuildsAGridOfButtonsFromThePrefab) {
    prefs().WriteInt("TruckLevelNum", 2);
    load("selector_prefab");
    frames(1);
    auto* selector = at<LevelSelector>("/Selector");
    ASSERT_EQ(selector->buttons.size(), 6u);
    EXPECT_EQ(at<Button>("/Grid/Level1")->position, glm::vec2(100, 50));
    // Four buttons fill a row: from x = 100 to 850 is three steps of 250. The fifth starts the
    // next row, back at x = 100 and 200 further along y.
    EXPECT_EQ(at<Button>("/Grid/Level4")->position, glm::vec2(850, 50));
    EXPECT_EQ(at<Button>("/Grid/Level5")->position, glm::vec2(100, 250));
    EXPECT_TRUE(at<Button>("/Grid/Level2")->interactable);
    EXPECT_FALSE(at<Button>("/Grid/Level3")->interactable);
    EXPECT_EQ(at<Label>("/Grid/Level6/Number")->text, "6");

    ASSERT_TRUE(at<Button>("/Grid/Level2")->click());
    frames(1);
    // Built buttons are named from 1, so "Level2" stores level 1.
    EXPECT_EQ(prefs().ReadInt("TruckLevelID"), 1);
    EXPECT_EQ(engine.activeSceneName(), "level_target");
}

TEST_F(LevelSelectorTest, AMissingButtonPrefabIsLoggedAndLeavesNoButtons) {
    load("selector_bad_prefab");
    frames(1);
    EXPECT_TRUE(at<LevelSelector>("/Selector")->buttons.empty());
    const auto lines = newLog();
    // Exactly one line: the failure must not be logged again for each button that was wanted.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("LevelSelector: the level button 'no_such_button' cannot be built"),
              std::string::npos);
}

} // namespace
} // namespace hb::test
