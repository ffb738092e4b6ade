// The rating panel, the review prompt from the third start, and sharing.
#include <climits>

#include "core/prefs_keys.hpp"
#include "menu_fixture.hpp"
#include "menus/RManager.hpp"
#include "menus/menu_keys.hpp"
#include "menus/shareScript.hpp"
#include "platform/services/review_dialog.hpp"
#include "platform/services/review_service.hpp"
#include "platform/services/share_sheet.hpp"

namespace hb::test {
namespace {

// The "yard" scene holds the RManager, and each load of it counts as one launch, so a test can
// play several starts within one engine.
class ReviewTest : public MenuTest {
  protected:
    ReviewService& review() { return engine.service<ReviewService>(); }
    // One start of the scene holding RManager; returns the debug lines it wrote.
    std::vector<std::string> start() {
        // Throws away earlier lines, so the result holds only what this load and its first frame
        // wrote.
        engine.log().takeNew();
        load("yard");
        return engine.log().takeNew();
    }
};

TEST_F(ReviewTest, TheThirdStartRequestsTheReview) {
    const std::vector<std::string> first = start();
    EXPECT_EQ(first, std::vector<std::string>{"the app has been launched 1 times"});
    EXPECT_EQ(readInt(keys::TimesLaunched), 1);
    EXPECT_EQ(start(), std::vector<std::string>{"the app has been launched 2 times"});
    // Two starts must not have asked yet; the request comes with the third.
    EXPECT_EQ(review().requestCount(), 0);
    EXPECT_EQ(start(), (std::vector<std::string>{"the app has been launched 3 times", "ReviewRequestSent"}));
    EXPECT_EQ(readInt(keys::TimesLaunched), 3);
    EXPECT_EQ(review().requestCount(), 1);
    frames(2); // the request completes on the frame loop; the launch shows our dialog
    EXPECT_TRUE(review().dialogOpen());
    EXPECT_TRUE(shown("/ReviewDialog/Box/Star5"));
    EXPECT_EQ(text("/ReviewDialog/Box/Title"), "Enjoying Fixture Yard?");
}

TEST_F(ReviewTest, TheDialogClosesOnNotNowOrAfterAStarAndSubmit) {
    for (const char* way : {"NotNow", "Submit"}) {
        // A new empty store for each way of closing; otherwise the ReviewShown left by the first
        // pass would keep the dialog from opening in the second.
        PrefsStore::Install(nullptr);
        // 41 becomes 42 in start(), which shows that the prompt is due from the third launch
        // onwards and not only on it.
        prefs().WriteInt(keys::TimesLaunched, 41);
        start();
        EXPECT_EQ(readInt(keys::TimesLaunched), 42);
        frames(2);
        ASSERT_TRUE(review().dialogOpen()) << way;
        RManager* manager = at<RManager>("/Yard");
        // The manager keeps the review info while the dialog is open and drops it when the launch
        // completes, which is checked again after closing.
        EXPECT_TRUE(manager->_playReviewInfo.has_value());
        if (std::string(way) == "Submit") {
            EXPECT_FALSE(at<Button>("/ReviewDialog/Box/Submit")->click()); // no star yet
            // Choosing a star fills it and leaves the later ones empty, so after the fourth the
            // fifth still shows star_empty. It also makes Submit pressable.
            press("/ReviewDialog/Box/Star4");
            EXPECT_EQ(at<Button>("/ReviewDialog/Box/Star4")->sprite, "star");
            EXPECT_EQ(at<Button>("/ReviewDialog/Box/Star5")->sprite, "star_empty");
        }
        press(std::string("/ReviewDialog/Box/") + way);
        frames(1);
        EXPECT_FALSE(review().dialogOpen()) << way;
        // The dialog object is gone from the scene, not just hidden.
        EXPECT_EQ(engine.scene()->findByPath("/ReviewDialog"), nullptr);
        EXPECT_FALSE(manager->_playReviewInfo.has_value()) << way; // the launch completed
    }
}

TEST_F(ReviewTest, OnceShownTheReviewIsNotRequestedAgain) {
    // With 2 stored, the next start is the third and asks at once. Closing the dialog sets
    // ReviewShown, so the fourth start only logs its count and the request count stays at 1.
    prefs().WriteInt(keys::TimesLaunched, 2);
    start();
    frames(2);
    review().closeDialog();
    frames(1);
    EXPECT_EQ(readInt(keys::ReviewShown), 1);
    EXPECT_EQ(start(), std::vector<std::string>{"the app has been launched 4 times"});
    frames(3);
    EXPECT_EQ(review().requestCount(), 1);
    EXPECT_FALSE(review().dialogOpen());
}

TEST_F(ReviewTest, AFailedRequestEndsSilentlyAndAsksAgainNextStart) {
    prefs().WriteInt(keys::TimesLaunched, 5);
    review().failRequestsWith(ReviewErrorCode::ServiceUnavailable);
    start();
    frames(3);
    EXPECT_FALSE(review().dialogOpen());
    EXPECT_EQ(review().launchCount(), 0);
    // A failed request leaves ReviewShown at 0, and that is what lets the next start ask again.
    EXPECT_EQ(readInt(keys::ReviewShown), 0);
    review().failRequestsWith(ReviewErrorCode::NoError);
    start();
    frames(2);
    EXPECT_TRUE(review().dialogOpen());
}

TEST_F(ReviewTest, TheLaunchCountStopsAtTheTopInsteadOfWrapping) {
    // Marks the review as already shown, so the large counts below test only the counting and open
    // no dialog.
    prefs().WriteInt(keys::ReviewShown, 1);
    // INT_MAX - 1 still rises by one and INT_MAX stays where it is. A negative count is taken as
    // zero, so -7 becomes 1 after this start.
    for (auto [stored, after] : {std::pair{INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}, {-7, 1}}) {
        prefs().WriteInt(keys::TimesLaunched, stored);
        start();
        EXPECT_EQ(readInt(keys::TimesLaunched), after) << stored;
    }
}

TEST_F(ReviewTest, ATokenLaunchesOnceAndLeavingTheSceneEndsTheLaunch) {
    load("yard");
    auto request = review().requestReviewFlow();
    EXPECT_FALSE(request->isDone); // never inside the call
    frames(1);
    ASSERT_TRUE(request->isDone);
    ASSERT_EQ(request->error, ReviewErrorCode::NoError);
    // The first launch uses up the token, so the second call ends with InvalidToken while the
    // first stays open, waiting for the player.
    auto launch = review().launchReviewFlow(request->token);
    auto again = review().launchReviewFlow(request->token);
    frames(1);
    EXPECT_TRUE(again->isDone);
    EXPECT_EQ(again->error, ReviewErrorCode::InvalidToken);
    EXPECT_FALSE(launch->isDone);
    load("stats");
    frames(1);
    EXPECT_TRUE(launch->isDone);
    // Leaving the scene completes the launch with no stars, so code waiting on it is not left
    // hanging.
    EXPECT_EQ(launch->stars, 0);
}

class RatingPanelTest : public MenuTest {};

TEST_F(RatingPanelTest, ShownUntilTheRatingStepIsTaken) {
    useDataFile();
    prefs().WriteInt(keys::kayit, 1); // a player who has been here before
    // Only a stored 1 means the rating step was taken; 2 and 3 still show the panel.
    for (int stored : {0, 2, 3}) {
        prefs().WriteInt(keys::rate, stored);
        load("menu");
        EXPECT_TRUE(shown("/RatePanel")) << stored;
    }
    prefs().WriteInt(keys::rate, 0);
    load("menu");
    press("/RatePanel/Rate");
    EXPECT_EQ(readInt(keys::rate), 1);
    EXPECT_FALSE(prefs().hasUnflushedChanges());
    EXPECT_TRUE(shown("/RatePanel")); // the button's own scene data would hide it
    // Nothing is flushed here, so the panel stays hidden only if the button's write has already
    // reached the file.
    reopen();
    load("menu");
    EXPECT_FALSE(shown("/RatePanel"));
}

// The welcome greets a new player; the rating card waits for a later run of the game, not
// only for the welcome to close.
TEST_F(RatingPanelTest, ANewPlayerIsNotAskedInTheirFirstRun) {
    load("menu");
    EXPECT_TRUE(shown("/Welcome"));
    EXPECT_FALSE(shown("/RatePanel"));
    press("/Welcome/Done");
    // With the welcome out of the way, it can no longer be the reason that the panel stays hidden.
    object("/Welcome")->setActive(false);
    frames(1);
    EXPECT_FALSE(shown("/RatePanel"));
    // Done has stored the registration, so the welcome is not shown again, yet the panel still
    // waits because the run is the same.
    load("menu"); // back from a yard, same run
    EXPECT_FALSE(shown("/Welcome"));
    EXPECT_FALSE(shown("/RatePanel"));
}

TEST_F(RatingPanelTest, StandsAsideWhileAnotherCardShows) {
    prefs().WriteInt(keys::kayit, 1);
    load("menu");
    ASSERT_TRUE(shown("/RatePanel"));
    // Any other card has to push the panel aside; the loading screen stands in for one here, and
    // the review dialog follows below.
    object("/Loading")->setActive(true);
    frames(1);
    EXPECT_FALSE(shown("/RatePanel"));
    object("/Loading")->setActive(false);
    frames(1);
    EXPECT_TRUE(shown("/RatePanel")) << "back once the other card has gone";

    ReviewService& review = engine.service<ReviewService>(); // asked for from a later start
    auto request = review.requestReviewFlow();
    // A request completes only on a later frame, so its token can be used after this one.
    frames(1);
    auto launch = review.launchReviewFlow(request->token);
    frames(1);
    ASSERT_TRUE(review.dialogOpen());
    EXPECT_FALSE(shown("/RatePanel")) << "two ways of asking for a rating at once";
    review.closeDialog();
    frames(2);
    EXPECT_TRUE(shown("/RatePanel"));

    // The player hides the panel before the other card comes and goes. The panel must tell this
    // apart from having stepped aside by itself, or it would come back when the card leaves.
    object("/RatePanel")->setActive(false); // the player's "later"
    object("/Loading")->setActive(true);
    frames(1);
    object("/Loading")->setActive(false);
    frames(1);
    EXPECT_FALSE(shown("/RatePanel")) << "put away, it stays away";
}

TEST_F(RatingPanelTest, ShareTextExactlyAndACopiedNotice) {
    load("menu");
    press("/Buttons/Share");
    const std::string expected =
        "Install this amazing game! https://shop.fixture.example/store/apps/details?id=org.fixture.parking_game2";
    EXPECT_EQ(shareScript::shareText(), expected);
    EXPECT_EQ(engine.service<ShareSheet>().lastShared(), expected);
    EXPECT_TRUE(shown("/SharedNotice"));
    EXPECT_EQ(text("/SharedNotice/Text"), "Copied");
    press("/Buttons/Share"); // a second press replaces the notice
    int notices = 0;
    // Counts the notices among the scene's roots, since a lookup by path returns a single object
    // and would miss a second one. The replaced notice may still be listed, so destroyed objects
    // are left out.
    for (GameObject* root : engine.scene()->roots())
        notices += root->name() == "SharedNotice" && !root->destroyed();
    EXPECT_EQ(notices, 1);
    // 120 frames of 1/60 s are two seconds, by which time the notice must have gone.
    frames(120);
    EXPECT_FALSE(shown("/SharedNotice"));
    EXPECT_EQ(engine.service<ShareSheet>().shareCount(), 2);
}

} // namespace
} // namespace hb::test
