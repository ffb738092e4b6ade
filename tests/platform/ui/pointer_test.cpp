// Pointers and the keyboard on the controls, fed as the window's SDL events.
#include <SDL_events.h>
#include <SDL_touch.h>

#include "platform/ui/console_overlay.hpp"
#include "platform/ui/ui_sdl_input.hpp"
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

SDL_Event mouseButton(Uint32 type, float x, float y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}
SDL_Event mouseMove(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    return e;
}
// Fingers report fractions of the window.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1920.0f;
    e.tfinger.y = y / 1080.0f;
    return e;
}
SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}
SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

class PointerTest : public UiTest {
  protected:
    PointerTest() : console(engine.console()) { load("pointer"); }
    bool feed(const SDL_Event& e) { return routeUiEvent(e, engine.scene(), ui(), &console, space); }
    void down(float x, float y) { feed(mouseButton(SDL_MOUSEBUTTONDOWN, x, y)); }
    void up(float x, float y) { feed(mouseButton(SDL_MOUSEBUTTONUP, x, y)); }
    void click(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // Handlers run in the next frame's UI phase.
    Calls frame() {
        engine.runFrame(1.0 / 60.0);
        return takeCallNames();
    }

    ConsoleOverlay console;
    UiEventSpace space{{1.0f, 1.0f}, {1920.0f, 1080.0f}};
};

TEST_F(PointerTest, AClickIsAReleaseOverTheControlThePressStartedOn) {
    click(250, 160);
    EXPECT_EQ(frame(), (Calls{"clicked"}));
    down(250, 160); // slid off before letting go
    feed(mouseMove(800, 900));
    up(800, 900);
    down(800, 900); // pressed elsewhere, let go on the button
    up(250, 160);
    click(430, 240); // on the caption where it sticks out: labels let presses through
    EXPECT_EQ(frame(), Calls{});
    EXPECT_FALSE(ui().pointerOnUi(UiInteraction::kMouse));
}

TEST_F(PointerTest, HeldButtonsReportPressAndReleaseAndTwoFingersShareOne) {
    const float x = 1740, y = 860; // the gas pedal, bottom right
    feed(finger(SDL_FINGERDOWN, 1, x, y));
    EXPECT_TRUE(ui().pointerOnUi(1));
    EXPECT_EQ(frame(), (Calls{"flag true"}));
    feed(finger(SDL_FINGERDOWN, 2, x - 20, y));
    feed(finger(SDL_FINGERUP, 1, x, y)); // the second finger still holds it
    EXPECT_EQ(frame(), Calls{});
    EXPECT_TRUE(at<Button>("/Hud/Gas")->held());
    feed(finger(SDL_FINGERMOTION, 2, 300, 900)); // slides off: still held until let go
    EXPECT_EQ(frame(), Calls{});
    feed(finger(SDL_FINGERUP, 2, 300, 900));
    EXPECT_EQ(frame(), (Calls{"flag false"}));

    // Losing the window's focus lets go of everything.
    feed(finger(SDL_FINGERDOWN, 3, x, y));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(lost);
    EXPECT_EQ(frame(), (Calls{"flag true", "flag false"}));
    EXPECT_FALSE(at<Button>("/Hud/Gas")->held());
}

TEST_F(PointerTest, SliderFollowsTheDragFromThePress) {
    // Track 600..1100, 60 high: the knob's centre runs from 630 to 1070.
    feed(mouseMove(850, 130)); // hovering does nothing
    down(630, 130);            // already 0: no change, no call
    feed(mouseMove(850, 400)); // halfway, even off the track
    feed(mouseMove(2000, 130));
    up(2000, 130);
    feed(mouseMove(630, 130)); // released: no longer dragged
    EXPECT_EQ(frame(), (Calls{"number 5", "number 10"}));
    EXPECT_EQ(at<Slider>("/Hud/Volume")->value, 10.0f);
}

TEST_F(PointerTest, DropdownOpensBelowAndPicksARow) {
    click(800, 340);
    ASSERT_EQ(ui().openDropdown(), at<Dropdown>("/Hud/Quality"));
    // Touch-sized rows (90 high) start under the control at 380.
    click(800, 380 + 90 * 2 + 45);
    EXPECT_EQ(ui().openDropdown(), nullptr);
    EXPECT_EQ(frame(), (Calls{"index 2"}));

    // A press beside the open list only closes it; the button there gets nothing.
    click(800, 340);
    click(250, 160);
    EXPECT_EQ(ui().openDropdown(), nullptr);
    click(800, 340);
    click(800, 340); // the control itself closes it again
    EXPECT_EQ(ui().openDropdown(), nullptr);
    EXPECT_EQ(frame(), Calls{});
}

TEST_F(PointerTest, TypingGoesToTheFocusedFieldUntilEnter) {
    EXPECT_FALSE(feed(typed("x"))); // nothing focused: the game gets it
    click(800, 740);
    ASSERT_EQ(ui().focusedField(), at<InputField>("/Hud/Plate"));
    EXPECT_TRUE(feed(typed("AB")));
    EXPECT_TRUE(feed(key(SDLK_BACKSPACE)));
    EXPECT_TRUE(feed(typed("çx\x01")));
    EXPECT_TRUE(feed(key(SDLK_w))); // letters do not steer while typing
    EXPECT_TRUE(feed(typed("123456")));
    EXPECT_TRUE(feed(key(SDLK_RETURN)));
    EXPECT_EQ(ui().focusedField(), nullptr);
    EXPECT_FALSE(feed(key(SDLK_w)));
    EXPECT_EQ(frame(),
              (Calls{"changed AB", "changed A", "changed Açx", "changed Açx123", "text Açx123"}));

    // A press elsewhere also ends the edit.
    click(800, 740);
    feed(typed("!"));
    click(100, 1000);
    EXPECT_EQ(ui().focusedField(), nullptr);
    EXPECT_EQ(frame(), Calls{"text Açx123"}); // at its limit of 6: the "!" did not fit
}

TEST_F(PointerTest, PanelsSwallowPressesMeantForWhatIsBehindThem) {
    click(1360, 460); // "Under" lies below the menu panel
    EXPECT_TRUE(ui().hitTest(*engine.scene(), {1360, 460}).onUi);
    click(1450, 350); // the icon on the close button belongs to the button
    EXPECT_EQ(frame(), (Calls{"index 9"}));
    path("/Hud/Menu")->setActive(false);
    click(1360, 460);
    EXPECT_EQ(frame(), (Calls{"index 5"}));
}

TEST_F(PointerTest, SmallControlsTakeTouchesAroundThemAndToggleFlips) {
    click(240, 440); // 20 px beside a 40 px button: within the 90 px touch size
    click(250, 450); // beyond it
    click(160, 630);
    EXPECT_EQ(frame(), (Calls{"index 1", "flag true"}));
}

TEST_F(PointerTest, PositionsScaleWithTheWindowAndMadeUpEventsAreSkipped) {
    space = {{1.0f, 1.0f}, {960.0f, 540.0f}}; // half size: the canvas scales by 0.5
    click(125, 80);
    space = {{2.0f, 2.0f}, {1920.0f, 1080.0f}}; // a high-density screen: points are 2 px
    click(125, 80);
    EXPECT_EQ(frame(), (Calls{"clicked", "clicked"}));

    space = {{1.0f, 1.0f}, {1920.0f, 1080.0f}};
    // The mouse SDL makes up from a touch, and the touch it makes up from the mouse.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 250, 160, SDL_TOUCH_MOUSEID));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 250, 160, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERDOWN, 4, 250, 160, SDL_MOUSE_TOUCHID));
    feed(finger(SDL_FINGERUP, 4, 250, 160, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(frame(), Calls{});
}

TEST_F(PointerTest, ControlsAPlayerCannotUseTakeThePressButDoNothing) {
    at<Button>("/Hud/Play")->interactable = false;
    at<Slider>("/Hud/Volume")->interactable = false;
    click(250, 160);
    down(850, 130);
    up(850, 130);
    click(800, 740);
    EXPECT_EQ(ui().focusedField(), at<InputField>("/Hud/Plate"));
    at<InputField>("/Hud/Plate")->gameObject().setActive(false); // hidden while typing
    EXPECT_FALSE(feed(typed("A")));
    EXPECT_EQ(frame(), Calls{});
}

} // namespace
} // namespace hb::test
