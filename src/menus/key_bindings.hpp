#pragma once
#include <string>
#include <vector>

namespace hb {

class Scene;

// The driving actions a player can put on other keys and pad buttons. Arrow keys, the
// triggers and the left stick always drive as well; they are not rebindable.
struct BindableAction {
    const char* name;       // stored as "KeyBinding" + name, "PadBinding" + name
    const char* caption;    // as the bindings screen shows it
    const char* defaultKey;
    const char* defaultPad; // "" when the pad drives it through a stick or trigger
};
const std::vector<BindableAction>& bindableActions();

// The stored binding, or the default when none (or a name that is no button) is stored.
std::string boundKey(int action);
std::string boundPad(int action);

// A button's name as players read it and as it is stored: "Gamepad X" for SDL's
// "Gamepad x", "Gamepad LeftShoulder" for "Gamepad leftshoulder"; keys as they are.
std::string bindingName(int code);

// Why `button` cannot go on `action` ("" when it can): keys the game keeps for itself,
// and buttons already bound to another action.
std::string bindingConflict(int action, const std::string& button, bool pad);

// "W S drive  A D steer  SPACE brake ..." with the keys as bound.
std::string keyboardHelpText();

// Puts the stored bindings on the scene's desktop controls, horn and pause menu (and its
// keyboard help line), and on the two driving axes.
void applyKeyBindings(Scene& scene);

} // namespace hb
