#pragma once
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string>
#include <string_view>

namespace hb {

// Keys, mouse buttons and gamepad buttons share one code space so that every kind of
// button has the same down / held / up bookkeeping and can be named the same way.
// Keyboard codes are SDL scancodes: the position of the key, not its printed letter,
// so W/A/S/D stay under the left hand on every layout.
namespace button {
inline constexpr int firstMouse = SDL_NUM_SCANCODES;
inline constexpr int mouseCount = 5; // left, right, middle, back, forward
inline constexpr int firstGamepad = firstMouse + mouseCount;
inline constexpr int gamepadCount = SDL_CONTROLLER_BUTTON_MAX;
inline constexpr int count = firstGamepad + gamepadCount;

constexpr int mouse(int index) {
    return firstMouse + index;
}
constexpr int gamepad(SDL_GameControllerButton b) {
    return firstGamepad + static_cast<int>(b);
}
} // namespace button

// Looks a button up by name, forgiving case, spaces and underscores: "LeftShift",
// "left shift" and "Left_Shift" are the same key. Also accepts "UpArrow", "Esc",
// "Enter", "Ctrl", "Alpha1", "Mouse0".."Mouse4" and "Gamepad A", "Gamepad Start"...
// Returns -1 for a name that is no button.
int buttonFromName(std::string_view name);

// A readable name for a code, the inverse of buttonFromName ("" for no button).
std::string buttonName(int code);

} // namespace hb
