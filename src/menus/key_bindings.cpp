/*
 * Turns stored button names into working controls and checks new choices for clashes. An action is
 * an index into the bindableActions table, which supplies the storage name, the caption and the
 * defaults. boundKey and boundPad read the preferences on each call, so nothing here caches a
 * binding. applyKeyBindings then copies the results into the input axes and the scene's
 * components, and has to run again before a changed binding takes effect there.
 */
#include "menus/key_bindings.hpp"

#include <algorithm>
#include <cctype>

#include <SDL_scancode.h>

#include "platform/store/prefs_store.hpp"
#include "driving/DesktopControls.hpp"
#include "menus/menu_keys.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/button_codes.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/horn.hpp"
#include "platform/kit/core/pause_menu.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
// These values index bindableActions(), so both lists must keep the same order: HandBrake is 4 and
// HornAction is 7 in each.
enum Action { Forward, Backward, Left, Right, HandBrake, Reverse, CameraAction, HornAction, Pause };

// The console, full screen, the developer shortcuts and the fixed driving keys.
constexpr const char* kReserved[] = {"F1", "F11", "H", "E", "Up", "Down", "Left", "Right"};

// The action is used as an index without a range check, so callers must pass 0 to 8. For HandBrake
// on the keyboard the key read is "KeyBindingHandBrake"; a stored name that buttonFromName rejects
// gives the fallback.
std::string stored(const char* prefix, int action, const char* fallback) {
    const std::string name = PrefsStore::Get().ReadString(prefix + std::string(bindableActions()[action].name));
    return !name.empty() && buttonFromName(name) >= 0 ? name : fallback;
}

// Each direction gets two codes, the rebindable one and a fixed arrow key. Putting scancodes
// beside button codes relies on both using the same numbers for keys.
AxisDef axis(const char* name, int positive, int negative, SDL_Scancode arrowPositive,
             SDL_Scancode arrowNegative, int stick, bool invert) {
    AxisDef def;
    def.name = name;
    def.positive = {positive, static_cast<int>(arrowPositive)};
    def.negative = {negative, static_cast<int>(arrowNegative)};
    def.gamepadAxis = stick;
    def.invertGamepad = invert;
    return def;
}
} // namespace

// Built on the first call and kept, so the reference stays valid. Changing a name here cuts the
// action off from bindings already stored under the old one.
const std::vector<BindableAction>& bindableActions() {
    static const std::vector<BindableAction> actions{
        {"Forward", "DRIVE FORWARD", "W", ""},
        {"Backward", "DRIVE BACKWARD", "S", ""},
        {"Left", "STEER LEFT", "A", ""},
        {"Right", "STEER RIGHT", "D", ""},
        {"HandBrake", "HAND BRAKE", "Space", "Gamepad B"},
        {"Reverse", "REVERSE GEAR", "R", "Gamepad Y"},
        {"Camera", "NEXT CAMERA", "C", "Gamepad RightShoulder"},
        {"Horn", "HORN", "Q", "Gamepad LeftShoulder"},
        {"Pause", "PAUSE", "Escape", "Gamepad Start"},
    };
    return actions;
}

std::string boundKey(int action) {
    return stored(keys::KeyBinding, action, bindableActions()[action].defaultKey);
}

std::string boundPad(int action) {
    return stored(keys::PadBinding, action, bindableActions()[action].defaultPad);
}

std::string bindingName(int code) {
    std::string name = buttonName(code);
    const std::string prefix = "Gamepad ";
    // Searching backwards from position 0 can match only at the start, so this is a plain prefix
    // test.
    if (name.rfind(prefix, 0) != 0)
        return name;
    static const std::pair<const char*, const char*> pretty[] = {
        {"leftshoulder", "LeftShoulder"}, {"rightshoulder", "RightShoulder"},
        {"leftstick", "LeftStick"},       {"rightstick", "RightStick"},
        {"dpup", "DpUp"},                 {"dpdown", "DpDown"},
        {"dpleft", "DpLeft"},             {"dpright", "DpRight"}};
    std::string rest = name.substr(prefix.size());
    std::string shown = rest;
    for (auto [sdl, nice] : pretty)
        if (rest == sdl)
            shown = nice;
    // Still equal to rest means that the table had no entry, so only the first letter is raised:
    // "x" becomes "X". The cast to unsigned char is needed because toupper is undefined for
    // negative values.
    if (shown == rest && !shown.empty())
        shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    // Kept only when it reads back as the same button.
    return buttonFromName(prefix + shown) == code ? prefix + shown : name;
}

// Codes are compared, not text, so two spellings of one button still clash. With the defaults,
// putting "Q" on Forward returns "Q is already used for HORN". The reserved names are keyboard
// keys and are skipped for the pad.
std::string bindingConflict(int action, const std::string& button, bool pad) {
    const int code = buttonFromName(button);
    if (code < 0)
        return button + " is no key";
    if (!pad)
        for (const char* r : kReserved)
            if (buttonFromName(r) == code)
                return button + " is kept for the game itself";
    const auto& actions = bindableActions();
    for (int other = 0; other < static_cast<int>(actions.size()); ++other) {
        // An action does not clash with itself, so choosing its present button again is accepted.
        if (other == action)
            continue;
        const std::string taken = pad ? boundPad(other) : boundKey(other);
        if (!taken.empty() && buttonFromName(taken) == code)
            return button + " is already used for " + actions[other].caption;
    }
    return "";
}

// With the defaults this gives "W S drive  A D steer  SPACE brake  R reverse  C camera  Q horn
// ESC pause".
std::string keyboardHelpText() {
    auto shown = [](int action) {
        std::string name = boundKey(action);
        if (name == "Escape")
            return std::string("ESC");
        for (char& ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return name;
    };
    return shown(Forward) + " " + shown(Backward) + " drive  " + shown(Left) + " " + shown(Right) +
           " steer  " + shown(HandBrake) + " brake  " + shown(Reverse) + " reverse  " + shown(CameraAction) +
           " camera  " + shown(HornAction) + " horn  " + shown(Pause) + " pause";
}

// Reaches only the components found in the scene at the time of the call; ones created later keep
// their own values until it runs again.
void applyKeyBindings(Scene& scene) {
    auto code = [](int action) { return buttonFromName(boundKey(action)); };
    Input& in = input();
    in.defineAxis(axis("Horizontal", code(Right), code(Left), SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT,
                       SDL_CONTROLLER_AXIS_LEFTX, false));
    // SDL's stick y grows downward; pushing the stick forward must read positive.
    in.defineAxis(axis("Vertical", code(Forward), code(Backward), SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
                       SDL_CONTROLLER_AXIS_LEFTY, true));
    for (DesktopControls* d : scene.findObjectsOfType<DesktopControls>()) {
        d->brakeKey = boundKey(HandBrake);
        d->brakePad = boundPad(HandBrake);
        d->reverseKey = boundKey(Reverse);
        d->reversePad = boundPad(Reverse);
        d->cameraKey = boundKey(CameraAction);
        d->cameraPad = boundPad(CameraAction);
    }
    for (Horn* h : scene.findObjectsOfType<Horn>()) {
        h->key = boundKey(HornAction);
        h->padButton = boundPad(HornAction);
    }
    for (PauseMenu* p : scene.findObjectsOfType<PauseMenu>()) {
        p->key = boundKey(Pause);
        p->padButton = boundPad(Pause);
        // Both the help object and its label are optional; the pause bindings are already set by
        // then.
        if (GameObject* help = p->keyboardHelp.get())
            if (auto* text = help->getComponent<Label>())
                text->text = keyboardHelpText();
    }
}

} // namespace hb
