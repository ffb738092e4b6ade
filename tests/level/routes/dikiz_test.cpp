/*
 * Checks when the component on /Buttons finds its display and when it keeps it, and that kapat()
 * and ac() hide and show it. The lookup falls four seconds after the start or after guncelle(), so
 * the tests step to just before and just after that moment. It finds a display only while that is
 * shown, but one already held survives being hidden.
 */
#include "level/routes/dikiz.hpp"

#include "level/routes/testotuz.hpp"
#include "routes_fixture.hpp"

namespace hb::test {
namespace {

class DikizTest : public RoutesTest {
  protected:
    dikiz* buttons() { return at<dikiz>("/Buttons"); }
    GameObject* display() { return buttons()->respawns.get(); }
};

TEST_F(DikizTest, TheTaggedDisplayIsFoundFourSecondsInAndKept) {
    load("rearview");
    frames(1);
    buttons()->kapat(); // nothing known yet: nothing to hide
    EXPECT_TRUE(shown("/Display"));
    // With the frame above this makes 196 frames, 3.92 s; the next 0.2 s adds 10 and passes the
    // four-second mark at 4.12 s.
    seconds(3.9);
    EXPECT_EQ(display(), nullptr);
    seconds(0.2);
    ASSERT_EQ(display(), path("/Display"));

    buttons()->kapat();
    EXPECT_FALSE(shown("/Display"));
    buttons()->guncelle();
    seconds(4.2);
    EXPECT_EQ(display(), path("/Display")); // hidden now, yet not lost
    buttons()->ac();
    EXPECT_TRUE(shown("/Display"));
}

TEST_F(DikizTest, ADisplayTheSceneSetsIsNeverReplaced) {
    load("rearview");
    seconds(4.5);
    EXPECT_EQ(at<dikiz>("/Given")->respawns.get(), path("/GivenDisplay"));
    at<dikiz>("/Given")->kapat();
    EXPECT_FALSE(shown("/GivenDisplay"));
    EXPECT_TRUE(shown("/Display"));
}

TEST_F(DikizTest, AHiddenDisplayIsFoundOnlyByALaterRefreshWhileShown) {
    load("rearview_hidden");
    seconds(4.5);
    EXPECT_EQ(display(), nullptr);
    path("/Display")->setActive(true);
    // Opens a new wait of four seconds: nothing is found after 3.9 s, the display after 4.1 s.
    buttons()->guncelle();
    seconds(3.9);
    EXPECT_EQ(display(), nullptr);
    seconds(0.2);
    EXPECT_EQ(display(), path("/Display"));
}

TEST_F(DikizTest, AGoneDisplayIsLookedUpAgain) {
    load("rearview");
    seconds(4.5);
    path("/Display")->destroy();
    frames(1);
    EXPECT_EQ(display(), nullptr);
    buttons()->ac(); // nothing to show, and no crash
}

TEST_F(DikizTest, TheFuelButtonShowsItsPanel) {
    load("rearview");
    frames(1);
    EXPECT_FALSE(shown("/FuelPanel"));
    at<testotuz>("/Buttons")->acbenzin();
    EXPECT_TRUE(shown("/FuelPanel"));
}

} // namespace
} // namespace hb::test
