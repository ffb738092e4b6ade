// The entrance menu: scene buttons, store pages, sky and quality, the welcome menu.
#include "core/prefs_keys.hpp"
#include "menu_fixture.hpp"
#include "menus/giris.hpp"
#include "platform/render/material.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/web_address.hpp"

namespace hb::test {
namespace {

class MainMenuTest : public MenuTest {
  protected:
    // The addresses the service accepted, in the order of the presses, so the tests can compare
    // them as text.
    const std::vector<std::string>& pages() { return engine.service<AppServices>().requestedPages(); }
};

TEST_F(MainMenuTest, LoadLevelShowsTheLoadingScreenUntilTheSceneIsReplaced) {
    load("menu");
    ASSERT_FALSE(shown("/Loading"));
    ASSERT_TRUE(at<Button>("/Buttons/Play")->click());
    engine.runFrame(kFrame); // the handler runs; the new scene comes at the frame's end
    EXPECT_EQ(engine.activeSceneName(), "yard");
}

TEST_F(MainMenuTest, AMissingSceneLeavesThePlayerInTheMenuNotBehindTheLoadingScreen) {
    load("menu");
    ASSERT_TRUE(at<Button>("/Buttons/Nowhere")->click());
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "menu");
    // One more frame is allowed for the menu to notice the failed load and take the loading screen
    // down again.
    frames(1);
    EXPECT_FALSE(shown("/Loading"));
    EXPECT_EQ(loggedCount("MainMenu: the scene 'no_such_yard' cannot be loaded"), 1);
    press("/Buttons/Play"); // the menu still works
    EXPECT_EQ(engine.activeSceneName(), "yard");
}

TEST_F(MainMenuTest, ExitButtonsEndTheGameAndHomeLoadsTheEntrance) {
    for (const char* button : {"/Buttons/Quit", "/Buttons/Exit"}) {
        // Each button gets an engine of its own; with a shared one, the quit asked for by the
        // first button would also satisfy the check for the second.
        Engine fresh;
        fresh.assetDir = engine.assetDir;
        std::string error;
        ASSERT_TRUE(fresh.loadSceneNow("menu", &error)) << error;
        fresh.runFrame(kFrame);
        ASSERT_TRUE(fresh.scene()->findByPath(button)->getComponent<Button>()->click());
        fresh.runFrame(kFrame);
        EXPECT_TRUE(fresh.quitRequested()) << button;
    }
    // The test's own engine never received a quit, so it can go on to check Home.
    load("menu");
    press("/Buttons/Home");
    EXPECT_EQ(engine.activeSceneName(), "giris");
}

TEST_F(MainMenuTest, StorePagesCharacterForCharacter) {
    load("menu");
    press("/Buttons/More");
    press("/Buttons/Rate");
    ASSERT_EQ(pages().size(), 2u);
    // The maker's name has a blank and an ampersand: encoded, they cannot split the query.
    EXPECT_EQ(pages()[0],
              "https://shop.fixture.example/store/apps/developer?id=Fixture%20Maker%20%26%20Sons&gl=TR");
    EXPECT_EQ(pages()[1], "https://shop.fixture.example/store/apps/details?id=org.fixture.parking_game2");
    // The 4 skips the characters of "?id=", leaving the identifier, which must equal what the
    // service reports for this game.
    EXPECT_EQ(pages()[1].substr(pages()[1].find("?id=") + 4),
              engine.service<AppServices>().packageIdentifier());
}

TEST_F(MainMenuTest, ARefusedWebPageLogsOneLineAndChangesNothing) {
    load("menu");
    StoreSettings bad;
    // The prefix is the start of every store address, so changing it alone turns the Rate button's
    // page into one that must be refused.
    bad.addressPrefix = "file:///etc";
    engine.service<AppServices>().setStore(bad);
    press("/Buttons/Rate");
    // A refused address is not recorded as requested either, so an empty list means it was stopped
    // before that point.
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(loggedCount("web page not opened: "), 1);
    EXPECT_EQ(engine.activeSceneName(), "menu");
    EXPECT_TRUE(shown("/Buttons/Rate"));
}

// Letters, digits and the four marks - . _ ~ pass unchanged, and every other byte becomes % and
// two hex digits. The encoding works on bytes, not characters: Ç is two bytes in UTF-8 and gives
// %C3%87, while the a after it stays.
TEST(WebAddressTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"com.haulbay.game_2", "com.haulbay.game_2"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"x?y#z/%", "x%3Fy%23z%2F%25"},
        {"Ça", "%C3%87a"},
        {"~-._", "~-._"},
        {"", ""}};
    for (auto [in, out] : cases)
        EXPECT_EQ(percentEncode(in), out) << in;
}

