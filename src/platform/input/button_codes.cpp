/*
 * Turns button names into codes through one table, built on the first lookup and kept from then
 * on. SDL's names and the names being looked up go through the same normalising, so differences in
 * spelling cancel out. The way back from code to name asks SDL or the mouse name list directly and
 * does not use the table.
 */
#include "platform/input/button_codes.hpp"

#include <SDL_keyboard.h>

#include <cctype>
#include <unordered_map>

namespace hb {
namespace {

std::string normalise(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '_')
            continue;
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

const char* mouseNames[button::mouseCount] = {"Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4"};

// emplace leaves an existing entry alone, so the order of the passes sets the priority: keys,
// mouse, gamepad, then aliases. An alias cannot take over a name that SDL already gives a key.
std::unordered_map<std::string, int> buildTable() {
    std::unordered_map<std::string, int> table;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        if (name && *name)
            table.emplace(normalise(name), code);
    }
    for (int i = 0; i < button::mouseCount; ++i)
        table.emplace(normalise(mouseNames[i]), button::mouse(i));
    for (int i = 0; i < button::gamepadCount; ++i) {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i));
        // The prefix keeps pad buttons apart from keys: SDL's "a" is stored as "gamepada", which
        // is also what "Gamepad A" is reduced to.
        if (name && *name)
            table.emplace("gamepad" + normalise(name), button::firstGamepad + i);
    }
    // These are stored as written, without normalise, so each must be lower case with no space or
    // underscore, or no lookup can reach it.
    const std::pair<const char*, SDL_Scancode> aliases[] = {
        {"uparrow", SDL_SCANCODE_UP},         {"downarrow", SDL_SCANCODE_DOWN},
        {"leftarrow", SDL_SCANCODE_LEFT},     {"rightarrow", SDL_SCANCODE_RIGHT},
        {"esc", SDL_SCANCODE_ESCAPE},         {"enter", SDL_SCANCODE_RETURN},
        {"shift", SDL_SCANCODE_LSHIFT},       {"lshift", SDL_SCANCODE_LSHIFT},
        {"rshift", SDL_SCANCODE_RSHIFT},      {"ctrl", SDL_SCANCODE_LCTRL},
        {"control", SDL_SCANCODE_LCTRL},      {"lctrl", SDL_SCANCODE_LCTRL},
        {"rctrl", SDL_SCANCODE_RCTRL},        {"leftcontrol", SDL_SCANCODE_LCTRL},
        {"rightcontrol", SDL_SCANCODE_RCTRL}, {"alt", SDL_SCANCODE_LALT},
        {"lalt", SDL_SCANCODE_LALT},          {"ralt", SDL_SCANCODE_RALT},
        {"alpha0", SDL_SCANCODE_0},           {"alpha1", SDL_SCANCODE_1},
        {"alpha2", SDL_SCANCODE_2},           {"alpha3", SDL_SCANCODE_3},
        {"alpha4", SDL_SCANCODE_4},           {"alpha5", SDL_SCANCODE_5},
        {"alpha6", SDL_SCANCODE_6},           {"alpha7", SDL_SCANCODE_7},
        {"alpha8", SDL_SCANCODE_8},           {"alpha9", SDL_SCANCODE_9},
    };
    for (const auto& [alias, code] : aliases)
        table.emplace(alias, static_cast<int>(code));
    return table;
}

const std::unordered_map<std::string, int>& table() {
    static const std::unordered_map<std::string, int> t = buildTable();
    return t;
}

} // namespace

int buttonFromName(std::string_view name) {
    auto it = table().find(normalise(name));
    return it == table().end() ? -1 : it->second;
}

std::string buttonName(int code) {
    // SDL gives an empty string, not null, for a scancode without a name, so this converts to
    // std::string without a check.
    if (code >= 0 && code < SDL_NUM_SCANCODES)
        return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    if (code >= button::firstMouse && code < button::firstGamepad)
        return mouseNames[code - button::firstMouse];
    if (code >= button::firstGamepad && code < button::count) {
        const char* name = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(code - button::firstGamepad));
        return name ? std::string("Gamepad ") + name : std::string();
    }
    return {};
}

} // namespace hb
