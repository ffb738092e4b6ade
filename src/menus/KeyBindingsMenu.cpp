/*
 * Lets the player rebind actions through a small state machine held in `listening` and
 * `listeningPad`. A button press enters listen, which marks the slot with dots; update then scans
 * for a press each frame and hands its name to bind. A conflict keeps the wait going, while
 * success stores the name, ends the wait, redraws the captions and applies the bindings to the
 * scene. Captions are redrawn from the current bindings, so refresh also wipes the dots.
 */
#include "menus/KeyBindingsMenu.hpp"

#include "platform/store/prefs_store.hpp"
#include "menus/key_bindings.hpp"
#include "menus/menu_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/button_codes.hpp"
#include "platform/input/input_service.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
int actionCount() {
    return static_cast<int>(bindableActions().size());
}
// An empty default pad name marks an action that has no pad binding at all.
bool hasPad(int action) {
    return *bindableActions()[action].defaultPad != '\0';
}
// The first key (or pad button) that went down this frame; mouse buttons never count,
// since the player clicks the screen's own buttons with them.
int firstDown(const ButtonStates& b, bool pad) {
    // Key codes run from 0 up to the first mouse code, pad codes from firstGamepad for
    // gamepadCount entries. The lowest code wins when several go down in one frame.
    const int from = pad ? button::firstGamepad : 0;
    const int to = pad ? button::firstGamepad + button::gamepadCount : button::firstMouse;
    for (int code = from; code < to; ++code)
        if (b.down(code))
            return code;
    return -1;
}
// "Gamepad RightShoulder" reads "RightShoulder" in the pad column.
std::string padCaption(const std::string& name) {
    const std::string prefix = "Gamepad ";
    // Searching backwards from position 0 can match only at the very start, so a name without the
    // prefix is returned whole.
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}
} // namespace

void KeyBindingsMenu::describe(Schema<KeyBindingsMenu>& s) {
    s.field("keyButtons", &KeyBindingsMenu::keyButtons)
        .field("padButtons", &KeyBindingsMenu::padButtons)
        .field("message", &KeyBindingsMenu::message)
        .field("listening", &KeyBindingsMenu::listening)
        .field("listeningPad", &KeyBindingsMenu::listeningPad);
    s.handler("listenKey", &KeyBindingsMenu::listenKey)
        .handler("listenPad", &KeyBindingsMenu::listenPad)
        .handler("cancel", &KeyBindingsMenu::cancel)
        .handler("RestoreDefaults", &KeyBindingsMenu::RestoreDefaults);
}

void KeyBindingsMenu::start() {
    refresh();
}

void KeyBindingsMenu::listenKey(int action) {
    listen(action, false);
}

void KeyBindingsMenu::listenPad(int action) {
    listen(action, true);
}

void KeyBindingsMenu::listen(int action, bool pad) {
    // The range is tested before hasPad, which indexes the action list without a check of its own.
    if (action < 0 || action >= actionCount() || (pad && !hasPad(action))) {
        logLine("KeyBindingsMenu: there is no " + std::string(pad ? "pad" : "key") + " binding " +
                std::to_string(action));
        return;
    }
    // Puts back the caption of a slot that was already waiting, so that at most one shows dots.
    refresh();
    listening = action;
    listeningPad = pad;
    // The press that started listening is not the new binding.
    armedAt_ = engine().frameCount();
    say(std::string("Press ") + (pad ? "a gamepad button" : "a key") + " for " +
        bindableActions()[action].caption + " (Esc: keep it)");
    const auto& buttons = pad ? padButtons : keyButtons;
    int slot = action;
    // padButtons has entries only for actions with a pad binding, so the slot is the number of
    // such actions before this one. If actions 0 and 2 have one and 1 has none, action 2 sits in
    // slot 1.
    if (pad) {
        slot = 0;
        for (int a = 0; a < action; ++a)
            slot += hasPad(a);
    }
    if (slot < static_cast<int>(buttons.size()))
        if (Button* b = buttons[static_cast<size_t>(slot)].get())
            if (Label* l = b->label())
                l->text = "...";
}

void KeyBindingsMenu::update() {
    // Listening armed in frame 100 first looks at input in frame 101.
    if (listening < 0 || engine().frameCount() <= armedAt_)
        return;
    const Input& in = input();
    // While a key is awaited, Escape is handled before the scan and so is never offered to bind.
    if (in.getKeyDown("Escape") && !listeningPad) {
        cancel();
        say("Nothing changed.");
        return;
    }
    const int code = firstDown(in.buttons(), listeningPad);
    if (code >= 0)
        bind(bindingName(code));
}

void KeyBindingsMenu::bind(const std::string& name) {
    const int action = listening;
    // An empty text means the name is free for this action; otherwise the text says what stands in
    // the way.
    const std::string conflict = bindingConflict(action, name, listeningPad);
    if (!conflict.empty()) {
        say(conflict + ". Press another, or Esc.");
        return; // still listening
    }
    const BindableAction& a = bindableActions()[action];
    // The pad and key bindings of one action are stored under separate prefixes, so changing one
    // leaves the other alone.
    PrefsStore::Get().WriteString((listeningPad ? keys::PadBinding : keys::KeyBinding) + std::string(a.name),
                                  name);
    listening = -1;
    // Must follow the write, since the captions are to show the new binding.
    refresh();
    applyKeyBindings(gameObject().scene());
    say(std::string(a.caption) + ": " + name);
}

void KeyBindingsMenu::cancel() {
    listening = -1;
    refresh();
}

void KeyBindingsMenu::RestoreDefaults() {
    PrefsStore& prefs = PrefsStore::Get();
    // Defaults are written as ordinary stored bindings, without a conflict check. Actions without
    // a pad default get no pad entry.
    for (const BindableAction& a : bindableActions()) {
        prefs.WriteString(keys::KeyBinding + std::string(a.name), a.defaultKey);
        if (*a.defaultPad)
            prefs.WriteString(keys::PadBinding + std::string(a.name), a.defaultPad);
    }
    listening = -1;
    refresh();
    applyKeyBindings(gameObject().scene());
    say("The default keys are back.");
}

void KeyBindingsMenu::say(const std::string& text) {
    if (Label* l = message.get())
        l->text = text;
}

void KeyBindingsMenu::refresh() {
    size_t pad = 0;
    for (int action = 0; action < actionCount(); ++action) {
        if (action < static_cast<int>(keyButtons.size()))
            if (Button* b = keyButtons[static_cast<size_t>(action)].get())
                if (Label* l = b->label())
                    l->text = boundKey(action);
        if (!hasPad(action))
            continue;
        // A missing button skips only the caption; the slot still advances below, or later
        // captions would land on the wrong buttons.
        if (pad < padButtons.size())
            if (Button* b = padButtons[pad].get())
                if (Label* l = b->label())
                    l->text = padCaption(boundPad(action));
        ++pad;
    }
}

} // namespace hb