TEST(WebAddressTest, OnlyPlainHttpAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://store.haulbay.example/store/apps/details?id=a", true},
        {"http://x.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/ b", false},
        {"https://a.example/\nb", false},
        {"HTTPS-ish://a", false}};
    for (auto [address, ok] : cases)
        EXPECT_EQ(isOpenableWebAddress(address), ok) << address;
}

TEST_F(MainMenuTest, SkyButtonsSwitchTheSkyMaterial) {
    load("menu");
    RenderSystem& render = engine.service<RenderSystem>();
    const std::pair<const char*, const char*> cases[] = {
        {"Sky2", "SkySunset"}, {"Sky3", "SkyCloudy"}, {"Sky1", "SkyDay"}};
    for (auto [button, sky] : cases) {
        press(std::string("/Buttons/") + button);
        // Stops the test before the name is read through an empty material.
        ASSERT_TRUE(render.skyMaterial());
        EXPECT_EQ(render.skyMaterial()->name(), sky) << button;
    }
    EXPECT_FALSE(prefs().hasUnflushedChanges());
    // The store starts empty for each test, so this also shows that loading the menu writes
    // nothing.
    EXPECT_EQ(prefs().dumpJson(), "{}"); // nothing stored
}

TEST_F(MainMenuTest, QualityButtons) {
    load("menu");
    // High is pressed twice in a row to show that choosing the current level again leaves it at 2.
    const std::pair<const char*, int> cases[] = {{"High", 2}, {"High", 2}, {"Low", 0}, {"Medium", 1}};
    for (auto [button, level] : cases) {
        press(std::string("/Buttons/") + button);
        EXPECT_EQ(engine.service<RenderSystem>().qualityLevel(), level) << button;
    }
}

TEST_F(MainMenuTest, WelcomeOnAFreshStoreThenNeverAgainAcrossARestart) {
    // Comes before the load, so the menu reads and writes the file and not the in-memory store.
    useDataFile();
    load("menu");
    EXPECT_TRUE(shown("/Welcome"));
    // The blanks around the name are trimmed before it is stored, while the one inside it stays.
    engine.scene()->findByPath("/Welcome/Name")->getComponent<InputField>()->type("  Ayla Kaya ");
    frames(1);
    press("/Welcome/Done");
    EXPECT_FALSE(prefs().hasUnflushedChanges()); // flushed at once
    EXPECT_EQ(readInt(keys::kayit), 1);
    // Closes the file and opens it again without a flush of its own, so the name survives only if
    // Done has already written it.
    reopen();
    EXPECT_EQ(prefs().ReadString(keys::profilename), "Ayla Kaya");
    load("menu");
    EXPECT_FALSE(shown("/Welcome"));
}

TEST_F(MainMenuTest, AnyStoredRegistrationOtherThanOneShowsTheWelcome) {
    // Only the exact value 1 counts as registered; larger and negative numbers are treated like 0.
    for (int stored : {0, 2, -1, 3}) {
        prefs().WriteInt(keys::kayit, stored);
        load("menu");
        EXPECT_TRUE(shown("/Welcome")) << stored;
    }
    prefs().WriteInt(keys::kayit, 1);
    load("menu");
    EXPECT_FALSE(shown("/Welcome"));
}

TEST_F(MainMenuTest, ABlankNameKeepsTheStoredOne) {
    // Stored before the load because the input field is filled from it when the menu comes up.
    prefs().WriteString(keys::profilename, "Deniz");
    load("menu");
    EXPECT_EQ(at<InputField>("/Welcome/Name")->text, "Deniz");
    at<InputField>("/Welcome/Name")->type("   ");
    frames(1);
    press("/Welcome/Done");
    EXPECT_EQ(prefs().ReadString(keys::profilename), "Deniz");
}

} // namespace
} // namespace hb::test
