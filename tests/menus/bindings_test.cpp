// Rebinding keys and pad buttons, and the control-scheme choice the yards drive by.
#include "core/prefs_keys.hpp"
#include "driving/DesktopControls.hpp"
#include "menu_fixture.hpp"
#include "menus/ControlSchemeMenu.hpp"
#include "menus/KeyBindingsMenu.hpp"
#include "menus/key_bindings.hpp"
#include "menus/menu_keys.hpp"
#include "platform/input/button_codes.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/horn.hpp"
#include "platform/kit/core/pause_menu.hpp"

namespace hb::test {
namespace {

// Loads a scene that holds both the binding menu and the rig, so a test can compare the store, the
// button captions and the components that use the bindings.
class BindingsTest : public MenuTest {
  protected:
    void SetUp() override { load("bindings"); }
    KeyBindingsMenu& menu() { return *at<KeyBindingsMenu>("/Bindings"); }
    std::string message() { return text("/Bindings/Message"); }
    std::string caption(const std::string& path) { return at<Button>(path)->label()->text; }
    // Two frames follow the tap so the menu can react before the test looks. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void tap(const char* key) {
        ASSERT_TRUE(input().tapKey(key)) << key;
        frames(2);
    }
    // Holds the button for one frame and releases it for another, so the next press is a new one.
    void padButton(SDL_GameControllerButton b) {
        input().setButton(button::gamepad(b), true);
        frames(1);
        input().setButton(button::gamepad(b), false);
        frames(1);
    }
    DesktopControls& desktop() { return *at<DesktopControls>("/Rig"); }
};

TEST_F(BindingsTest, ABindingIsStoredShownAndDrivesAtOnceAndInTheNextScene) {
    EXPECT_EQ(caption("/Bindings/Reverse/Key"), "R");
    press("/Bindings/Reverse/Key");
    // While a row waits for input, listening holds that row's number, here 5 for the reverse gear;
    // -1 means no row is waiting.
    EXPECT_EQ(menu().listening, 5);
    EXPECT_EQ(caption("/Bindings/Reverse/Key"), "...");
    tap("T");
    EXPECT_EQ(menu().listening, -1);
    EXPECT_EQ(prefs().ReadString("KeyBindingReverse"), "T");
    EXPECT_EQ(caption("/Bindings/Reverse/Key"), "T");
    EXPECT_EQ(message(), "REVERSE GEAR: T");
    EXPECT_EQ(desktop().reverseKey, "T");

    press("/Bindings/Left/Key");
    tap("J");
    press("/Bindings/Horn/Key");
    tap("G");
    // The new scene has new components, so the names below can only have come from the store.
    load("bindings");
    EXPECT_EQ(desktop().reverseKey, "T");
    EXPECT_EQ(at<Horn>("/Rig")->key, "G");
    // Held down rather than tapped, because the axis is read while the key is still pressed.
    input().setKey("J", true);
    frames(2);
    EXPECT_LT(input().getAxisRaw("Horizontal"), 0.0f); // J steers left now
    // J has to be up first, or it could account for the left steering that is expected of the
    // arrow key.
    input().setKey("J", false);
    input().setKey("Left", true); // the arrow keys always steer
    frames(2);
    EXPECT_LT(input().getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(BindingsTest, ARestingOrDriftingStickOrTriggerIsNeverTaken) {
    // The trigger and the left stick are already off centre when listening begins, while the right
    // stick moves during it. None of them may end the wait; only the X button does.
    input().setGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    input().setGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.35f);
    press("/Bindings/HandBrake/Pad");
    frames(5);
    input().setGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.9f);
    frames(5);
    EXPECT_EQ(menu().listening, 4);
    EXPECT_TRUE(menu().listeningPad);
    EXPECT_EQ(prefs().ReadString("PadBindingHandBrake"), "");
    padButton(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(prefs().ReadString("PadBindingHandBrake"), "Gamepad X");
    EXPECT_EQ(desktop().brakePad, "Gamepad X");
    // The store and the rig keep the full name, "Gamepad X"; the caption drops the prefix.
    EXPECT_EQ(caption("/Bindings/HandBrake/Pad"), "X");
}

TEST_F(BindingsTest, DuplicatesAndTheGamesOwnKeysAreRefusedWithAMessage) {
    press("/Bindings/HandBrake/Key");
    // R is the reverse gear's default and nothing is stored for it, so the duplicate check has to
    // cover defaults as well as stored bindings.
    tap("R");
    EXPECT_EQ(message(), "R is already used for REVERSE GEAR. Press another, or Esc.");
    EXPECT_EQ(menu().listening, 4); // still waiting for another
    tap("H");
    EXPECT_EQ(message(), "H is kept for the game itself. Press another, or Esc.");
    tap("Escape");
    EXPECT_EQ(menu().listening, -1);
    EXPECT_EQ(message(), "Nothing changed.");
    // An unchanged binding has an empty store entry, and the default, Space, is supplied when it
    // is read.
    EXPECT_EQ(prefs().ReadString("KeyBindingHandBrake"), "");
    EXPECT_EQ(desktop().brakeKey, "Space");
    EXPECT_EQ(caption("/Bindings/HandBrake/Key"), "Space");

    press("/Bindings/Pause/Pad");
    padButton(SDL_CONTROLLER_BUTTON_Y); // the reverse gear's
    EXPECT_EQ(message(), "Gamepad Y is already used for REVERSE GEAR. Press another, or Esc.");
    EXPECT_EQ(at<PauseMenu>("/Rig")->padButton, "Gamepad Start");
}

TEST_F(BindingsTest, TheDefaultsComeBack) {
    press("/Bindings/Reverse/Key");
    tap("T");
    press("/Bindings/Camera/Pad");
    padButton(SDL_CONTROLLER_BUTTON_X);
    press("/Bindings/Defaults");
    // Restoring the defaults writes R to the store, unlike a binding that was never touched, which
    // reads as empty.
    EXPECT_EQ(prefs().ReadString("KeyBindingReverse"), "R");
    EXPECT_EQ(desktop().reverseKey, "R");
    EXPECT_EQ(desktop().cameraPad, "Gamepad RightShoulder");
    EXPECT_EQ(caption("/Bindings/Reverse/Key"), "R");
    EXPECT_EQ(message(), "The default keys are back.");
    // Now R is free again for the hand brake? No: the reverse gear has it back.
    press("/Bindings/HandBrake/Key");
    tap("R");
    EXPECT_EQ(menu().listening, 4);
}

TEST_F(BindingsTest, ThePauseMenusKeyboardHelpFollowsTheBindings) {
    EXPECT_EQ(keyboardHelpText(), "W S drive  A D steer  SPACE brake  R reverse  C camera  Q horn  ESC pause");
    press("/Bindings/Reverse/Key");
    tap("T");
    EXPECT_EQ(keyboardHelpText(), "W S drive  A D steer  SPACE brake  T reverse  C camera  Q horn  ESC pause");
}

TEST_F(BindingsTest, AStoredNameThatIsNoKeyReadsAsTheDefault) {
    // Written straight to the store, past the menu's own checks, as a damaged save could hold it.
    // The rig and the caption must both fall back to R.
    prefs().WriteString("KeyBindingReverse", "NoSuchKey");
    load("bindings");
    EXPECT_EQ(desktop().reverseKey, "R");
    EXPECT_EQ(caption("/Bindings/Reverse/Key"), "R");
}

TEST_F(BindingsTest, TheControlSchemeIsStoredAndAnUnknownOneRefused) {
    // Zero comes last on purpose: the wheel's colour and text below belong to it, and it is the
    // value the refused choices must leave in place.
    for (int scheme : {1, 3, 4, 0}) {
        at<ControlSchemeMenu>("/Scheme")->choose(scheme);
        EXPECT_EQ(readInt(keys::ControlType), scheme);
    }
    EXPECT_EQ(at<Button>("/Scheme/Wheel")->color, glm::vec4(0.15f, 0.66f, 0.3f, 0.96f));
    EXPECT_EQ(text("/Scheme/Text"), "Steer with the wheel on screen.");
    // 2 lies between accepted numbers, so a plain range check would not be enough.
    for (int bad : {2, 5, -1}) {
        at<ControlSchemeMenu>("/Scheme")->choose(bad);
        EXPECT_EQ(readInt(keys::ControlType), 0) << bad;
    }
    EXPECT_EQ(loggedCount("ControlSchemeMenu: there is no control scheme "), 3);
}

TEST_F(BindingsTest, KeyboardAndPadHideTheOnScreenControls) {
    struct Case {
        int scheme;
        bool wheel, arrows, gas;
    } cases[] = {{4, false, false, false}, {1, false, true, true}, {0, true, false, true}};
    for (const Case& c : cases) {
        // Stored before the load, so the new scene comes up with the scheme already chosen.
        prefs().WriteInt(keys::ControlType, c.scheme);
        load("bindings");
        EXPECT_EQ(shown("/Controls/Wheel"), c.wheel) << c.scheme;
        EXPECT_EQ(shown("/Controls/Arrows"), c.arrows) << c.scheme;
        EXPECT_EQ(shown("/Controls/Gas"), c.gas) << c.scheme;
        // The horn shares the gas pedal's expectation: both are hidden for scheme 4 and shown for
        // 0 and 1.
        EXPECT_EQ(shown("/Controls/Horn"), c.gas) << c.scheme;
        EXPECT_EQ(at<ControlSchemeMenu>("/Scheme")->chosen, c.scheme);
    }
}

} // namespace
} // namespace hb::test
